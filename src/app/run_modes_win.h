#pragma once
// The two other run modes. Neither is built yet: each returns exit code 0
// without doing anything, so that no half of them pretends to work.
[[nodiscard]] int run_uninstall_mode();
[[nodiscard]] int run_setup_mode();
