#include "panel/panel_window_win.h"

#include <windowsx.h>

#include <new>
#include <string>

#include "app/save_all.h"
#include "app/ui_text.h"
#include "panel/hit_test.h"
#include "panel/panel_geometry.h"
#include "panel/panel_view_model.h"
#include "render/drawing_resources_win.h"
#include "render/paint_surface_win.h"
#include "render/panel_paint.h"

namespace {

RectI to_rect_i(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT to_rect(const RectI& r) { return {r.left, r.top, r.right, r.bottom}; }

HWND handle_of(WindowHandle window) { return static_cast<HWND>(window); }

bool is_current_panel(const AppState& app, HWND window) { return window != nullptr && app.panel_window == window; }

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
        if (!is_current_panel(app, window)) return;
        const PointF dip{static_cast<float>(p.x) / app.panel_scale, static_cast<float>(p.y) / app.panel_scale};
        cursor = choose_cursor(hit_context(app, window), dip);
    });
    SetCursor(LoadCursorW(nullptr, cursor_resource(cursor)));
    return TRUE;
}

// --- hover ---

// Stores the new hover; repaints only when painting would differ.
void set_hover(AppState& app, const PanelHover& hover) {
    const bool changed = hover_differs(app.panel.hover, hover);
    app.panel.hover = hover;
    if (changed) repaint_panel(app);
}

void on_mouse_move(HWND window, LPARAM lparam) {
    bool tracked = false;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window) || app.panel.gesture != PanelGesture::None) return;
        set_hover(app, hover_at(app.panel.hit_map, app.settings, dip_point(lparam, app.panel_scale)));
        tracked = true;
    });
    if (tracked) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
    }
}

void on_mouse_leave(HWND window) {
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        const bool was_set = hover_is_set(app.panel.hover);
        app.panel.hover = PanelHover{};
        if (was_set) repaint_panel(app);
    });
}

// A double click on a column divider gives the calendar's columns equal widths.
void on_double_click(HWND window, LPARAM lparam) {
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window) || app.settings.pin || app.settings.lock) return;
        const PointF p = dip_point(lparam, app.panel_scale);
        if (frame_hit_test(hit_context(app, window), p).kind == FrameHit::Kind::Caption) return;
        const HitRegion* hit = find_hit(app.panel.hit_map, p);
        if (hit == nullptr || hit->kind != HitKind::ColumnSplitter) return;
        app.settings.cols.fill(100);
        save_all(app);
        repaint_panel(app);
    });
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

void on_move(HWND window, LPARAM lparam) {
    if (IsIconic(window)) return;
    const std::int32_t left = static_cast<std::int16_t>(LOWORD(lparam));
    const std::int32_t top = static_cast<std::int16_t>(HIWORD(lparam));
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        RectI& rect = app.panel_rect;
        if (left == rect.left && top == rect.top) return;
        rect = {left, top, left + (rect.right - rect.left), top + (rect.bottom - rect.top)};
        app.settings.pos = PointI{left, top};
    });
}

// The system's normal (restored) rectangle of the window, in screen pixels.
std::optional<RectI> normal_rect(HWND window, RectI window_rect) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    if (!GetWindowPlacement(window, &placement)) return std::nullopt;
    // The placement is in work-area coordinates.
    const MonitorRects monitor = monitor_of(window_rect);
    const LONG dx = monitor.work_area.left - monitor.monitor.left;
    const LONG dy = monitor.work_area.top - monitor.monitor.top;
    const RECT& n = placement.rcNormalPosition;
    return RectI{n.left + dx, n.top + dy, n.right + dx, n.bottom + dy};
}

bool on_size(HWND window, WPARAM kind) {
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return false;
    RECT r{};
    GetWindowRect(window, &r);
    const RectI rect = to_rect_i(r);
    // Read before taking the state: no message is sent, but keep the loan short.
    const std::optional<RectI> normal = normal_rect(window, rect);
    HWND control = nullptr;
    bool start_save = false;
    with_app([&](AppState& app) {
        if (is_current_panel(app, window) && !is_tool_window(window) && rect != app.panel_rect) {
            app.panel_rect = rect;
            set_size_from_rect(app.settings, rect, app.panel_scale);
            // A maximized or snapped panel remembers where it came from.
            if (normal && *normal != rect && normal->left < normal->right && normal->top < normal->bottom) {
                app.settings.back = *normal;
            } else {
                app.settings.back.reset();
            }
            control = handle_of(app.control_window);
            start_save = true;
        }
        repaint_panel(app);
    });
    // The save follows 400 ms after the last of a series of size changes.
    if (start_save && control != nullptr) SetTimer(control, TIMER_SAVE_DELAY, 400, nullptr);
    return true;
}

void on_exit_size_move(HWND window) {
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        const RectI fitted = panel_fitted_rect(app);
        if (fitted.left != app.panel_rect.left || fitted.top != app.panel_rect.top) {
            app.panel_rect = fitted;
            app.settings.pos = PointI{fitted.left, fitted.top};
        }
        save_all(app);
        repaint_panel(app);
    });
}

// Takes the window's DPI again and fits the panel into its work area.
void refit_window(HWND window) {
    const float scale = scale_from_dpi(GetDpiForWindow(window));
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        app.panel_scale = scale;
        app.panel_rect = panel_fitted_rect(app);
        repaint_panel(app);
    });
}

void on_dpi_changed(HWND window, WPARAM wparam, LPARAM lparam) {
    const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
    if (suggested == nullptr || is_tool_window(window)) {
        refit_window(window);
        return;
    }
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        app.panel_scale = scale_from_dpi(LOWORD(wparam));
        app.panel_rect = to_rect_i(*suggested);
        app.settings.pos = PointI{suggested->left, suggested->top};
        // Nothing is saved here: the WM_SIZE that follows starts the delayed save.
        repaint_panel(app);
    });
}

void on_nc_destroy(HWND window) {
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        app.panel_window = nullptr;
        app.panel.gesture = PanelGesture::None;
        // The desktop that owned the panel may be gone; try again every second.
        if (app.control_window != nullptr) SetTimer(handle_of(app.control_window), TIMER_PANEL_RETRY, 1000, nullptr);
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
            on_mouse_move(window, lparam);
            break;
        case WM_MOUSELEAVE:
            on_mouse_leave(window);
            break;
        case WM_LBUTTONDBLCLK:
            on_double_click(window, lparam);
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
            on_move(window, lparam);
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

void repaint_panel(AppState& app) noexcept {
    HWND window = handle_of(app.panel_window);
    if (window == nullptr || IsIconic(window) || !app.drawing) return;
    // The first paint makes the slot; the render target inside follows its own rules.
    if (!app.render_target) {
        app.render_target = OwnedOpaque<RenderTargetSlot>(new (std::nothrow) RenderTargetSlot,
                                                          [](RenderTargetSlot* slot) { delete slot; });
        if (!app.render_target) return;
    }
    const RectI rect = app.panel_rect;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;

    std::unique_ptr<Paint> paint = begin_paint(*app.drawing, *app.render_target, width, height, app.panel_scale);
    if (!paint) return;
    const bool fills = fills_work_area(rect, monitor_of(rect).work_area);
    const PanelView view = make_panel_view({app.panel, rect, app.panel_scale, app.today, app.save_failed, fills});
    PanelHitMap map;
    if (paint_panel(*paint, app.settings, app.store, view, map) != draw_ok) return;
    // The presented image and the map describe the same screen.
    if (SUCCEEDED(end_paint_and_present(std::move(paint), window, rect.left, rect.top))) {
        app.panel.hit_map = std::move(map);
    }
}

void create_panel() noexcept {
    HWND old_window = nullptr;
    HWND control = nullptr;
    RectI fitted;
    bool desktop = false;
    const bool ran = with_app([&](AppState& app) {
        old_window = handle_of(app.panel_window);
        app.panel_window = nullptr;
        fitted = panel_fitted_rect(app);
        desktop = app.settings.pin || app.settings.lock;
        control = handle_of(app.control_window);
    });
    if (!ran) return;
    // The handle is already forgotten, so the old window's WM_NCDESTROY changes nothing.
    if (old_window != nullptr) DestroyWindow(old_window);

    const std::u16string title16 = utf8_to_utf16(current_text(36));
    const std::wstring title(title16.begin(), title16.end());
    HWND progman = FindWindowW(L"Progman", nullptr);
    const auto retry_later = [control] {
        if (control != nullptr) SetTimer(control, TIMER_PANEL_RETRY, 1000, nullptr);
    };
    if (desktop && progman == nullptr) {
        retry_later();
        return;
    }
    const DWORD ex_style = desktop ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_LAYERED | WS_EX_APPWINDOW;
    const DWORD style = desktop ? WS_POPUP : WS_POPUP | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    HWND window = CreateWindowExW(ex_style, panel_window_class, title.c_str(), style, fitted.left, fitted.top, 10, 10,
                                  desktop ? progman : nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        retry_later();
        return;
    }
    if (control != nullptr) KillTimer(control, TIMER_PANEL_RETRY);
    const float scale = scale_from_dpi(GetDpiForWindow(window));
    HICON small_icon = nullptr;
    HICON large_icon = nullptr;
    with_app([&](AppState& app) {
        app.panel_window = window;
        app.panel_scale = scale;
        app.panel.hover.row.reset();
        app.panel.gesture = PanelGesture::None;
        app.panel_rect = panel_fitted_rect(app);
        // The paint gives the window its real size and position.
        repaint_panel(app);
        small_icon = reinterpret_cast<HICON>(app.small_icon.get());
        large_icon = reinterpret_cast<HICON>(app.large_icon.get());
    });
    ShowWindow(window, SW_SHOWNOACTIVATE);
    if (desktop) {
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    } else {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon));
    }
}

void refit_panel() noexcept {
    HWND window = nullptr;
    with_app([&](AppState& app) { window = handle_of(app.panel_window); });
    if (window != nullptr) refit_window(window);
}

void on_save_delay_timer(HWND control_window) noexcept {
    KillTimer(control_window, TIMER_SAVE_DELAY);
    with_app([](AppState& app) { save_all(app); });
}
