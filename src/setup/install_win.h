#pragma once
// Installing, updating and uninstalling for the current user, and what the
// setup window learns at its start of an installation already there.
#include <optional>
#include <string>

// The two choices the setup window offers.
struct SetupChoices {
    bool start_with_windows = true;
    bool desktop_shortcut = false;
};

// An installation of this name or of the previous one, as start-up finds it:
// the setup window's start values.
struct FoundInstallation {
    bool installed = false;
    SetupChoices choices;
};

// Looks for the installed executable of the current name, then the previous
// one; with neither, start with Windows is on and the desktop shortcut off.
FoundInstallation find_installation();

// Installs or updates with the choices. On success the installed copy has been
// started and the caller closes the setup window; otherwise the status text
// for the setup window's footer is returned, and earlier steps stay done.
[[nodiscard]] std::optional<std::string> install(const SetupChoices& choices);

// The uninstall mode: asks, closes a running copy, and removes the installed
// executable, its folder and its registration, from the installed copy or from
// any other. Another copy that cannot delete the installed executable removes
// nothing and says so. Always exit code 0.
[[nodiscard]] int uninstall();
