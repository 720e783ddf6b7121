#include "startup/run_entry_win.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/module_path_win.h"
#include "platform/utf_win.h"
#include "startup/run_entry.h"
#include "text/ui_text.h"
#include "text/ui_text_win.h"

std::string startup_command_line() {
    const std::optional<std::wstring> path = executable_path();
    return quoted_command_line(path ? to_utf8(*path) : std::string());
}

bool run_entry_matches(std::string_view value_name, std::string_view expected_command_line) {
    // 2048 bytes: a longer value fails with ERROR_MORE_DATA and reads as off.
    // Only a plain string counts: without RRF_NOEXPAND an expandable string
    // would be expanded and pass as one.
    std::array<wchar_t, 1024> buffer{};
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    const std::wstring name = to_wide(value_name);
    if (RegGetValueW(HKEY_CURRENT_USER, run_key_path, name.c_str(), RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr,
                     buffer.data(), &size) != ERROR_SUCCESS)
        return false;
    const std::size_t units = std::min(run_text_units(size), buffer.size());
    return run_text_matches(to_utf8(std::wstring_view(buffer.data(), units)), expected_command_line);
}

bool write_run_entry(std::string_view value_name, std::optional<std::string_view> command_line) {
    const std::wstring name = to_wide(value_name);
    if (!command_line) {
        // Deleting a value that is not there leaves what the user wanted.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key_path, name.c_str());
        return true;
    }
    const std::wstring data = to_wide(*command_line);
    const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    if (RegSetKeyValueW(HKEY_CURRENT_USER, run_key_path, name.c_str(), REG_SZ, data.c_str(), bytes) == ERROR_SUCCESS)
        return true;
    show_warning(current_text(TextId::CouldNotTurnOnStartup));
    return false;
}
