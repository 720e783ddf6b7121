#pragma once
// Starting with Windows, as the settings menu's item shows and changes it:
// the package's start-up task when the program runs packaged, the current
// user's Run value otherwise. Call without holding the program's state: the
// packaged case waits up to two seconds for the system.

// Whether the program starts with Windows: the check mark of the item.
bool query_startup() noexcept;

// Turns starting with Windows to the opposite of was_on, the state the menu
// showed. Unpackaged, the Run value is deleted or written (a failed write
// warns the user). Packaged, the task is asked to change, and unless that is
// confirmed in time the system's start-up apps page opens for the user.
// True when the change took effect.
bool toggle_startup(bool was_on) noexcept;
