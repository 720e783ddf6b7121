#pragma once
// The settings menu's commands: what each chosen id does, saves and repaints.
#include <cstdint>

// Runs the command of a settings menu id (any other id does nothing);
// starts_with_windows is the state the menu showed. Call it without holding
// the program's state: it takes it for each step, and "Exit" destroys the
// control window.
void run_settings_command(std::uint64_t id, bool starts_with_windows) noexcept;
