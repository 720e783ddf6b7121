#pragma once
#include <windows.h>

enum class InstanceCheck { First, AlreadyRunning, Failed };

// Takes the session's single-instance mutex. The handle is kept open for the
// life of the process on purpose: the system releases it at exit.
InstanceCheck take_single_instance();

// Asks a running copy whose top-level window has the given class to close
// and waits up to 5 s for its process to end.
void close_running_instance(const wchar_t* window_class);
