#pragma once
// The executable that uninstalling moves out of its way, in the temporary
// folder, and its removal once it no longer runs.
#include <string>

// Moves the running executable to the temporary folder under its removed
// name and leaves the install folder as working directory; the file is also
// marked for deletion at the next restart where the system allows it (it
// asks for rights a user's process seldom has). False when it could not be
// moved.
bool move_running_exe_away(const std::wstring& running);

// Deletes every executable that an earlier uninstall moved to the temporary
// folder. One that still runs cannot be deleted and is left for a later start.
void remove_leftover_executables();
