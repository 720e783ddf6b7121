#include "app/run_modes_win.h"

// Not built yet: the uninstall question, closing a running copy and the
// removal come here. Ends with 0 as the uninstall mode does; nothing is asked
// or removed.
int run_uninstall_mode() { return 0; }

// Not built yet: the setup window comes here (COM, the "TavolinSetup" class,
// the detection of an installed copy, its own loop). Nothing is shown.
int run_setup_mode() { return 0; }
