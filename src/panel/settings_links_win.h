#pragma once
// Where the settings commands reach the program's other parts: starting with
// Windows, pinning and locking, the hotkey's registration, the tray icon and
// the lock badge. Each call is made with AppState given back.

// Whether the program starts with Windows, for the menu's check mark.
bool read_start_with_windows() noexcept;
// Turns starting with Windows to the opposite of was_on, the state the menu showed.
void change_start_with_windows(bool was_on) noexcept;

// Turns pinning (or locking, when lock) over: stores both flags, saves,
// repaints and rebuilds the panel window when it changes between a separate
// window and a desktop window.
void change_pin_or_lock(bool lock) noexcept;

// Registers the chosen hotkey (or the first free fallback) as the hotkey in effect.
void register_chosen_hotkey() noexcept;

// The tray icon's tooltip follows the hotkey in effect and the language.
void refresh_tray_icon() noexcept;

// The lock badge follows the panel after its rectangle changed.
void follow_with_lock_badge() noexcept;
