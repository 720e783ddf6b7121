#include "setup/install_win.h"

#include <windows.h>

#include <variant>
#include <vector>

#include "model/data_folder_win.h"
#include "model/data_location.h"
#include "model/data_store.h"
#include "model/file_system.h"
#include "platform/module_path_win.h"
#include "platform/running_instance_win.h"
#include "platform/unique_handle_win.h"
#include "platform/utf_win.h"
#include "setup/install_paths.h"
#include "setup/installation_win.h"
#include "setup/shell_link_win.h"
#include "startup/run_entry.h"
#include "startup/run_entry_win.h"

namespace {

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string description_of(const IoError& error) { return read_error_text(error); }

// The new executable in place of the old one: read whole, written to the
// staging file beside the target, then renamed over it. Until the rename
// succeeds the old executable stays as it was. Returns the byte count or the
// status text.
std::variant<std::uint64_t, std::string> place_executable(const std::wstring& running, const std::wstring& target) {
    const std::string target_utf8 = to_utf8(target);
    const auto fail = [&](const IoError& error) { return target_error_text(target_utf8, description_of(error)); };
    FileSystem& files = system_file_system();
    auto read = files.read_whole_file(to_utf8(running));
    if (auto* error = std::get_if<IoError>(&read)) return fail(*error);
    const std::string& bytes = std::get<std::string>(read);
    const std::string staging = to_utf8(as_wide(staging_path(as_u16(target))));
    if (auto error = write_whole_file(files, staging, bytes)) return fail(*error);
    if (auto error = files.rename_file(staging, target_utf8)) return fail(*error);
    return static_cast<std::uint64_t>(bytes.size());
}

std::optional<std::string> make_shortcuts(const std::wstring& target, bool desktop_shortcut) {
    const ShortcutPaths shortcuts = shortcut_paths(product_name);
    if (shortcuts.start_menu) {
        const HRESULT result = create_shortcut(*shortcuts.start_menu, target);
        if (FAILED(result)) return system_error_description(static_cast<unsigned long>(result));
    }
    if (shortcuts.desktop) {
        if (desktop_shortcut) {
            const HRESULT result = create_shortcut(*shortcuts.desktop, target);
            if (FAILED(result)) return system_error_description(static_cast<unsigned long>(result));
        } else {
            DeleteFileW(shortcuts.desktop->c_str());
        }
    }
    return std::nullopt;
}

std::optional<std::string> write_uninstall_key(const std::wstring& target, const std::wstring& folder,
                                               std::uint64_t size) {
    const std::wstring key = as_wide(uninstall_key_path(product_name));
    const std::wstring texts[][2] = {
        {L"DisplayName", L"Tavolin"}, {L"DisplayVersion", L"1.0.0"},
        {L"Publisher", L"Tavolin"},   {L"DisplayIcon", target},
        {L"InstallLocation", folder}, {L"UninstallString", as_wide(uninstall_command(as_u16(target)))},
    };
    for (const auto& [name, data] : texts) {
        const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
        const LSTATUS status =
            RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, data.c_str(), bytes);
        if (status != ERROR_SUCCESS) return system_error_description(static_cast<unsigned long>(status));
    }
    // The list of programs reads well enough without these: failures are ignored.
    const std::pair<const wchar_t*, DWORD> numbers[] = {
        {L"NoModify", 1}, {L"NoRepair", 1}, {L"EstimatedSize", estimated_size_kib(size)}};
    for (const auto& [name, value] : numbers) {
        RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_DWORD, &value, sizeof(value));
    }
    return std::nullopt;
}

// What the previous name left: its shortcuts, Run value, uninstall key,
// executable and (then empty) folder. Its data files stay; start-up copies
// them over.
void remove_previous_name() {
    remove_registration(previous_product_name);
    const std::optional<std::wstring> old_exe = installed_exe_path(previous_product_name);
    if (!old_exe) return;
    DeleteFileW(old_exe->c_str());
    if (const auto folder = install_folder_path(previous_product_name)) RemoveDirectoryW(folder->c_str());
}

// The installed program as a new process: its full path as the application
// name (never searched for along a command line), no arguments, the install
// folder as working directory.
std::optional<std::string> start_installed(const std::wstring& target, const std::wstring& folder) {
    std::wstring command_line = L"\"" + target + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(target.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        return system_error_description(GetLastError());
    }
    // Nothing waits for the program: both handles are given up at once.
    const UniqueHandle thread(process.hThread);
    const UniqueHandle started(process.hProcess);
    return std::nullopt;
}
}  // namespace

FoundInstallation find_installation() {
    for (const std::u16string_view name : {product_name, previous_product_name}) {
        const std::optional<std::wstring> exe = installed_exe_path(name);
        if (!exe || !exists(*exe)) continue;
        FoundInstallation found;
        found.installed = true;
        found.choices.start_with_windows =
            run_entry_matches(to_utf8(as_wide(name)), quoted_command_line(to_utf8(*exe)));
        const std::optional<std::wstring> desktop = shortcut_paths(name).desktop;
        found.choices.desktop_shortcut = desktop && exists(*desktop);
        return found;
    }
    return FoundInstallation{};
}

std::optional<std::string> install(const SetupChoices& choices) {
    const std::optional<std::wstring> target = installed_exe_path(product_name);
    const std::optional<std::wstring> folder = install_folder_path(product_name);
    if (!target || !folder) return std::string("LocalAppData?");
    const std::string target_utf8 = to_utf8(*target);

    close_running_instance(L"TavolinCtl");
    close_running_instance(L"VellumstackCtl");

    const std::optional<std::wstring> running = executable_path();
    if (!running) return system_error_description(GetLastError());

    // The data folder as a start from the installed copy will find it, with an
    // older data file beside the setup program or under the previous name
    // copied in.
    const std::variant<std::wstring, DataPathError> data = choose_user_data_path(*running);
    if (const auto* error = std::get_if<DataPathError>(&data)) return system_error_description(error->code);

    if (auto error = create_folder_with_parents(*folder)) {
        return target_error_text(target_utf8, system_error_description(error->code));
    }
    const std::variant<std::uint64_t, std::string> placed = place_executable(*running, *target);
    if (const auto* text = std::get_if<std::string>(&placed)) return *text;

    if (auto text = make_shortcuts(*target, choices.desktop_shortcut)) return text;

    // A failed write warns by itself, and the installation goes on.
    const std::string command_line = quoted_command_line(target_utf8);
    write_run_entry(to_utf8(as_wide(product_name)),
                    choices.start_with_windows ? std::optional<std::string_view>(command_line) : std::nullopt);

    if (auto text = write_uninstall_key(*target, *folder, std::get<std::uint64_t>(placed))) return text;

    remove_previous_name();

    return start_installed(*target, *folder);
}
