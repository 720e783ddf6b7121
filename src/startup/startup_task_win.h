#pragma once
// The package's start-up task through the Windows Runtime. The two bodies run
// on a worker thread and may block without limit on the system; the
// user-interface thread reaches them only through query_packaged_startup and
// toggle_packaged_startup, which wait for the answer at most two seconds.
#include "startup/startup_task.h"

// Worker bodies: each initialises the runtime on its own thread, gets the task
// and answers; nothing on any failure or empty result.
TaskStateAnswer read_startup_task_state() noexcept;
// turn_on: ask for the task to be enabled (yes when it then is), else disable
// it (yes when that succeeded).
TaskChangeAnswer change_startup_task_state(bool turn_on) noexcept;

// The task counts as on (enabled, by the user or by policy) and said so in time.
bool query_packaged_startup() noexcept;
// Turns the task to the opposite of was_on; true when that was confirmed in time.
bool toggle_packaged_startup(bool was_on) noexcept;

// The system's page of start-up apps, where the user can switch the task
// when the program could not.
void open_startup_apps_page() noexcept;
