#pragma once
// Today's date follows the clock: the midnight timer and the checks after time
// changes and power events, on the control window.
#include <windows.h>

// Sets TIMER_DAY to fire half a second after the coming local midnight.
void arm_day_timer(HWND control_window) noexcept;

// Stores a new today and repaints the panel when the date changed; re-arms the
// timer in every case, also when the state is busy.
void check_today(HWND control_window) noexcept;
