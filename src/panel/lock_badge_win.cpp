#include "panel/lock_badge_win.h"

#include <optional>
#include <utility>

#include "model/geometry_win.h"
#include "panel/hit_test.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"
#include "panel/pin_and_lock.h"
#include "panel/placement_win.h"
#include "panel/settings_menu_win.h"
#include "state/app_state.h"

namespace {

HWND handle_of(WindowHandle window) { return static_cast<HWND>(window); }

bool is_current_badge(const AppState& app, HWND window) { return window != nullptr && app.lock_badge == window; }

// The panel's hovered button becomes the lock button (over the badge) or
// none (the pointer left it); the panel is painted again when that shows.
void set_badge_hover(HWND window, bool over) {
    run_step(StepScope::of_program(), [&](AppState& app) {
        if (!is_current_badge(app, window)) return PanelEffects{};
        const PanelHover hover = over ? badge_hover(app.panel.hit_map) : PanelHover{};
        const bool changed = hover_differs(app.panel.hover, hover);
        app.panel.hover = hover;
        return changed ? repaint_only() : PanelEffects{};
    });
}

void on_mouse_move(HWND window) {
    set_badge_hover(window, true);
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
}

// A click on the badge unlocks the panel and keeps it pinned or not.
void on_press(HWND window) {
    const std::optional<bool> pinned = read_app([&](AppState& app) -> std::optional<bool> {
                                           if (!is_current_badge(app, window)) return std::nullopt;
                                           return app.settings.pinned;
                                       }).value_or(std::nullopt);
    if (pinned) set_pin_and_lock(*pinned, false);
}

}  // namespace

LRESULT CALLBACK lock_badge_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE:
            on_mouse_move(window);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            on_press(window);
            break;
        case WM_RBUTTONUP:
            open_settings_menu(std::nullopt);
            break;
        case WM_MOUSELEAVE:
            set_badge_hover(window, false);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void update_lock_badge() noexcept {
    HWND old_badge = nullptr;
    HWND panel = nullptr;
    std::optional<RectI> badge_rect;
    with_app([&](AppState& app) {
        panel = handle_of(app.panel_window);
        badge_rect = lock_badge_rect(app.panel.hit_map, app.panel_rect, app.panel_scale, app.settings.locked);
        old_badge = handle_of(std::exchange(app.lock_badge, nullptr));
    });
    // The badge is owned by the panel: a panel destroyed meanwhile took it along.
    if (old_badge != nullptr && IsWindow(old_badge)) DestroyWindow(old_badge);
    if (panel == nullptr) return;
    const LONG_PTR ex_style = GetWindowLongPtrW(panel, GWL_EXSTYLE);
    if (!badge_rect) {
        if ((ex_style & WS_EX_TRANSPARENT) != 0) SetWindowLongPtrW(panel, GWL_EXSTYLE, ex_style & ~WS_EX_TRANSPARENT);
        return;
    }
    const RectI r = *badge_rect;
    HWND badge =
        CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW, lock_badge_window_class, nullptr, WS_POPUP,
                        r.left, r.top, r.width(), r.height(), panel, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without the badge the panel keeps taking the pointer; the lock can
    // still be turned off from the tray icon's settings menu.
    if (badge == nullptr) return;
    // Alpha 1 of 255: nothing to see (the panel's own lock button shows
    // through), but the badge still receives the pointer.
    SetLayeredWindowAttributes(badge, 0, 1, LWA_ALPHA);
    SetWindowLongPtrW(panel, GWL_EXSTYLE, ex_style | WS_EX_TRANSPARENT);
    bool kept = false;
    with_app([&](AppState& app) {
        if (app.panel_window != panel) return;
        app.lock_badge = badge;
        kept = true;
    });
    if (!kept) {
        DestroyWindow(badge);
        return;
    }
    HWND above_panel = GetWindow(panel, GW_HWNDPREV);
    if (above_panel != badge) {
        SetWindowPos(badge, above_panel, 0, 0, 0, 0, SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
    ShowWindow(badge, SW_SHOWNOACTIVATE);
}
