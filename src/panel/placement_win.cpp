/*
 * Keeps the system's normal rectangle equal to the panel's own, switches between maximized and
 * restored, and changes the view and the pin and lock flags. Changes to AppState run as steps, and
 * the effects a step returns say what has to follow. ShowWindow and PostMessageW are called
 * outside the steps, because ShowWindow sends messages to the window procedure before it returns
 * and the state must be free by then.
 */
#include "panel/placement_win.h"

#include "model/geometry_win.h"
#include "panel/panel_geometry.h"
#include "panel/panel_gestures.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "panel/pin_and_lock.h"
#include "state/app_state.h"
#include "state/control_messages.h"

namespace {

bool is_tool_window(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0; }

// The offset of the placement's work-area coordinates from screen coordinates.
POINT work_area_offset(RectI window_rect) {
    const MonitorRects monitor = monitor_of(window_rect);
    // A taskbar 48 pixels high at the top of the monitor gives (0, 48); one at the bottom gives
    // (0, 0).
    return {monitor.work_area.left - monitor.monitor.left, monitor.work_area.top - monitor.monitor.top};
}

}  // namespace

std::optional<RectI> normal_rect(HWND window, RectI window_rect) noexcept {
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs length set beforehand.
    placement.length = sizeof(WINDOWPLACEMENT);
    if (!GetWindowPlacement(window, &placement)) return std::nullopt;
    const POINT offset = work_area_offset(window_rect);
    const RECT& n = placement.rcNormalPosition;
    return RectI{n.left + offset.x, n.top + offset.y, n.right + offset.x, n.bottom + offset.y};
}

void sync_placement(HWND window) noexcept {
    // The placement of a tool window is already in screen coordinates, so the work-area offset
    // would shift it wrongly.
    if (window == nullptr || is_tool_window(window)) return;
    RECT r{};
    if (!GetWindowRect(window, &r)) return;
    const RectI rect = to_rect_i(r);
    // A placement that cannot be read compares unequal too, so it is written anew.
    if (normal_rect(window, rect) == rect) return;
    const POINT offset = work_area_offset(rect);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.flags = 0;
    placement.showCmd = SW_SHOWNORMAL;
    // The reverse of normal_rect: the offset is taken off again to get work-area coordinates.
    placement.rcNormalPosition = to_rect(rect.offset(-offset.x, -offset.y));
    SetWindowPlacement(window, &placement);
}

void maximize_or_restore(HWND window) noexcept {
    if (window == nullptr) return;
    if (IsZoomed(window)) {
        ShowWindow(window, SW_RESTORE);
        return;
    }
    bool restored = false;
    run_panel_step(window, [&](AppState& app) {
        const std::optional<RectI> restore =
            restore_rect(app.settings, app.panel_rect, app.panel_scale, monitor_of(app.panel_rect).work_area);
        // Without a restore rectangle, or when the system's normal rectangle differs from the
        // panel's, the step changes nothing and the window is maximized below.
        if (!restore || normal_rect(window, app.panel_rect) != app.panel_rect) return PanelEffects{};
        PanelEffects effects =
            apply_restore_rect(app, *restore, std::nullopt, [](RectI rect) { return monitor_of(rect).work_area; });
        effects.sync_placement = true;
        restored = true;
        return effects;
    });
    // Runs only once the step has given the state back; a step that did not run also leaves
    // restored false and ends here.
    if (!restored) ShowWindow(window, SW_SHOWMAXIMIZED);
}

void set_view(ViewMode view) noexcept {
    run_step(StepScope::of_program(), [&](AppState& app) {
        PanelEffects effects = set_view(app, view, [](RectI rect) { return monitor_of(rect).work_area; });
        effects.sync_placement = true;
        return effects;
    });
}

void toggle_pin_or_lock(bool lock) noexcept {
    // The settings are copied out, so the state is free again when set_pin_and_lock takes it for
    // its own step.
    const std::optional<Settings> flags = read_app([](AppState& app) { return app.settings; });
    if (!flags) return;
    if (lock) {
        set_pin_and_lock(flags->pinned, !flags->locked);
    } else {
        set_pin_and_lock(!flags->pinned, flags->locked);
    }
}

void set_pin_and_lock(bool pinned, bool locked) noexcept {
    bool rebuild = false;
    HWND control = nullptr;
    const bool ran = run_step(StepScope::of_program(), [&](AppState& app) {
        rebuild = apply_pin_and_lock(app, pinned, locked);
        control = static_cast<HWND>(app.control_window);
        return save_and_repaint();
    });
    // The panel is rebuilt (or its badge moved) from the control window's
    // queue, after whatever handler called this has finished with the panel.
    if (ran && control != nullptr) PostMessageW(control, WM_PANEL_MODE, rebuild ? 1 : 0, 0);
}
