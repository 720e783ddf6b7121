#include "setup/removed_exe_win.h"

#include <windows.h>

#include <optional>

#include "platform/unique_owner_win.h"
#include "platform/utf_win.h"
#include "setup/install_paths.h"
#include "setup/uninstall_plan.h"

namespace {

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

struct FindTraits {
    using Value = HANDLE;
    static Value none() noexcept { return INVALID_HANDLE_VALUE; }
    static bool held(Value value) noexcept { return value != INVALID_HANDLE_VALUE && value != nullptr; }
    static void dispose(Value value) noexcept { FindClose(value); }
};
using UniqueFind = UniqueOwner<FindTraits>;
}  // namespace

// A running executable cannot be deleted, but it can be renamed. The process
// leaves the install folder too: started from its shortcut (or by setup) the
// folder is its working directory, and a working directory cannot be removed.
bool move_running_exe_away(const std::wstring& running) {
    const std::optional<std::wstring> temp = temp_folder();
    if (!temp) return false;
    const std::wstring removed = as_wide(removed_exe_path(as_u16(*temp), GetCurrentProcessId()));
    if (!MoveFileExW(running.c_str(), removed.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
    SetCurrentDirectoryW(temp->c_str());
    // Without the rights for it the mark fails, and the next start deletes the file.
    MoveFileExW(removed.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

void remove_leftover_executables() {
    const std::optional<std::wstring> temp = temp_folder();
    if (!temp) return;
    // The removed name with a wildcard for its number ("0.tmp" is 5 units).
    const std::wstring example = as_wide(removed_exe_path(as_u16(*temp), 0));
    const std::wstring wildcard = example.substr(0, example.size() - 5) + L"*.tmp";
    WIN32_FIND_DATAW found{};
    const UniqueFind search(
        FindFirstFileExW(wildcard.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!is_removed_exe_name(as_u16(found.cFileName))) continue;
        DeleteFileW((*temp + found.cFileName).c_str());
    } while (FindNextFileW(search.get(), &found));
}
