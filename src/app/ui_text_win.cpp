#include <windows.h>

#include <optional>
#include <string_view>

#include "app/ui_text.h"
#include "app/win_text.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide strings");

namespace {

// The box must show what the catalogue holds even where the text is broken,
// so it goes through the same conversion as every other catalogue text.
std::wstring wide_text(std::string_view utf8) {
    const std::u16string utf16 = utf8_to_utf16(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

}  // namespace

void pick_language(std::optional<std::string_view> stored_code) {
    pick_language_with_display(stored_code, PRIMARYLANGID(GetUserDefaultUILanguage()));
}

void show_warning(std::string_view utf8) {
    const std::wstring text = wide_text(utf8);
    MessageBoxW(nullptr, text.c_str(), L"Tavolin", MB_ICONWARNING | MB_SETFOREGROUND);
}
