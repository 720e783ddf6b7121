/*
 * Turns the panel window's mouse and key messages into decisions and runs them as steps on the
 * AppState. The handlers convert the message's pixels to DIP with the panel's scale, ask a
 * decision function that makes no system call, and return the resulting effects from the step. A
 * press and a wheel turn read the state first and change it in a second access, because the open
 * editor may have to close in between. Ending a gesture at the button's release relies on a last
 * move made just before it.
 */
#include "panel/panel_gestures_win.h"

#include <windowsx.h>

#include <optional>
#include <variant>

#include "model/geometry_win.h"
#include "panel/hit_test.h"
#include "panel/panel_editor_win.h"
#include "panel/panel_geometry.h"
#include "panel/panel_gestures.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "state/app_state.h"

namespace {

RectI work_area_of(RectI rect) { return monitor_of(rect).work_area; }

// The macros keep the sign, so a captured pointer left of or above the window gives negative
// coordinates instead of huge ones. At scale 1.5 a client x of 300 becomes 200 DIP.
PointF dip_point(LPARAM lparam, float scale) {
    return {static_cast<float>(GET_X_LPARAM(lparam)) / scale, static_cast<float>(GET_Y_LPARAM(lparam)) / scale};
}

// Where the pointer was when the message being handled was posted, screen pixels.
PointI message_pos() {
    // Both halves are signed here too: a monitor left of or above the primary one has negative
    // screen coordinates.
    const DWORD pos = GetMessagePos();
    return {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

HitContext hit_context(const AppState& app, HWND window) {
    return {app.panel.hit_map, app.settings, dip_size(app.panel_rect, app.panel_scale), IsZoomed(window) != FALSE};
}

// The high bit says that the key is down; the low bit is only its toggle state and is masked out.
bool key_is_down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool on_history_key(HWND window, WPARAM key) {
    const HistoryKey action = history_key(static_cast<std::uint32_t>(key), key_is_down(VK_CONTROL),
                                          key_is_down(VK_SHIFT), key_is_down(VK_MENU));
    // Only a key that means nothing to the history is passed on. Undo and redo count as used even
    // when applying them changes nothing.
    if (action == HistoryKey::None) return false;
    run_panel_step(window, [&](AppState& app) { return apply_history_key(app, action); });
    return true;
}

}  // namespace

void on_panel_press(HWND window, LPARAM lparam) noexcept {
    struct Pressed {
        PressDecision press;
        PointF p;
    };
    // The decision is taken before the editor closes, so the press acts on what was under the
    // pointer at that moment. An empty answer covers both a failed read and a window that is not
    // the panel's.
    const std::optional<Pressed> pressed = read_app([&](AppState& app) -> std::optional<Pressed> {
                                               if (app.panel_window != window) return std::nullopt;
                                               const PointF p = dip_point(lparam, app.panel_scale);
                                               return Pressed{decide_press(hit_context(app, window), p), p};
                                           }).value_or(std::nullopt);
    if (!pressed || pressed->press.action == PressAction::Ignore) return;
    // Any press that is not ignored first keeps what the open editor holds.
    close_editor_with_saving();
    const PointI pressed_at = message_pos();
    run_panel_step(
        window, [&](AppState& app) { return apply_press(app, pressed->press, pressed->p, pressed_at, work_area_of); });
}

bool on_panel_gesture_move(HWND window, LPARAM lparam) noexcept {
    POINT cursor{};
    const bool have_cursor = GetCursorPos(&cursor) != FALSE;
    // Stays false when the step does not run, so the caller then treats the move as an ordinary
    // hover.
    bool running = false;
    run_panel_step(window, [&](AppState& app) {
        running = gesture_running(app.panel);
        // A resize follows the pointer on the screen; without it, the panel stays.
        if (!running || (std::holds_alternative<ResizeGesture>(app.panel.gesture) && !have_cursor)) {
            return PanelEffects{};
        }
        return move_gesture(app, dip_point(lparam, app.panel_scale), to_point_i(cursor));
    });
    return running;
}

void on_panel_button_up(HWND window, LPARAM lparam) noexcept {
    // Brings the gesture to the release position first, so that its end works from there and not
    // from the last mouse move.
    on_panel_gesture_move(window, lparam);
    run_panel_step(window, [&](AppState& app) {
        PanelEffects effects = end_gesture(app, true, work_area_of);
        // The gesture is already none when the capture goes, so the WM_CAPTURECHANGED that follows
        // finds nothing left to cancel.
        effects.release_capture = true;
        return effects;
    });
}

void on_panel_capture_changed(HWND window) noexcept {
    // No release of the capture is asked for, since it is already lost.
    run_panel_step(window, [&](AppState& app) { return end_gesture(app, false, work_area_of); });
}

bool on_panel_key_down(HWND window, WPARAM key) noexcept {
    if (key != VK_ESCAPE) return on_history_key(window, key);
    bool cancelled = false;
    run_panel_step(window, [&](AppState& app) {
        cancelled = cancel_task_drag(app.panel);
        PanelEffects effects;
        effects.repaint = cancelled;
        effects.release_capture = cancelled;
        return effects;
    });
    return cancelled;
}

void on_panel_right_button_up(HWND window, LPARAM lparam) noexcept {
    run_panel_step(window, [&](AppState& app) {
        // The band is tested with the pixel y and the scale, while the menu decision takes the
        // point in DIP.
        const bool header = in_header_band(static_cast<float>(GET_Y_LPARAM(lparam)), app.panel_scale);
        const RightButtonTarget target =
            decide_right_button(app.panel, app.settings, dip_point(lparam, app.panel_scale), header);
        PanelEffects effects;
        switch (target.kind) {
            case RightButtonTarget::Kind::TaskMenu:
                effects.menu = MenuOpening{MenuOpening::Kind::Task, target.task_id, 0, std::nullopt, std::nullopt};
                break;
            case RightButtonTarget::Kind::DayMenu:
                effects.menu = MenuOpening{MenuOpening::Kind::Day, 0, target.day, std::nullopt, std::nullopt};
                break;
            case RightButtonTarget::Kind::SettingsMenu:
                effects.menu = MenuOpening{};
                break;
            case RightButtonTarget::Kind::Nothing:
                break;
        }
        return effects;
    });
}

void on_panel_wheel(HWND window, WPARAM wparam, LPARAM lparam) noexcept {
    // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates, which must become
    // client pixels before the division by the scale.
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    // Without the client position there is no area to scroll.
    if (!ScreenToClient(window, &p)) return;
    const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
    // Read at each message, so that a change of the setting takes at once.
    UINT lines = 3;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
    const WheelLines setting = wheel_lines_of(lines);
    const std::optional<WheelTurn> turn =
        read_app([&](AppState& app) -> std::optional<WheelTurn> {
            if (app.panel_window != window) return std::nullopt;
            const PointF dip{static_cast<float>(p.x) / app.panel_scale, static_cast<float>(p.y) / app.panel_scale};
            return wheel_turn(app.panel.hit_map, app.settings, app.panel.wheel_carry, dip, delta, setting);
        }).value_or(std::nullopt);
    if (!turn) return;
    // A turn that scrolls nothing leaves the editor open, but it is still applied below.
    if (turn->scroll) close_editor_with_saving();
    run_panel_step(window, [&](AppState& app) { return apply_wheel_turn(app.panel, *turn); });
}
