#pragma once
// The places of an installation of a name (the current product's or the
// previous one's) in the user's profile, and the removal of its registration.
#include <optional>
#include <string>
#include <string_view>

// The install folder: local application data + "Programs" + name.
std::optional<std::wstring> install_folder_path(std::u16string_view name);
// The installed executable: the install folder + name + ".exe".
std::optional<std::wstring> installed_exe_path(std::u16string_view name);

struct ShortcutPaths {
    std::optional<std::wstring> start_menu;  // the Start menu's programs + name + ".lnk"
    std::optional<std::wstring> desktop;     // the desktop + name + ".lnk"
};
ShortcutPaths shortcut_paths(std::u16string_view name);

// Deletes both shortcut files, the start-with-Windows value and the uninstall
// key of the name; every error is ignored and an unavailable path skipped.
void remove_registration(std::u16string_view name);

// The system's description of an error code: its message and " (os error N)".
std::string system_error_description(unsigned long code);
