/*
 * Works out from a name where a per-user installation puts its files and registry entries, then
 * reads, fakes or removes them there. install_places only builds the strings; fake_installation
 * and remove_installation act on the same InstallPlaces, so a test can undo exactly what it set
 * up. Registry access stays under HKEY_CURRENT_USER, and run_value reads through registry_value.
 * Reading a shortcut and answering a message box stand apart from this.
 */
#include "installation_support.h"

#include <objbase.h>
#include <shlobj.h>

#include "e2e_support.h"
#include "platform/com_ptr_win.h"
#include "platform/known_folder_win.h"

namespace e2e {

namespace {
const wchar_t run_key[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// When the system gives no path for the folder, the result lies under C:\nowhere, so callers get a
// full path instead of an error.
std::wstring folder_of(REFKNOWNFOLDERID id) { return known_folder_path(id).value_or(L"C:\\nowhere"); }
}  // namespace

std::optional<ShortcutRead> read_shortcut(const std::wstring& file) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put()))))
        return std::nullopt;
    // The same shell link object is reached through a second interface: Load fills it from the
    // file, after which link can be asked for the target.
    ComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put())))) return std::nullopt;
    if (FAILED(persist->Load(file.c_str(), STGM_READ))) return std::nullopt;
    ShortcutRead read;
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(link->GetPath(buffer, MAX_PATH, nullptr, 0))) return std::nullopt;
    read.path = buffer;
    // Emptied so that the target's path can't be taken for the working folder.
    buffer[0] = L'\0';
    if (SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH))) read.working_directory = buffer;
    return read;
}

InstallPlaces install_places(const std::wstring& name) {
    InstallPlaces places;
    places.name = name;
    places.folder = folder_of(FOLDERID_LocalAppData) + L"\\Programs\\" + name;
    places.exe = places.folder + L"\\" + name + L".exe";
    places.start_menu = folder_of(FOLDERID_Programs) + L"\\" + name + L".lnk";
    places.desktop = folder_of(FOLDERID_Desktop) + L"\\" + name + L".lnk";
    places.uninstall_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name;
    places.data_folder = folder_of(FOLDERID_RoamingAppData) + L"\\" + name;
    return places;
}

// The value is queried twice, first for its size and then for its data. If it grows in between,
// the second query fails and the result is nothing, as for a missing key or value.
std::optional<RegistryValue> registry_value(const std::wstring& key, const wchar_t* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    RegistryValue value;
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(opened, name, nullptr, &value.type, nullptr, &bytes);
    std::wstring data;
    if (status == ERROR_SUCCESS) {
        // Two spare characters cover the rounding down of an odd byte count and leave zeros after
        // the data. For 5 bytes: 5 / 2 + 2 = 4 characters, or 8 bytes.
        data.assign(bytes / sizeof(wchar_t) + 2, L'\0');
        status = RegQueryValueExW(opened, name, nullptr, &value.type, reinterpret_cast<BYTE*>(data.data()), &bytes);
    }
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS) return std::nullopt;
    if (value.type == REG_DWORD && bytes == sizeof(DWORD)) {
        memcpy(&value.number, data.data(), sizeof(DWORD));
    } else {
        // The stored size normally counts the terminating zero: "abc" takes 8 bytes, so 4
        // characters, and 3 once the zero is dropped. Text stored without one keeps its last
        // character.
        data.resize(bytes / sizeof(wchar_t));
        if (!data.empty() && data.back() == L'\0') data.pop_back();
        value.text = data;
    }
    return value;
}

// Also false when the key exists but can't be opened for querying.
bool key_exists(const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::optional<std::wstring> run_value(const std::wstring& name) {
    const std::optional<RegistryValue> value = registry_value(run_key, name.c_str());
    if (!value) return std::nullopt;
    // A Run value stored as a number comes back as empty text, not as nothing.
    return value->text;
}

bool set_run_value(const std::wstring& name, const std::wstring& text) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, run_key, name.c_str(), REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Results are ignored, so a partial or absent installation can be removed too. The executable goes
// with its folder.
void remove_installation(const InstallPlaces& places) {
    remove_tree(places.folder);
    DeleteFileW(places.start_menu.c_str());
    DeleteFileW(places.desktop.c_str());
    // Deletes just this name's value, as the Run key is shared with other programs.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key, places.name.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, places.uninstall_key.c_str());
}

// Stops at the first failure and leaves what was already made, which remove_installation can
// clear.
bool fake_installation(const InstallPlaces& places) {
    // The result isn't checked because an existing folder is reported as an error too; if the
    // folder is really missing, the copy below fails.
    SHCreateDirectoryExW(nullptr, places.folder.c_str(), nullptr);
    if (!CopyFileW((bin_folder() + L"\\Tavolin.exe").c_str(), places.exe.c_str(), FALSE)) return false;
    if (!write_file(places.start_menu, "shortcut") || !write_file(places.desktop, "shortcut")) return false;
    if (!set_run_value(places.name, L"\"" + places.exe + L"\"")) return false;
    const std::wstring name = L"Tavolin";
    // Creates the uninstall key along with its value, so key_exists finds it afterwards.
    return RegSetKeyValueW(HKEY_CURRENT_USER, places.uninstall_key.c_str(), L"DisplayName", REG_SZ, name.c_str(),
                           static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::optional<MessageBoxSeen> answer_message_box(DWORD process_id, int button) {
    const std::optional<MessageBoxSeen> seen = wait_for_message_box(process_id);
    if (!seen) return std::nullopt;
    if (!(button ? press_button(seen->dialog, button) : press_visible_button(seen->dialog))) return std::nullopt;
    // The next box is looked for once this one has gone.
    for (int i = 0; i < 100 && IsWindow(seen->dialog) && IsWindowVisible(seen->dialog); ++i) Sleep(50);
    // The loop also ends after 100 waits of 50 ms, about 5 s, so the box is checked once more.
    // Hidden counts as gone, just as destroyed does.
    if (IsWindow(seen->dialog) && IsWindowVisible(seen->dialog)) return std::nullopt;
    return seen;
}

}  // namespace e2e
