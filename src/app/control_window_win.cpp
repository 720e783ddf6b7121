#include "app/control_window_win.h"

#include <optional>

#include <shellapi.h>

#include "app/control_objects_win.h"
#include "app/data_file_events_win.h"
#include "app/save_events_win.h"
#include "app/shell_events_win.h"
#include "menu/popup_menu_win.h"
#include "panel/panel_actions_win.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "panel/placement_win.h"
#include "services/day_timer_win.h"
#include "services/editor_window_win.h"
#include "services/grab_win.h"
#include "services/hotkey_win.h"
#include "services/quick_add_win.h"
#include "services/tray_icon_win.h"
#include "state/app_state.h"
#include "state/control_messages.h"
#include "state/control_timers.h"

#ifdef TAVOLIN_TEST_HOOKS
#include "app/test_messages.h"
#endif

namespace {
// Today follows the clock; a new day repaints the panel. The timer is armed
// again even when the state is lent out, so the next check still comes.
void check_today(HWND window) {
    const bool ran = run_step(StepScope::of_program(), [&](AppState& app) {
        return check_today(app, window) ? repaint_only() : PanelEffects{};
    });
    if (!ran) arm_day_timer(window);
}

// The day timer, the panel's timers (the delayed save after a size change,
// the retry that creates the panel again, the end of the "Copied" feedback
// and of the "Undo" chip), the open menu's timer, the look at the data file
// the end of the header's line about a merge and the next try of a refused
// notification icon.
void on_timer(HWND window, UINT_PTR id) {
    if (id == TIMER_MENU) popup_menu_timer();
    if (id == TIMER_DAY) check_today(window);
    if (id == TIMER_GRAB_POLL) poll_grab(window);
    if (id == TIMER_SAVE_DELAY) on_save_delay_timer();
    if (id == TIMER_PANEL_RETRY) retry_panel();
    if (id == TIMER_COPIED) on_copied_timer();
    if (id == TIMER_UNDO_CHIP) on_undo_chip_timer();
    if (id == TIMER_DATA_FILE_LOOK) on_data_file_look_timer(window);
    if (id == TIMER_TRAY_RETRY) update_tray_icon(TrayOccasion::Retry);
    if (id == TIMER_SAVE_WRITTEN) on_save_written(window);
    if (id == TIMER_MERGED_NOTICE) on_merged_notice_timer();
}

// The panel goes with the control window; its handle leaves the state first
// so that its WM_NCDESTROY asks for no new one.
void destroy_panel() {
    HWND panel = nullptr;
    with_app([&](AppState& app) {
        panel = static_cast<HWND>(app.panel_window);
        app.panel_window = nullptr;
    });
    if (panel != nullptr) DestroyWindow(panel);
}

#ifdef TAVOLIN_TEST_HOOKS
LRESULT set_today_for_test(DayNumber day) {
    const bool ran = run_step(StepScope::of_program(), [&](AppState& app) {
        app.today = day;
        return repaint_only();
    });
    return ran ? 1 : 0;
}
#endif

void on_destroy(HWND window) {
    // Closing the editor with saving comes first, then ending the data
    // folder's watch (its thread posts to this window), then removing the tray
    // icon, then destroying the panel (its handle is taken out of the state
    // before DestroyWindow, outside the loan). The last save is waited for
    // before the process may end: an update replaces the executable then.
    close_editor(true);
    stop_watching_data_file(window);
    update_tray_icon(TrayOccasion::Exit);
    destroy_panel();
    wait_for_last_save();
    PostQuitMessage(0);
}
}  // namespace

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    static const UINT refused_loans_message = RegisterWindowMessageW(refused_loans_message_name);
    if (message == refused_loans_message && refused_loans_message != 0) {
        return static_cast<LRESULT>(refused_loans() + 1);
    }
#endif
    switch (message) {
        case WM_TIMER:
            on_timer(window, wparam);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // The control window holds the focus while a menu is open; the
            // menu's loop takes the keys, and this passes on those that reach
            // here from a loop nested inside it.
            if (popup_menu_key(wparam)) return 0;
            break;
        case WM_CANCELMODE:
            popup_menu_cancel();
            break;
        case WM_NCCREATE:
            if (!attach_control_objects(window)) return FALSE;
            break;
        case WM_DESTROY:
            on_destroy(window);
            break;
        case WM_NCDESTROY:
            detach_control_objects(window);
            break;
        case WM_QUERYENDSESSION:
            // The session may end: what is on its way to the disk gets there first.
            wait_for_last_save();
            return TRUE;
        case WM_ENDSESSION:
            // The session ends: what the editor holds is kept, and a size
            // change still waiting for its delayed save is written now; the
            // process may end as soon as this returns.
            if (wparam != 0) {
                close_editor(true);
                save_delayed_now(window);
                wait_for_last_save();
            }
            break;
        case WM_SETTINGCHANGE:
            if (wparam == SPI_SETWORKAREA) refit_panel();
            break;
        case WM_DISPLAYCHANGE:
            refit_panel();
            break;
        case WM_TIMECHANGE:
            check_today(window);
            break;
        case WM_POWERBROADCAST:
            check_today(window);
            return TRUE;
        case WM_PANEL_MODE:
            // The pinned or locked flag changed: the panel becomes the other
            // kind of window, or only its lock badge follows.
            if (wparam != 0) {
                create_panel();
                bring_panel_forward();
            } else {
                update_lock_badge();
            }
            return 0;
        case WM_HOTKEY:
            // Any program can post this message: only a press of the hotkey
            // we registered sends the copy keystroke.
            if (is_hotkey_press(wparam, lparam)) on_quick_add_hotkey(window);
            break;
        case WM_TRAY_CALLBACK:
            on_tray_callback(lparam);
            break;
        case WM_DATA_FILE_CHANGED:
            on_data_folder_changed(window);
            return 0;
        case WM_DATA_FILE_KEPT:
            show_kept_copies(window);
            return 0;
        case WM_SAVE_WRITTEN:
            on_save_written(window);
            return 0;
        default:
#ifdef TAVOLIN_TEST_HOOKS
            if (message == test_open_editor_message) {
                if (const std::optional<EditorRequest> request = test_open_editor_request(wparam, lparam))
                    open_editor(*request);
                return 0;
            }
            if (message == test_set_today_message) return set_today_for_test(static_cast<DayNumber>(wparam));
            if (message == test_read_today_message) {
                return read_app([](AppState& app) { return static_cast<LRESULT>(app.today) + 1; }).value_or(0);
            }
            if (message == test_read_tray_tip_message) return last_tray_tip_unit(static_cast<std::size_t>(wparam));
            if (message == test_refuse_tray_adds_message) {
                refuse_tray_adds(static_cast<std::size_t>(wparam));
                return 1;
            }
            if (message == test_read_refused_tray_adds_message) return static_cast<LRESULT>(refused_tray_adds()) + 1;
            if (message == test_read_task_count_message) {
                return read_app([](AppState& app) { return static_cast<LRESULT>(task_count(app.store)) + 1; })
                    .value_or(0);
            }
#endif
            break;
    }
    // Whatever falls through is compared with the taskbar's restart message.
    if (message == taskbar_created_message() && message != 0) on_taskbar_created();
    // WM_CLOSE, from the Exit command's path or another copy's installer,
    // goes to the default processing, which destroys the window.
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND create_control_window(HINSTANCE instance) {
    return CreateWindowExW(WS_EX_TOOLWINDOW, control_window_class, L"Tavolin", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           instance, nullptr);
}
