#pragma once
// The two other run modes. Uninstalling is not built yet: it returns exit
// code 0 without doing anything, so that no half of it pretends to work.
[[nodiscard]] int run_uninstall_mode();
// The setup window and its message loop: 0 when the window was closed (or
// the installation ended it), 1 when it could not be made.
[[nodiscard]] int run_setup_mode();
