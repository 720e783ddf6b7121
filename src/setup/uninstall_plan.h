#pragma once
// What uninstalling does and what it says, decided from where the running
// executable and the installation are; and which files in the temporary
// folder are executables that an earlier uninstall moved there. Pure.
#include <optional>
#include <string>
#include <string_view>

#include "text/ui_text.h"

enum class UninstallCase {
    // The installed executable itself: it cannot delete itself, so it moves
    // itself to the temporary folder.
    InstalledCopy,
    // Another copy (a download, a portable folder) while the installed
    // executable exists: the installed copy is closed and its file deleted.
    OtherCopy,
    // No installed executable: only what is left of its registration goes.
    NothingInstalled,
};

// installed: the installed executable's path, nothing when the profile gives
// none; running: this process's executable, nothing when unknown. A running
// executable of unknown path counts as another copy: deleting the installed
// file fails while it runs, so nothing is lost.
UninstallCase uninstall_case(std::optional<std::u16string_view> installed, bool installed_exists,
                             std::optional<std::u16string_view> running);

enum class UninstallOutcome {
    Removed,           // everything is gone
    ExecutableLeft,    // the registration is gone, the named executable could not be moved
    InstallationKept,  // the named executable could not be deleted, so nothing was removed
};

// The closing message in the language of the text: "The app has been
// removed."; the disabled text, a blank line and the file; or the
// still-installed text, a blank line, the file, ": " and the error.
std::string uninstall_message(const UiText& text, UninstallOutcome outcome, std::string_view file_utf8 = {},
                              std::string_view error_description = {});

// Whether a file name (without folder) is one that removed_exe_path makes:
// "Tavolin-removed-", one to ten digits, ".tmp", in exactly that case.
bool is_removed_exe_name(std::u16string_view file_name);
