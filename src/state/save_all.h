#pragma once
// The full save after every change: the program's settings and tasks written
// to its data file through the file system the state holds, the outcome kept
// as the save-failed flag (the panel shows "Could not save!" while it is
// set). Call it with AppState taken.
#include "state/app_state.h"

void save_all(AppState& app);
