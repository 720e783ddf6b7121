#pragma once
// The two other run modes. The uninstall mode asks, removes and always ends
// with 0; the setup mode is not built yet and returns 0 without doing
// anything, so that no half of it pretends to work.
[[nodiscard]] int run_uninstall_mode();
[[nodiscard]] int run_setup_mode();
