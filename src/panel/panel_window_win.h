#pragma once
// The panel window "TavolinPanel": its window procedure, its creation for the
// current mode, and its paint.
#include <windows.h>

#include "app/app_state.h"
#include "model/settings.h"

inline constexpr wchar_t panel_window_class[] = L"TavolinPanel";

// Control-window timers owned by the panel.
inline constexpr UINT_PTR TIMER_PANEL_RETRY = 2;  // 1000 ms, repeating: creates the panel again
inline constexpr UINT_PTR TIMER_SAVE_DELAY = 6;   // 400 ms, once: saves after a size change

LRESULT CALLBACK panel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// Creates (or re-creates) the panel for the current mode, shown and painted.
// Takes AppState itself: call it with the state given back.
void create_panel() noexcept;

// Paints the whole panel and presents it at the stored rectangle; the hit map
// is replaced only when the paint succeeded. Nothing while minimized or
// without a window.
void repaint_panel(AppState& app) noexcept;

// The monitor nearest to a rectangle: its whole rectangle and its work area.
struct MonitorRects {
    RectI monitor;
    RectI work_area;
};
MonitorRects monitor_of(RectI rect) noexcept;

// Where the panel goes now (the saved position and size in its monitor's work area).
RectI panel_fitted_rect(const AppState& app) noexcept;

// Takes the panel window's DPI again and fits the panel into its work area
// (after a display or work-area change). Call it with the state given back.
void refit_panel() noexcept;

// The control window's expiry of TIMER_SAVE_DELAY: saves once.
void on_save_delay_timer(HWND control_window) noexcept;
