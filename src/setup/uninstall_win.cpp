#include <windows.h>

#include <iterator>
#include <optional>
#include <string>

#include "platform/module_path_win.h"
#include "platform/running_instance_win.h"
#include "platform/utf_win.h"
#include "setup/install_paths.h"
#include "setup/install_win.h"
#include "setup/installation_win.h"
#include "setup/removed_exe_win.h"
#include "setup/uninstall_plan.h"
#include "text/ui_text.h"

namespace {

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void show_closing_message(UninstallOutcome outcome, const std::wstring& file = {},
                          const std::string& error_description = {}) {
    const std::string text = uninstall_message(current_ui_text(), outcome, to_utf8(file), error_description);
    MessageBoxW(nullptr, to_wide(text).c_str(), L"Tavolin", MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// The installed executable of another copy, deleted once the copy that ran
// from it has closed. A process that has just ended can hold its image a
// moment longer, so a refused delete is tried again a few times. 0 or the
// error of the last try; a file already gone counts as deleted.
DWORD delete_installed_exe(const std::wstring& exe) {
    constexpr DWORD waits_ms[] = {20, 40, 80, 160, 200};
    for (std::size_t attempt = 0;; ++attempt) {
        if (DeleteFileW(exe.c_str())) return 0;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return 0;
        const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        if (!held || attempt == std::size(waits_ms)) return error;
        Sleep(waits_ms[attempt]);
    }
}

// The install folder, once its executable is gone: an update's staging file
// left by a failed update goes with it. A folder holding anything else stays.
void remove_install_folder(const std::wstring& exe) {
    DeleteFileW(as_wide(staging_path(as_u16(exe))).c_str());
    if (const auto folder = install_folder_path(product_name)) RemoveDirectoryW(folder->c_str());
}
}  // namespace

int uninstall() {
    const std::wstring question = to_wide(current_text(TextId::UninstallQuestion));
    if (MessageBoxW(nullptr, question.c_str(), L"Tavolin", MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) != IDYES) {
        return 0;
    }
    close_running_instance(L"TavolinCtl");

    const std::optional<std::wstring> installed = installed_exe_path(product_name);
    const std::optional<std::wstring> running = executable_path();
    const std::optional<std::u16string> installed_u16 =
        installed ? std::optional<std::u16string>(as_u16(*installed)) : std::nullopt;
    const std::optional<std::u16string> running_u16 =
        running ? std::optional<std::u16string>(as_u16(*running)) : std::nullopt;
    switch (uninstall_case(installed_u16, installed && exists(*installed), running_u16)) {
        case UninstallCase::NothingInstalled:
            // What an installation's earlier removal may have left.
            remove_registration(product_name);
            show_closing_message(UninstallOutcome::Removed);
            return 0;
        case UninstallCase::OtherCopy:
            // The files first: when the installed executable stays, so does
            // its registration, and it can still be uninstalled from the
            // system's list of apps.
            if (const DWORD error = delete_installed_exe(*installed)) {
                show_closing_message(UninstallOutcome::InstallationKept, *installed, system_error_description(error));
                return 0;
            }
            remove_registration(product_name);
            remove_install_folder(*installed);
            show_closing_message(UninstallOutcome::Removed);
            return 0;
        case UninstallCase::InstalledCopy:
            remove_registration(product_name);
            if (!move_running_exe_away(*running)) {
                show_closing_message(UninstallOutcome::ExecutableLeft, *running);
                return 0;
            }
            remove_install_folder(*installed);
            show_closing_message(UninstallOutcome::Removed);
            return 0;
    }
    return 0;
}
