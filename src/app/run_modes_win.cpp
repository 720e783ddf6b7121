#include "app/run_modes_win.h"

#include "setup/install_win.h"

int run_uninstall_mode() { return uninstall(); }

// The setup mode ends with 0 and shows nothing: there is no setup window yet.
int run_setup_mode() { return 0; }
