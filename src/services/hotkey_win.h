#pragma once
// The system-wide quick-add hotkey, registered on the control window (id 1):
// its presses arrive there as WM_HOTKEY.
#include <windows.h>

inline constexpr int quick_add_hotkey_id = 1;

// Registers the chosen hotkey, or when another program holds it the first
// free one of the others, and stores the one registered (0: none) as the
// hotkey in effect. The chosen hotkey itself is never changed, so the next
// start tries it first again. Does nothing while AppState is unavailable.
void register_hotkey() noexcept;
