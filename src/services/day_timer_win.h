#pragma once
// Today's date follows the clock: the midnight timer and the checks after time
// changes and power events, on the control window.
#include <windows.h>

#include "state/app_state.h"

// Sets TIMER_DAY to fire half a second after the coming local midnight.
void arm_day_timer(HWND control_window) noexcept;

// Re-arms the timer, stores a new today and says whether the date changed
// (the caller then repaints).
bool check_today(AppState& app, HWND control_window) noexcept;
