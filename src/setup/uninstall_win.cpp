#include <windows.h>

#include <string>

#include "platform/module_path_win.h"
#include "platform/running_instance_win.h"
#include "platform/utf_win.h"
#include "setup/install_paths.h"
#include "setup/install_win.h"
#include "setup/installation_win.h"
#include "text/ui_text.h"

namespace {

void show_information(const std::string& text) {
    MessageBoxW(nullptr, to_wide(text).c_str(), L"Tavolin", MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// GetTempPath2W (newer Windows 10 and 11) gives a folder that processes of the
// system account keep to themselves; older systems have only GetTempPathW.
// Both return the length without the terminating zero, 0 on failure.
using GetTempPathFunction = DWORD(WINAPI*)(DWORD, LPWSTR);

std::optional<std::wstring> temp_folder() {
    GetTempPathFunction get_temp_path = GetTempPathW;
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        if (auto newer = reinterpret_cast<GetTempPathFunction>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "GetTempPath2W")))) {
            get_temp_path = newer;
        }
    }
    std::wstring buffer(MAX_PATH + 1, L'\0');
    const DWORD length = get_temp_path(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0 || length >= buffer.size()) return std::nullopt;
    buffer.resize(length);
    return buffer;
}

// A running executable cannot be deleted, but it can be renamed: it goes to
// the temporary folder, where it stays. The process leaves the install folder
// too: started from its shortcut (or by setup) the folder is its working
// directory, and a working directory cannot be removed.
bool move_away(const std::wstring& running) {
    const std::optional<std::wstring> temp = temp_folder();
    if (!temp) return false;
    const std::wstring removed = as_wide(removed_exe_path(as_u16(*temp), GetCurrentProcessId()));
    if (!MoveFileExW(running.c_str(), removed.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
    SetCurrentDirectoryW(temp->c_str());
    return true;
}
}  // namespace

int uninstall() {
    const std::wstring question = to_wide(current_text(TextId::UninstallQuestion));
    if (MessageBoxW(nullptr, question.c_str(), L"Tavolin", MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) != IDYES) {
        return 0;
    }
    close_running_instance(L"TavolinCtl");
    remove_registration(product_name);

    const std::optional<std::wstring> installed = installed_exe_path(product_name);
    const std::optional<std::wstring> running = executable_path();
    // Another copy (a download, a portable folder) removes only the registration.
    if (!installed || !running || !same_path_ignoring_ascii_case(as_u16(*installed), as_u16(*running))) {
        show_information(std::string(current_text(TextId::AppRemoved)));
        return 0;
    }
    if (!move_away(*running)) {
        show_information(std::string(current_text(TextId::AppDisabledDeleteFile)) + "\n\n" + to_utf8(*running));
        return 0;
    }
    if (const auto folder = install_folder_path(product_name)) RemoveDirectoryW(folder->c_str());
    show_information(std::string(current_text(TextId::AppRemoved)));
    return 0;
}
