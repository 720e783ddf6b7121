#include "panel/panel_actions_win.h"

#include <windowsx.h>

#include <optional>
#include <string>

#include "menu/menu_contents.h"
#include "menu/popup_menu_win.h"
#include "model/geometry_win.h"
#include "panel/panel_editor_win.h"
#include "panel/panel_geometry.h"
#include "panel/panel_gestures.h"
#include "panel/panel_keys_win.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "panel/placement_win.h"
#include "panel/settings_button.h"
#include "panel/settings_menu_win.h"
#include "services/clipboard_win.h"
#include "state/app_state.h"
#include "state/control_timers.h"
#include "text/ui_text.h"

namespace {

constexpr UINT copied_feedback_ms = 1300;

RectI work_area_of(RectI rect) { return monitor_of(rect).work_area; }

// Where the pointer was when the message being handled was posted, screen pixels.
PointI message_pos() {
    const DWORD pos = GetMessagePos();
    return {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

// Empty header space: the system's move loop moves the window. A full-size
// panel first takes its restore rectangle under the pointer, once the pointer
// has really started to drag.
void move_by_header(HWND window, PointI pressed_at) {
    const bool restore_first = read_app([&](AppState& app) {
                                   if (app.panel_window != window || IsZoomed(window)) return false;
                                   const std::optional<RectI> restore = restore_rect(
                                       app.settings, app.panel_rect, app.panel_scale, work_area_of(app.panel_rect));
                                   return restore && normal_rect(window, app.panel_rect) == app.panel_rect;
                               }).value_or(false);
    if (restore_first) {
        if (!DragDetect(window, to_point(pressed_at))) return;
        const PointI pointer = message_pos();
        run_panel_step(window, [&](AppState& app) {
            const std::optional<RectI> restore =
                restore_rect(app.settings, app.panel_rect, app.panel_scale, work_area_of(app.panel_rect));
            if (!restore) return PanelEffects{};
            PanelEffects effects = apply_restore_rect(app, *restore, HeaderDrag{pressed_at, pointer}, work_area_of);
            effects.sync_placement = true;
            return effects;
        });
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
    run_step(StepScope::of_program(), [&](AppState& app) {
        app.panel.settings_menu_closed = closed;
        return PanelEffects{};
    });
}

// A menu's answer: 0 when it was dismissed.
std::optional<std::uint64_t> chosen_item(std::uint64_t id) {
    if (id == 0) return std::nullopt;
    return id;
}

void show_task_menu(std::int32_t task_id, std::optional<PointI> position) {
    const std::optional<MenuItems> items = read_app([&](AppState& app) -> std::optional<MenuItems> {
                                               const Task* task = app.store.find_task(task_id);
                                               if (task == nullptr) return std::nullopt;
                                               return build_task_menu(*task, current_ui_text());
                                           }).value_or(std::nullopt);
    if (!items) return;
    const std::optional<std::uint64_t> choice = chosen_item(show_popup_menu(*items, position));
    run_step(StepScope::of_program(), [&](AppState& app) { return apply_task_menu_choice(app, task_id, choice); });
}

void show_day_menu(DayNumber day, std::optional<PointI> position) {
    const std::optional<MenuItems> items =
        read_app([&](AppState& app) { return build_day_menu(app.store, day, current_ui_text()); });
    if (!items) return;
    const std::optional<std::uint64_t> choice = chosen_item(show_popup_menu(*items, position));
    run_step(StepScope::of_program(), [&](AppState& app) { return apply_day_menu_choice(app, day, choice); });
}

}  // namespace

void do_window_command(HWND panel, WindowCommand command, PointI at) noexcept {
    if (panel == nullptr) return;
    switch (command) {
        case WindowCommand::Minimize:
            ShowWindow(panel, SW_MINIMIZE);
            break;
        case WindowCommand::MaximizeOrRestore:
            maximize_or_restore(panel);
            break;
        case WindowCommand::MoveByHeader:
            move_by_header(panel, at);
            break;
        case WindowCommand::TogglePin:
            toggle_pin_or_lock(false);
            break;
        case WindowCommand::ToggleLock:
            toggle_pin_or_lock(true);
            break;
        case WindowCommand::BringForward:
            if (IsIconic(panel)) ShowWindow(panel, SW_RESTORE);
            SetForegroundWindow(panel);
            break;
        case WindowCommand::None:
            break;
    }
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
    run_step(StepScope::of_program(), [&](AppState& app) {
        app.panel.copied_task = task_id;
        PanelEffects effects = repaint_only();
        effects.start_timers.push_back({TIMER_COPIED, copied_feedback_ms});
        return effects;
    });
}

void open_menu(const MenuOpening& menu, HWND panel) noexcept {
    // The menu takes the focus; a panel that had the keys gets them back.
    const bool had_keys = panel != nullptr && GetForegroundWindow() == panel;
    switch (menu.kind) {
        case MenuOpening::Kind::Task:
            close_editor_with_saving();
            show_task_menu(menu.task_id, menu.at);
            break;
        case MenuOpening::Kind::Day:
            close_editor_with_saving();
            show_day_menu(menu.day, menu.at);
            break;
        case MenuOpening::Kind::Settings:
            if (menu.below_button) {
                open_settings_menu_below(*menu.below_button);
            } else {
                open_settings_menu(menu.at);
            }
            break;
    }
    if (had_keys) take_keys_back_after_menu(panel);
}

void on_copied_timer() noexcept {
    // While the state is lent out the timer stays, and the next expiry tries again.
    run_step(StepScope::of_program(), [&](AppState& app) {
        PanelEffects effects;
        effects.stop_timers.push_back(TIMER_COPIED);
        if (app.panel.copied_task) effects.repaint = true;
        app.panel.copied_task.reset();
        return effects;
    });
}

void on_undo_chip_timer() noexcept {
    // While the state is lent out the timer stays, and the next expiry tries again.
    run_step(StepScope::of_program(), [&](AppState& app) {
        PanelEffects effects;
        effects.stop_timers.push_back(TIMER_UNDO_CHIP);
        effects.repaint = std::exchange(app.panel.undo_chip, false);
        return effects;
    });
}
