/*
 * Passes the user's Windows display language to the portable language choice and shows UTF-8
 * warnings in a modal message box.
 */
#include <windows.h>

#include <optional>
#include <string_view>

#include "text/ui_text.h"
#include "text/ui_text_win.h"

void pick_language(std::optional<std::string_view> stored_code) {
    pick_language_with_display(stored_code, PRIMARYLANGID(GetUserDefaultUILanguage()));
}

void show_warning(std::string_view utf8) {
    MessageBoxW(nullptr, to_wide(utf8).c_str(), L"Tavolin", MB_ICONWARNING | MB_SETFOREGROUND);
}
