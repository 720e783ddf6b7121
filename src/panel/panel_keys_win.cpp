#include "panel/panel_keys_win.h"

#include <optional>
#include <utility>

#include "panel/panel_editor_win.h"
#include "panel/panel_gestures_win.h"
#include "panel/panel_keys.h"
#include "panel/panel_window_win.h"
#include "panel/settings_button.h"

namespace {

// A focused row that a paint left out of view: the area scrolls to it and
// is painted again. Rows differ in height, so a few rounds may be needed.
constexpr int scroll_rounds = 8;

bool is_current_panel(const AppState& app, HWND window) { return window != nullptr && app.panel_window == window; }

std::optional<PanelKey> panel_key(UINT message, WPARAM key) {
    if (message == WM_SYSKEYDOWN) {
        // Shift + F10 asks for the context menu as the menu key does.
        if (key == VK_F10 && GetKeyState(VK_SHIFT) < 0) return PanelKey::Menu;
        return std::nullopt;
    }
    switch (key) {
        case VK_UP:
            return PanelKey::Up;
        case VK_DOWN:
            return PanelKey::Down;
        case VK_LEFT:
            return PanelKey::Left;
        case VK_RIGHT:
            return PanelKey::Right;
        case VK_RETURN:
            return PanelKey::Enter;
        case VK_SPACE:
            return PanelKey::Space;
        case VK_DELETE:
            return PanelKey::Delete;
        case VK_APPS:
            return PanelKey::Menu;
        case VK_F10:
            return GetKeyState(VK_SHIFT) < 0 ? std::optional<PanelKey>{PanelKey::Menu} : std::nullopt;
        case VK_PRIOR:
            return PanelKey::PageUp;
        case VK_NEXT:
            return PanelKey::PageDown;
        case VK_HOME:
            return PanelKey::Home;
        default:
            return std::nullopt;
    }
}

void scroll_focus_into_view(HWND window) {
    for (int round = 0; round < scroll_rounds; ++round) {
        std::optional<PanelFrame> frame;
        with_app([&](AppState& app) {
            if (is_current_panel(app, window) && scroll_focus_into_view(app)) frame = paint_panel_frame(app);
        });
        if (!frame) return;
        present_panel_frame(std::move(frame));
    }
}

}  // namespace

void take_keys_back_after_menu(HWND window) noexcept {
    bool editor_open = false;
    with_app([&](AppState& app) { editor_open = app.editor.is_open(); });
    if (editor_open || !IsWindow(window)) return;
    HWND foreground = GetForegroundWindow();
    DWORD owner = 0;
    if (foreground != nullptr) GetWindowThreadProcessId(foreground, &owner);
    if (foreground == nullptr || owner == GetCurrentProcessId()) SetForegroundWindow(window);
}

bool on_panel_navigation_key(HWND window, UINT message, WPARAM wparam) noexcept {
    const std::optional<PanelKey> key = panel_key(message, wparam);
    if (!key) return false;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    KeyOutcome outcome;
    std::optional<PanelFrame> frame;
    std::optional<PointI> menu_at;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        outcome = apply_panel_key(app, *key, ctrl);
        if (outcome.menu) {
            if (const std::optional<RectF> ring = focus_rect(app.panel.hit_map, app.store, *outcome.menu)) {
                menu_at = settings_button_anchor(app.panel_rect, *ring, app.panel_scale);
            }
        }
        frame = finish_panel_step(app, outcome.effects);
    });
    present_panel_frame(std::move(frame));
    scroll_focus_into_view(window);
    if (outcome.editor) {
        close_editor_with_saving();
        open_editor_for(*outcome.editor);
    }
    if (outcome.menu && menu_at) {
        close_editor_with_saving();
        if (outcome.menu->task_id) {
            show_task_menu(*outcome.menu->task_id, menu_at);
        } else if (!outcome.menu->area.is_undated()) {
            show_day_menu(outcome.menu->area.day(), menu_at);
        }
        take_keys_back_after_menu(window);
    }
    return outcome.handled;
}

void on_panel_pointer_use(HWND window, std::optional<POINT> at) noexcept {
    std::optional<PanelFrame> frame;
    with_app([&](AppState& app) {
        if (!is_current_panel(app, window)) return;
        if (at) {
            const PointI point{at->x, at->y};
            const bool moved = app.panel.last_pointer != point;
            app.panel.last_pointer = point;
            if (!moved) return;
        }
        if (hide_focus_ring(app.panel)) frame = paint_panel_frame(app);
    });
    present_panel_frame(std::move(frame));
}
