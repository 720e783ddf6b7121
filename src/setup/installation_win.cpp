#include "setup/installation_win.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/known_folder_win.h"
#include "platform/system_error_win.h"
#include "platform/utf_win.h"
#include "setup/install_paths.h"
#include "startup/run_entry_win.h"

namespace {

std::optional<std::wstring> in_known_folder(REFKNOWNFOLDERID folder, std::u16string_view name) {
    const std::optional<std::wstring> path = known_folder_path(folder);
    if (!path) return std::nullopt;
    return as_wide(shortcut_in(as_u16(*path), name));
}
}  // namespace

std::optional<std::wstring> install_folder_path(std::u16string_view name) {
    const std::optional<std::wstring> local = known_folder_path(FOLDERID_LocalAppData);
    if (!local) return std::nullopt;
    return as_wide(install_folder_in(as_u16(*local), name));
}

std::optional<std::wstring> installed_exe_path(std::u16string_view name) {
    const std::optional<std::wstring> local = known_folder_path(FOLDERID_LocalAppData);
    if (!local) return std::nullopt;
    return as_wide(installed_exe_in(as_u16(*local), name));
}

ShortcutPaths shortcut_paths(std::u16string_view name) {
    return {in_known_folder(FOLDERID_Programs, name), in_known_folder(FOLDERID_Desktop, name)};
}

void remove_registration(std::u16string_view name) {
    const ShortcutPaths shortcuts = shortcut_paths(name);
    for (const std::optional<std::wstring>& shortcut : {shortcuts.start_menu, shortcuts.desktop}) {
        if (shortcut) DeleteFileW(shortcut->c_str());
    }
    const std::wstring wide_name = as_wide(name);
    write_run_entry(to_utf8(wide_name), std::nullopt);
    RegDeleteTreeW(HKEY_CURRENT_USER, as_wide(uninstall_key_path(name)).c_str());
}

std::string system_error_description(unsigned long code) {
    return error_description(static_cast<std::uint32_t>(code), system_error_text(static_cast<std::uint32_t>(code)));
}
