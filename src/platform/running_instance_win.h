#pragma once
// Asking a running copy of the program to close: start-up does it for a copy
// under the previous name, setup for the copy it is about to replace or remove.

// Finds a top-level window of the given class, posts it WM_CLOSE and waits
// up to 5 s for its process to end. Nothing when no such window exists; no
// wait when the process cannot be opened.
void close_running_instance(const wchar_t* window_class);
