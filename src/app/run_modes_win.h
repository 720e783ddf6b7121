#pragma once
// The two other run modes.
// The uninstall mode asks, removes and always ends with 0.
[[nodiscard]] int run_uninstall_mode();
// The setup window and its message loop: 0 when the window was closed (or
// the installation ended it), 1 when it could not be made.
[[nodiscard]] int run_setup_mode();
