#include "panel/panel_window_win.h"

#include <windowsx.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "model/geometry_win.h"
#include "panel/hit_test.h"
#include "panel/panel_accessible_win.h"
#include "panel/panel_editor_win.h"
#include "panel/panel_geometry.h"
#include "panel/panel_gestures_win.h"
#include "panel/panel_keys_win.h"
#include "panel/panel_step_win.h"
#include "panel/pin_and_lock.h"
#include "panel/placement_win.h"
#include "render/paint_surface_win.h"
#include "text/ui_text.h"

namespace {

HWND handle_of(WindowHandle window) { return static_cast<HWND>(window); }

// The frame being handed to its window right now, while the system moves and
// sizes the window for it (sending WM_GETMINMAXINFO, WM_MOVE and WM_SIZE),
// and which of those two messages came. present_panel_frame owns it; the
// window keeps it in its user data for as long as the present lasts.
struct Presenting {
    const PanelFrame& frame;
    bool moved = false;
    bool sized = false;
};

Presenting* presenting_to(HWND window) {
    return reinterpret_cast<Presenting*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Whether the window is taking a frame of exactly this rectangle: its size
// change needs no other paint.
bool takes_frame_of(HWND window, RectI rect) {
    const Presenting* presenting = presenting_to(window);
    return presenting != nullptr && presenting->frame.rect == rect;
}

bool is_tool_window(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0; }

// The client position of a mouse message in DIP.
PointF dip_point(LPARAM lparam, float scale) {
    return {static_cast<float>(GET_X_LPARAM(lparam)) / scale, static_cast<float>(GET_Y_LPARAM(lparam)) / scale};
}

HitContext hit_context(const AppState& app, HWND window) {
    return {app.panel.hit_map, app.settings, dip_size(app.panel_rect, app.panel_scale), IsZoomed(window) != FALSE};
}

// --- the cursor ---

LPCWSTR cursor_resource(PanelCursor cursor) {
    switch (cursor) {
        case PanelCursor::Hand:
            return IDC_HAND;
        case PanelCursor::SizeAll:
            return IDC_SIZEALL;
        case PanelCursor::SizeNWSE:
            return IDC_SIZENWSE;
        case PanelCursor::SizeNESW:
            return IDC_SIZENESW;
        case PanelCursor::SizeWE:
            return IDC_SIZEWE;
        case PanelCursor::SizeNS:
            return IDC_SIZENS;
        case PanelCursor::Arrow:
            break;
    }
    return IDC_ARROW;
}

LRESULT on_set_cursor(HWND window) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    PanelCursor cursor = PanelCursor::Arrow;
    with_app([&](AppState& app) {
        if (app.panel_window != window) return;
        const PointF dip{static_cast<float>(p.x) / app.panel_scale, static_cast<float>(p.y) / app.panel_scale};
        cursor = choose_cursor(hit_context(app, window), dip);
    });
    SetCursor(LoadCursorW(nullptr, cursor_resource(cursor)));
    return TRUE;
}

// --- hover ---

// Stores the new hover; paints only when painting would differ.
PanelEffects set_hover(AppState& app, const PanelHover& hover) {
    const bool changed = hover_differs(app.panel.hover, hover);
    app.panel.hover = hover;
    return changed ? repaint_only() : PanelEffects{};
}

void on_mouse_move(HWND window, LPARAM lparam) {
    run_panel_step(window, [&](AppState& app) {
        if (gesture_running(app.panel)) return PanelEffects{};
        PanelEffects effects = set_hover(
            app, hover_after_move(app.panel.hover,
                                  hover_at(app.panel.hit_map, app.settings, dip_point(lparam, app.panel_scale))));
        effects.track_pointer_leave = true;
        return effects;
    });
}

// The pointer rested for the system's hover time: a task's text that its row
// cuts shows whole in a tooltip.
void on_mouse_hover(HWND window, LPARAM lparam) {
    run_panel_step(window, [&](AppState& app) {
        if (gesture_running(app.panel)) return PanelEffects{};
        PanelHover hover = app.panel.hover;
        hover.text_tip = text_tip_at(app.panel.hit_map, app.settings, dip_point(lparam, app.panel_scale));
        return set_hover(app, hover);
    });
}

void on_mouse_leave(HWND window) {
    run_panel_step(window, [&](AppState& app) {
        const bool was_set = hover_is_set(app.panel.hover);
        app.panel.hover = PanelHover{};
        return was_set ? repaint_only() : PanelEffects{};
    });
}

// A double click on empty header space maximizes or restores the panel (true:
// the message is answered); one on a column divider gives the calendar's
// columns equal widths; anywhere else it is a press.
bool on_double_click(HWND window, LPARAM lparam) {
    enum class Outcome { Press, Maximize, Evened, Nothing };
    Outcome outcome = Outcome::Nothing;
    run_panel_step(window, [&](AppState& app) {
        const PointF p = dip_point(lparam, app.panel_scale);
        outcome = Outcome::Press;
        PanelEffects effects;
        if (frame_hit_test(hit_context(app, window), p).kind == FrameHit::Kind::Caption) {
            outcome = Outcome::Maximize;
            effects.command = WindowCommand::MaximizeOrRestore;
            return effects;
        }
        if (app.settings.pinned || app.settings.locked) return effects;
        const HitRegion* hit = find_hit(app.panel.hit_map, p);
        if (hit == nullptr || hit->kind != HitKind::ColumnSplitter) return effects;
        app.settings.column_weights.fill(100);
        outcome = Outcome::Evened;
        return save_and_repaint();
    });
    if (outcome == Outcome::Maximize) return true;
    if (outcome == Outcome::Press) on_panel_press(window, lparam);
    return false;
}

// --- activation and closing ---

LRESULT on_mouse_activate(HWND window, WPARAM wparam, LPARAM lparam) {
    bool editor_open = false;
    with_app([&](AppState& app) { editor_open = app.editor.is_open(); });
    if (is_tool_window(window) || editor_open) return MA_NOACTIVATE;
    return DefWindowProcW(window, WM_MOUSEACTIVATE, wparam, lparam);
}

LRESULT on_close(HWND window) {
    if (is_tool_window(window)) return 0;
    HWND control = nullptr;
    with_app([&](AppState& app) { control = handle_of(app.control_window); });
    // The control window ends the program.
    if (control != nullptr) PostMessageW(control, WM_CLOSE, 0, 0);
    return 0;
}

// --- size and position ---

bool on_get_min_max_info(HWND window, MINMAXINFO* info) {
    if (is_tool_window(window) || info == nullptr) return false;
    // The panel sizes itself by presenting a frame: the frame's size is meant,
    // and a window clamped to the limits would no longer match its image.
    if (presenting_to(window) != nullptr) return false;
    return with_app([&](AppState& app) {
        RECT r{};
        GetWindowRect(window, &r);
        const MonitorRects monitor = monitor_of(to_rect_i(r));
        const SizeF size = dip_size(app.panel_rect, app.panel_scale);
        const MinMaxSizes sizes =
            panel_min_max(app.settings, app.panel_scale, size.width, size.height, monitor.monitor, monitor.work_area);
        info->ptMaxSize = {sizes.max_size.x, sizes.max_size.y};
        info->ptMaxPosition = {sizes.max_position.x, sizes.max_position.y};
        info->ptMinTrackSize = {sizes.min_track_size.x, sizes.min_track_size.y};
    });
}

void on_window_pos_changing(HWND window, WINDOWPOS* pos) {
    // The desktop panel stays under every other window.
    if (pos != nullptr && is_tool_window(window) && (pos->flags & SWP_NOZORDER) == 0)
        pos->hwndInsertAfter = HWND_BOTTOM;
}

void on_move(HWND window, std::int32_t left, std::int32_t top) {
    if (Presenting* presenting = presenting_to(window)) presenting->moved = true;
    if (IsIconic(window)) return;
    run_panel_step(window, [&](AppState& app) {
        RectI& rect = app.panel_rect;
        if (left == rect.left && top == rect.top) return PanelEffects{};
        rect = rect.offset(left - rect.left, top - rect.top);
        app.settings.position = PointI{left, top};
        return PanelEffects{};
    });
}

bool on_size(HWND window, WPARAM kind) {
    if (Presenting* presenting = presenting_to(window)) presenting->sized = true;
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return false;
    RECT r{};
    GetWindowRect(window, &r);
    const RectI rect = to_rect_i(r);
    // Read before taking the state: no message is sent, but keep the loan short.
    const std::optional<RectI> normal = normal_rect(window, rect);
    run_step(StepScope::of_program(), [&](AppState& app) {
        PanelEffects effects;
        if (app.panel_window == window && !is_tool_window(window) && rect != app.panel_rect) {
            app.panel_rect = rect;
            set_size_from_rect(app.settings, rect, app.panel_scale);
            // A maximized or snapped panel remembers where it came from.
            if (normal && *normal != rect && normal->left < normal->right && normal->top < normal->bottom) {
                app.settings.restore_rect = *normal;
            } else {
                app.settings.restore_rect.reset();
            }
            // The save follows 400 ms after the last of a series of size changes.
            effects.start_timers.push_back({TIMER_SAVE_DELAY, 400});
        }
        effects.repaint = !takes_frame_of(window, rect);
        return effects;
    });
    return true;
}

// A move or resize by the user has ended: the panel is pulled back into its
// work area and the place is saved. The frame takes the window there, and
// WM_MOVE (WM_SIZE too when the work area is smaller) stores the new place
// before the save.
void on_exit_size_move(HWND window) {
    const bool ran = run_panel_step(window, [&](AppState& app) {
        PanelEffects effects = repaint_only();
        effects.paint_rect = panel_fitted_rect(app);
        return effects;
    });
    if (!ran) return;
    run_panel_step(window, [](AppState&) { return save_only(); });
}

// Takes the window's DPI again and fits the panel into its work area.
void refit_window(HWND window) {
    const float scale = scale_from_dpi(GetDpiForWindow(window));
    run_panel_step(window, [&](AppState& app) {
        app.panel_scale = scale;
        // Only the window's place changes: the saved size and position stay
        // what the user chose, for a display that gets its room back. WM_MOVE
        // and WM_SIZE then find the window where the panel already is.
        app.panel_rect = panel_fitted_rect(app);
        return repaint_only();
    });
}

void on_dpi_changed(HWND window, WPARAM wparam, LPARAM lparam) {
    const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
    if (suggested == nullptr || is_tool_window(window)) {
        refit_panel();
        return;
    }
    run_panel_step(window, [&](AppState& app) {
        app.panel_scale = scale_from_dpi(LOWORD(wparam));
        // The frame takes the window to the suggested rectangle; WM_MOVE and
        // WM_SIZE then store it with the saved position and size, and WM_SIZE
        // starts the delayed save. Nothing is saved here.
        PanelEffects effects = repaint_only();
        effects.paint_rect = to_rect_i(*suggested);
        return effects;
    });
}

void on_nc_destroy(HWND window) {
    run_panel_step(window, [&](AppState& app) {
        app.panel_window = nullptr;
        app.panel.gesture = NoGesture{};
        // The desktop that owned the panel may be gone; try again every second.
        PanelEffects effects;
        effects.start_timers.push_back({TIMER_PANEL_RETRY, 1000});
        return effects;
    });
}

}  // namespace

LRESULT CALLBACK panel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_NCCALCSIZE:
            return 0;
        case WM_NCHITTEST:
            // Moving and resizing are the panel's own gestures.
            return HTCLIENT;
        case WM_NCPAINT:
            return 0;
        case WM_NCACTIVATE:
            return TRUE;
        case WM_SETCURSOR:
            return on_set_cursor(window);
        case WM_MOUSEMOVE:
            on_panel_pointer_use(window, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            if (!on_panel_gesture_move(window, lparam)) on_mouse_move(window, lparam);
            break;
        case WM_MOUSELEAVE:
            on_mouse_leave(window);
            break;
        case WM_MOUSEHOVER:
            on_mouse_hover(window, lparam);
            break;
        case WM_LBUTTONDOWN:
            on_panel_pointer_use(window, std::nullopt);
            on_panel_press(window, lparam);
            break;
        case WM_LBUTTONDBLCLK:
            on_panel_pointer_use(window, std::nullopt);
            if (on_double_click(window, lparam)) return 0;
            break;
        case WM_LBUTTONUP:
            on_panel_button_up(window, lparam);
            break;
        case WM_CAPTURECHANGED:
            on_panel_capture_changed(window);
            break;
        case WM_MOUSEWHEEL:
            on_panel_pointer_use(window, std::nullopt);
            on_panel_wheel(window, wparam, lparam);
            return 0;
        case WM_KEYDOWN:
            if (on_panel_key_down(window, wparam)) return 0;
            if (on_panel_navigation_key(window, message, wparam)) return 0;
            break;
        case WM_SYSKEYDOWN:
            if (on_panel_navigation_key(window, message, wparam)) return 0;
            break;
        case WM_CONTEXTMENU:
            // The menu key and Shift + F10 have opened the focused menu already.
            if (lparam == -1) return 0;
            break;
        case WM_RBUTTONUP:
            on_panel_pointer_use(window, std::nullopt);
            on_panel_right_button_up(window, lparam);
            break;
        case WM_MOUSEACTIVATE:
            return on_mouse_activate(window, wparam, lparam);
        case WM_CLOSE:
            return on_close(window);
        case WM_GETMINMAXINFO:
            if (on_get_min_max_info(window, reinterpret_cast<MINMAXINFO*>(lparam))) return 0;
            break;
        case WM_WINDOWPOSCHANGING:
            on_window_pos_changing(window, reinterpret_cast<WINDOWPOS*>(lparam));
            break;
        case WM_MOVE:
            on_move(window, static_cast<std::int16_t>(LOWORD(lparam)), static_cast<std::int16_t>(HIWORD(lparam)));
            break;
        case WM_SIZE:
            on_size(window, wparam);
            break;
        case WM_EXITSIZEMOVE:
            on_exit_size_move(window);
            break;
        case WM_DPICHANGED:
            on_dpi_changed(window, wparam, lparam);
            return 0;
        case WM_GETOBJECT:
            if (const std::optional<LRESULT> answer = answer_panel_get_object(window, wparam, lparam)) return *answer;
            break;
        case WM_NCDESTROY:
            on_nc_destroy(window);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

MonitorRects monitor_of(RectI rect) noexcept {
    const RECT r = to_rect(rect);
    MONITORINFO info{};
    info.cbSize = sizeof(MONITORINFO);
    if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return {};
    return {to_rect_i(info.rcMonitor), to_rect_i(info.rcWork)};
}

RectI panel_fitted_rect(const AppState& app) noexcept {
    const RectI reference = fitted_reference(app.settings, app.panel_scale);
    return fitted_rect(app.settings, app.panel_scale, monitor_of(reference).work_area);
}

std::optional<PanelFrame> paint_panel_frame(AppState& app) noexcept { return paint_whole_frame(app, app.panel_rect); }

std::optional<PanelFrame> paint_panel_frame(AppState& app, RectI rect) noexcept { return paint_whole_frame(app, rect); }

void present_panel_frame(std::optional<PanelFrame> frame) noexcept {
    if (!frame || !frame->image) return;
    HWND window = frame->window;
    const RectI to = frame->rect;
    RECT from{};
    GetWindowRect(window, &from);
    Presenting presenting{*frame};
    const LONG_PTR outer = SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&presenting));
    HRESULT presented = S_OK;
    if (!frame->changed) {
        presented = present_image_at(*frame->image, window, to, nullptr);
    } else if (!frame->changed->empty()) {
        // One handover of the changed parts' bounds: the rest of them is the
        // kept image's, which the window shows already.
        RectI changed = frame->changed->front();
        for (const RectI& part : *frame->changed) {
            changed = {std::min(changed.left, part.left), std::min(changed.top, part.top),
                       std::max(changed.right, part.right), std::max(changed.bottom, part.bottom)};
        }
        presented = present_image_at(*frame->image, window, to, &changed);
    }
    if (SUCCEEDED(presented)) {
        // Some systems (Wine) move and size a layered window for its image
        // without WM_MOVE and WM_SIZE; the panel follows its window all the same.
        if (!presenting.moved && (from.left != to.left || from.top != to.top)) on_move(window, to.left, to.top);
        if (!presenting.sized && to_rect_i(from).size() != to.size()) {
            on_size(window, IsZoomed(window) ? SIZE_MAXIMIZED : SIZE_RESTORED);
        }
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, outer);
    with_app([&](AppState& app) {
        if (app.panel_window != window) return;
        keep_presented_image(app, *frame, SUCCEEDED(presented));
        if (SUCCEEDED(presented)) app.panel.hit_map = std::move(frame->map);
    });
}

void create_panel() noexcept {
    close_editor_with_saving();
    HWND old_window = nullptr;
    HWND control = nullptr;
    RectI fitted;
    bool desktop = false;
    const bool ran = run_step(StepScope::of_program(), [&](AppState& app) {
        old_window = handle_of(app.panel_window);
        app.panel_window = nullptr;
        fitted = panel_fitted_rect(app);
        desktop = app.settings.pinned || app.settings.locked;
        control = handle_of(app.control_window);
        return PanelEffects{};
    });
    if (!ran) return;
    // The handle is already forgotten, so the old window's WM_NCDESTROY changes nothing.
    if (old_window != nullptr) DestroyWindow(old_window);

    const std::u16string title16 = utf8_to_utf16(current_text(TextId::PanelTitle));
    const std::wstring title(title16.begin(), title16.end());
    HWND progman = FindWindowW(L"Progman", nullptr);
    const PanelWindowPlan plan = panel_window_plan(desktop, progman != nullptr);
    const auto retry_later = [control] {
        if (control != nullptr) SetTimer(control, TIMER_PANEL_RETRY, 1000, nullptr);
    };
    const DWORD ex_style = desktop ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_LAYERED | WS_EX_APPWINDOW;
    const DWORD style = desktop ? WS_POPUP : WS_POPUP | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    HWND window =
        CreateWindowExW(ex_style, panel_window_class, title.c_str(), style, fitted.left, fitted.top, 10, 10,
                        plan.owned_by_desktop ? progman : nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        retry_later();
        return;
    }
    // Shown without the desktop window, the panel waits for one to come.
    if (plan.keep_looking) {
        retry_later();
    } else if (control != nullptr) {
        KillTimer(control, TIMER_PANEL_RETRY);
    }
    const float scale = scale_from_dpi(GetDpiForWindow(window));
    HICON small_icon = nullptr;
    HICON large_icon = nullptr;
    // The frame gives the window its real size and position.
    run_step(StepScope::of_program(), [&](AppState& app) {
        app.panel_window = window;
        app.panel_scale = scale;
        app.panel.hover.row.reset();
        app.panel.gesture = NoGesture{};
        app.panel_rect = panel_fitted_rect(app);
        small_icon = reinterpret_cast<HICON>(app.small_icon.get());
        large_icon = reinterpret_cast<HICON>(app.large_icon.get());
        return repaint_only();
    });
    ShowWindow(window, SW_SHOWNOACTIVATE);
    if (desktop) {
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    } else {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon));
    }
    update_lock_badge();
}

void retry_panel() noexcept {
    struct Seen {
        HWND window = nullptr;
        HWND control = nullptr;
        bool desktop = false;
    };
    // While the state is lent out the timer stays, and the next expiry looks again.
    const std::optional<Seen> seen = read_app([](AppState& app) {
        return Seen{handle_of(app.panel_window), handle_of(app.control_window), is_desktop_mode(app.settings)};
    });
    if (!seen) return;
    HWND progman = FindWindowW(L"Progman", nullptr);
    const PanelPresence presence{
        seen->window != nullptr && IsWindow(seen->window) != FALSE,
        progman != nullptr && seen->window != nullptr && GetWindow(seen->window, GW_OWNER) == progman};
    switch (panel_retry(presence, seen->desktop, progman != nullptr)) {
        case PanelRetry::Create:
            create_panel();
            break;
        case PanelRetry::Wait:
            break;
        case PanelRetry::Stop:
            if (seen->control != nullptr) KillTimer(seen->control, TIMER_PANEL_RETRY);
            break;
    }
}

void refit_panel() noexcept {
    close_editor_with_saving();
    HWND window = nullptr;
    with_app([&](AppState& app) { window = handle_of(app.panel_window); });
    if (window == nullptr) return;
    refit_window(window);
    update_lock_badge();
}

void on_save_delay_timer() noexcept {
    // While the state is lent out the timer stays, and the next expiry saves.
    run_step(StepScope::of_program(), [](AppState&) {
        PanelEffects effects = save_only();
        effects.stop_timers.push_back(TIMER_SAVE_DELAY);
        return effects;
    });
}

void save_delayed_now(HWND control_window) noexcept {
    // KillTimer says whether the timer was running, that is whether a save waits.
    if (!KillTimer(control_window, TIMER_SAVE_DELAY)) return;
    run_step(StepScope::of_program(), [](AppState&) { return save_only(); });
}
