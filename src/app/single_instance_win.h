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
