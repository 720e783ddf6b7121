#pragma once
// What an installation of a name leaves in this Wine prefix's user profile,
// found with the system's own calls (not the program's path builders), and
// its removal so that every test leaves the profile as it found it.
#include <windows.h>

#include <optional>
#include <string>

#include "e2e_support.h"

namespace e2e {

struct InstallPlaces {
    std::wstring name;
    std::wstring folder;      // local application data \ Programs \ name
    std::wstring exe;         // folder \ name.exe
    std::wstring start_menu;  // the Start menu's programs \ name.lnk
    std::wstring desktop;     // the desktop \ name.lnk
    std::wstring uninstall_key;
    std::wstring data_folder;  // roaming application data \ name
};
InstallPlaces install_places(const std::wstring& name);

// The Run value of the name, or nothing.
std::optional<std::wstring> run_value(const std::wstring& name);
bool set_run_value(const std::wstring& name, const std::wstring& text);

struct RegistryValue {
    DWORD type = REG_NONE;
    std::wstring text;  // REG_SZ, without the terminating zero
    DWORD number = 0;   // REG_DWORD
};
std::optional<RegistryValue> registry_value(const std::wstring& key, const wchar_t* name);
bool key_exists(const std::wstring& key);

// Removes the executable, the folder, both shortcuts, the Run value and the
// uninstall key of the name. Data folders are left to the test that made them.
void remove_installation(const InstallPlaces& places);

// A shortcut as the shell reads it back: its target, and its working folder
// (nothing when that could not be read).
struct ShortcutRead {
    std::wstring path;
    std::optional<std::wstring> working_directory;
};
// Nothing when the file is no shell link the shell can read. COM must be
// initialized on the calling thread.
std::optional<ShortcutRead> read_shortcut(const std::wstring& file);

// Copies the built Tavolin.exe to the place of an installed executable and
// writes the registration an installation has (dummy shortcut files, the
// Run value with the quoted path, the uninstall key with one value).
bool fake_installation(const InstallPlaces& places);

// Waits for the process's next message box, presses the button (0: its first
// visible one) and waits until the box has gone. What the box showed; nothing
// when no box came, the button was missing or the box stayed.
std::optional<MessageBoxSeen> answer_message_box(DWORD process_id, int button = 0);

}  // namespace e2e
