#pragma once
// The system-wide quick-add hotkey, registered on the control window (with
// quick_add_hotkey_id): its presses arrive there as WM_HOTKEY.
#include <windows.h>

// Registers the chosen hotkey, or when another program holds it the first
// free one of the others, and stores the one registered (0: none) as the
// hotkey in effect. The chosen hotkey itself is never changed, so the next
// start tries it first again. Does nothing while AppState is unavailable.
void register_hotkey() noexcept;

// WM_HOTKEY: true when the message is a press of the hotkey in effect, as
// the registration gives it; false for one another program made up.
[[nodiscard]] bool is_hotkey_press(WPARAM wparam, LPARAM lparam) noexcept;
