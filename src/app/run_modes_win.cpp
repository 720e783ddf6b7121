#include "app/run_modes_win.h"

// The uninstall mode ends with 0 and changes nothing: there is no installation
// to remove yet.
int run_uninstall_mode() { return 0; }

// The setup mode ends with 0 and shows nothing: there is no setup window yet.
int run_setup_mode() { return 0; }
