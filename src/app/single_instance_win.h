#pragma once
#include <windows.h>

#include "platform/unique_handle_win.h"

enum class InstanceCheck { First, AlreadyRunning, Failed };

// The session's single-instance mutex, taken or found taken. The first
// instance keeps the owner for its whole run (start-up holds it until the
// message loop has ended); the other outcomes close the handle at once.
struct SingleInstance {
    InstanceCheck check = InstanceCheck::Failed;
    UniqueHandle mutex;
};
[[nodiscard]] SingleInstance take_single_instance();

// Asks a running copy whose top-level window has the given class to close
// and waits up to 5 s for its process to end.
void close_running_instance(const wchar_t* window_class);
