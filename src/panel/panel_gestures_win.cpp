#include "panel/panel_gestures_win.h"

#include <windowsx.h>

#include <optional>
#include <string>
#include <variant>

#include "menu/menu_contents.h"
#include "menu/popup_menu_win.h"
#include "model/data_store.h"
#include "model/geometry_win.h"
#include "panel/hit_test.h"
#include "panel/panel_editor_win.h"
#include "panel/panel_geometry.h"
#include "panel/panel_gestures.h"
#include "panel/panel_keys_win.h"
#include "panel/panel_window_win.h"
#include "panel/placement_win.h"
#include "panel/settings_button.h"
#include "panel/settings_menu_win.h"
#include "services/clipboard_win.h"
#include "state/app_state.h"
#include "state/control_timers.h"
#include "state/save_all.h"
#include "text/ui_text.h"

namespace {

constexpr UINT copied_feedback_ms = 1300;
constexpr UINT undo_chip_ms = 5000;

bool is_current_panel(const AppState& app, HWND window) { return window != nullptr && app.panel_window == window; }

RectI work_area_of(RectI rect) { return monitor_of(rect).work_area; }

PointF dip_point(LPARAM lparam, float scale) {
    return {static_cast<float>(GET_X_LPARAM(lparam)) / scale, static_cast<float>(GET_Y_LPARAM(lparam)) / scale};
}

// Where the pointer was when the message being handled was posted, screen pixels.
PointI message_pos() {
    const DWORD pos = GetMessagePos();
    return {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

HitContext hit_context(const AppState& app, HWND window) {
    return {app.panel.hit_map, app.settings, dip_size(app.panel_rect, app.panel_scale), IsZoomed(window) != FALSE};
}

// The save and the paint a step asked for; the frame is presented once the
// state has been given back.
std::optional<PanelFrame> finish(AppState& app, const PanelEffects& effects) {
    if (effects.save) save_all(app);
    // Started again by each delete or drop, so the chip stays its full time.
    if (effects.offer_undo && app.control_window != nullptr) {
        SetTimer(static_cast<HWND>(app.control_window), TIMER_UNDO_CHIP, undo_chip_ms, nullptr);
    }
    if (effects.repaint) return paint_panel_frame(app);
    return std::nullopt;
}

}  // namespace

std::optional<PanelFrame> finish_panel_step(AppState& app, const PanelEffects& effects) noexcept {
    return finish(app, effects);
}

namespace {

// Empty header space: the system's move loop moves the window. A full-size
// panel first takes its restore rectangle under the pointer, once the pointer
// has really started to drag.
void move_by_header(HWND window, PointI pressed_at) {
    bool restore_first = false;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window) || IsZoomed(window)) return;
        const std::optional<RectI> restore =
            restore_rect(app.settings, app.panel_rect, app.panel_scale, work_area_of(app.panel_rect));
        restore_first = restore && normal_rect(window, app.panel_rect) == app.panel_rect;
    });
    if (restore_first) {
        if (!DragDetect(window, to_point(pressed_at))) return;
        const PointI pointer = message_pos();
        std::optional<PanelFrame> frame;
        with_app([&](AppState& app) {
            if (!is_current_panel(app, window)) return;
            const std::optional<RectI> restore =
                restore_rect(app.settings, app.panel_rect, app.panel_scale, work_area_of(app.panel_rect));
            if (restore) {
                frame = finish(app, apply_restore_rect(app, *restore, HeaderDrag{pressed_at, pointer}, work_area_of));
            }
        });
        present_panel_frame(std::move(frame));
        sync_placement(window);
    }
    const PointI at = message_pos();
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
}

// The settings button's menu opens below it, unless this press is the one
// that has just closed it.
void open_settings_menu_below(RectF button) {
    const std::optional<PointI> anchor =
        read_app([&](AppState& app) -> std::optional<PointI> {
            if (settings_menu_just_closed(app.panel.settings_menu_closed, GetTickCount())) {
                return std::nullopt;
            }
            return settings_button_anchor(app.panel_rect, button, app.panel_scale);
        }).value_or(std::nullopt);
    if (!anchor) return;
    open_settings_menu(anchor);
    const DWORD closed = GetTickCount();
    with_app([&](AppState& app) { app.panel.settings_menu_closed = closed; });
}

// A menu's answer: 0 when it was dismissed.
std::optional<std::uint64_t> chosen_item(std::uint64_t id) {
    if (id == 0) return std::nullopt;
    return id;
}

}  // namespace

void show_task_menu(std::int32_t task_id, std::optional<PointI> position) noexcept {
    const std::optional<MenuItems> items = read_app([&](AppState& app) -> std::optional<MenuItems> {
                                               const Task* task = app.store.find_task(task_id);
                                               if (task == nullptr) return std::nullopt;
                                               return build_task_menu(*task, current_ui_text());
                                           }).value_or(std::nullopt);
    if (!items) return;
    const std::optional<std::uint64_t> choice = chosen_item(show_popup_menu(*items, position));
    TaskMenuOutcome outcome;
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        outcome = apply_task_menu_choice(app, task_id, choice);
        frame = finish(app, outcome.effects);
    });
    present_panel_frame(std::move(frame));
    if (outcome.copy_prompt) copy_task_prompt(task_id);
    if (outcome.editor) open_editor_for(*outcome.editor);
}

void show_day_menu(DayNumber day, std::optional<PointI> position) noexcept {
    const std::optional<MenuItems> items =
        read_app([&](AppState& app) { return build_day_menu(app.store, day, current_ui_text()); });
    if (!items) return;
    const std::optional<std::uint64_t> choice = chosen_item(show_popup_menu(*items, position));
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) { frame = finish(app, apply_day_menu_choice(app, day, choice)); });
    present_panel_frame(std::move(frame));
}

namespace {

// The actions of a press that need the system.
void do_window_action(HWND window, const PressDecision& press, PointI pressed_at) {
    if (const std::optional<EditorOpening> editor = editor_for_press(press)) {
        open_editor_for(*editor);
        return;
    }
    switch (press.action) {
        case PressAction::CopyPrompt:
            copy_task_prompt(static_cast<std::int32_t>(press.region.a));
            break;
        case PressAction::Minimize:
            ShowWindow(window, SW_MINIMIZE);
            break;
        case PressAction::MaximizeOrRestore:
            maximize_or_restore(window);
            break;
        case PressAction::MoveWindow:
            move_by_header(window, pressed_at);
            break;
        case PressAction::OpenSettingsMenu: {
            const bool had_keys = GetForegroundWindow() == window;
            open_settings_menu_below(press.region.rect);
            if (had_keys) take_keys_back_after_menu(window);
            break;
        }
        case PressAction::TogglePin:
        case PressAction::ToggleLock: {
            const std::optional<Settings> flags = read_app([](AppState& app) { return app.settings; });
            if (!flags) break;
            if (press.action == PressAction::TogglePin) {
                set_pin_and_lock(!flags->pinned, flags->locked);
            } else {
                set_pin_and_lock(flags->pinned, !flags->locked);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

void on_panel_press(HWND window, LPARAM lparam) noexcept {
    std::optional<PressDecision> press;
    PointF p;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        p = dip_point(lparam, app.panel_scale);
        press = decide_press(hit_context(app, window), p);
    });
    if (!press || press->action == PressAction::Ignore) return;
    close_editor_with_saving();
    const PointI pressed_at = message_pos();
    PanelEffects effects;
    std::optional<PanelFrame> frame;
    bool acted = false;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        effects = apply_press(app, *press, p, pressed_at, work_area_of, system_file_system());
        frame = finish(app, effects);
        acted = true;
    });
    if (!acted) return;
    present_panel_frame(std::move(frame));
    // A failed capture is ignored: the release still ends the gesture.
    if (effects.capture) SetCapture(window);
    if (effects.sync_placement) sync_placement(window);
    do_window_action(window, *press, pressed_at);
}

bool on_panel_gesture_move(HWND window, LPARAM lparam) noexcept {
    POINT cursor{};
    const bool have_cursor = GetCursorPos(&cursor) != FALSE;
    bool running = false;
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window) || !gesture_running(app.panel)) return;
        running = true;
        // A resize follows the pointer on the screen; without it, the panel stays.
        if (std::holds_alternative<ResizeGesture>(app.panel.gesture) && !have_cursor) return;
        frame = finish(app, move_gesture(app, dip_point(lparam, app.panel_scale), to_point_i(cursor)));
    });
    present_panel_frame(std::move(frame));
    return running;
}

void on_panel_button_up(HWND window, LPARAM lparam) noexcept {
    on_panel_gesture_move(window, lparam);
    std::optional<EditorOpening> editor;
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        const GestureEnd end = end_gesture(app, true, work_area_of);
        frame = finish(app, end.effects);
        editor = end.editor;
    });
    present_panel_frame(std::move(frame));
    // The WM_CAPTURECHANGED this sends finds no gesture.
    ReleaseCapture();
    if (editor) open_editor_for(*editor);
}

void on_panel_capture_changed(HWND window) noexcept {
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        frame = finish(app, end_gesture(app, false, work_area_of).effects);
    });
    present_panel_frame(std::move(frame));
}

namespace {

bool key_is_down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool on_history_key(HWND window, WPARAM key) {
    const HistoryKey action = history_key(static_cast<std::uint32_t>(key), key_is_down(VK_CONTROL),
                                          key_is_down(VK_SHIFT), key_is_down(VK_MENU));
    if (action == HistoryKey::None) return false;
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        if (is_current_panel(app, window)) frame = finish(app, apply_history_key(app, action, system_file_system()));
    });
    present_panel_frame(std::move(frame));
    return true;
}

}  // namespace

bool on_panel_key_down(HWND window, WPARAM key) noexcept {
    if (key != VK_ESCAPE) return on_history_key(window, key);
    bool cancelled = false;
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window) || !cancel_task_drag(app.panel)) return;
        cancelled = true;
        frame = paint_panel_frame(app);
    });
    present_panel_frame(std::move(frame));
    if (cancelled) ReleaseCapture();
    return cancelled;
}

void on_panel_right_button_up(HWND window, LPARAM lparam) noexcept {
    std::optional<RightButtonTarget> target;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        const bool header = in_header_band(static_cast<float>(GET_Y_LPARAM(lparam)), app.panel_scale);
        target = decide_right_button(app.panel, app.settings, dip_point(lparam, app.panel_scale), header);
    });
    if (!target) return;
    // The menu takes the focus; a panel that had the keys gets them back.
    const bool had_keys = GetForegroundWindow() == window;
    switch (target->kind) {
        case RightButtonTarget::Kind::TaskMenu:
            close_editor_with_saving();
            show_task_menu(target->task_id, std::nullopt);
            break;
        case RightButtonTarget::Kind::DayMenu:
            close_editor_with_saving();
            show_day_menu(target->day, std::nullopt);
            break;
        case RightButtonTarget::Kind::SettingsMenu:
            open_settings_menu(std::nullopt);
            break;
        case RightButtonTarget::Kind::Nothing:
            return;
    }
    if (had_keys) take_keys_back_after_menu(window);
}

void on_panel_wheel(HWND window, WPARAM wparam, LPARAM lparam) noexcept {
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    // Without the client position there is no area to scroll.
    if (!ScreenToClient(window, &p)) return;
    const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
    std::optional<WheelScroll> scroll;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        const PointF dip{static_cast<float>(p.x) / app.panel_scale, static_cast<float>(p.y) / app.panel_scale};
        scroll = wheel_scroll(app.panel.hit_map, app.settings, dip, delta);
    });
    if (!scroll) return;
    close_editor_with_saving();
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        if (is_current_panel(app, window)) frame = finish(app, apply_wheel_scroll(app.panel, *scroll));
    });
    present_panel_frame(std::move(frame));
}

void copy_task_prompt(std::int32_t task_id) noexcept {
    std::optional<std::string> prompt;
    HWND control = nullptr;
    with_app([&](AppState& app) {
        if (const Task* task = app.store.find_task(task_id)) prompt = task->prompt;
        control = static_cast<HWND>(app.control_window);
    });
    // The clipboard may send messages to its owner: the state is given back.
    if (!prompt || control == nullptr || !write_clipboard_text(control, *prompt)) return;
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        app.panel.copied_task = task_id;
        frame = paint_panel_frame(app);
    });
    present_panel_frame(std::move(frame));
    SetTimer(control, TIMER_COPIED, copied_feedback_ms, nullptr);
}

void on_copied_timer(HWND control_window) noexcept {
    std::optional<PanelFrame> frame;
    const bool ran = with_app([&](AppState& app) {
        if (!app.panel.copied_task) return;
        app.panel.copied_task.reset();
        frame = paint_panel_frame(app);
    });
    present_panel_frame(std::move(frame));
    // While the state is lent out the timer stays, and the next expiry tries again.
    if (ran) KillTimer(control_window, TIMER_COPIED);
}

void on_undo_chip_timer(HWND control_window) noexcept {
    std::optional<PanelFrame> frame;
    const bool ran = with_app([&](AppState& app) {
        if (!app.panel.undo_chip) return;
        app.panel.undo_chip = false;
        frame = paint_panel_frame(app);
    });
    present_panel_frame(std::move(frame));
    // While the state is lent out the timer stays, and the next expiry tries again.
    if (ran) KillTimer(control_window, TIMER_UNDO_CHIP);
}
