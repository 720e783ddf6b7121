#pragma once
// The panel window "TavolinPanel": its window procedure, its creation for the
// current mode, and its paint.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "model/settings.h"
#include "panel/panel_frame_win.h"
#include "panel/placement_win.h"
#include "render/paint_surface_win.h"
#include "state/app_state.h"
#include "state/control_timers.h"

inline constexpr wchar_t panel_window_class[] = L"TavolinPanel";

LRESULT CALLBACK panel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// Creates (or re-creates) the panel for the current mode, shown and painted.
// Takes AppState itself: call it with the state given back.
void create_panel() noexcept;
// The repeated look after a panel that could not be made, or one shown
// without the desktop window it belongs under: makes it (again) where that
// changes something, and stops looking once the panel is where it belongs.
void retry_panel() noexcept;

// Paints the whole panel for the stored rectangle. Nothing while minimized,
// without a window, or when the paint fails.
[[nodiscard]] std::optional<PanelFrame> paint_panel_frame(AppState& app) noexcept;
// Paints the whole panel for a rectangle the window is to take: once the
// frame is presented, WM_MOVE and WM_SIZE store it (with the saved position
// and size).
[[nodiscard]] std::optional<PanelFrame> paint_panel_frame(AppState& app, RectI rect) noexcept;

// Presents a frame (none does nothing; one painted in part hands over only
// its changed part), then takes the state to keep its hit map and its image:
// the presented image and the map describe the same screen. Call it with the
// state given back. When presenting fails, the window keeps its previous
// image, the previous map stays, and no image is kept (the next paint is whole).
void present_panel_frame(std::optional<PanelFrame> frame) noexcept;

// The monitor nearest to a rectangle: its whole rectangle and its work area.
struct MonitorRects {
    RectI monitor;
    RectI work_area;
};
MonitorRects monitor_of(RectI rect) noexcept;

// Where the panel goes now (the saved position and size in its monitor's work area).
RectI panel_fitted_rect(const AppState& app) noexcept;

// The control window's expiry of TIMER_SAVE_DELAY: saves once.
void on_save_delay_timer() noexcept;
// The waiting save of TIMER_SAVE_DELAY at once, when one waits (the session ends).
void save_delayed_now(HWND control_window) noexcept;
