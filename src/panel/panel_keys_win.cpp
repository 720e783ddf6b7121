/*
 * Turns key and pointer messages of the panel window into steps on AppState. A key message is
 * first mapped to a PanelKey; inside the step apply_panel_key decides what it does, and the step's
 * returned effects are carried out afterwards. Pointer use runs a step of its own that hides the
 * focus ring.
 */
#include "panel/panel_keys_win.h"

#include <optional>
#include <utility>

#include "panel/panel_keys.h"
#include "panel/panel_step_win.h"
#include "panel/panel_window_win.h"

namespace {

RectI work_area_of(RectI rect) { return monitor_of(rect).work_area; }

std::optional<PanelKey> panel_key(UINT message, WPARAM key) {
    if (message == WM_SYSKEYDOWN) {
        // Shift + F10 asks for the context menu as the menu key does.
        if (key == VK_F10 && GetKeyState(VK_SHIFT) < 0) return PanelKey::Menu;
        // Other system keys, such as Alt + F4, stay unmapped and so reach DefWindowProcW.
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
        case VK_TAB:
            return GetKeyState(VK_SHIFT) < 0 ? PanelKey::BackTab : PanelKey::Tab;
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

}  // namespace

void take_keys_back_after_menu(HWND window) noexcept {
    bool editor_open = false;
    with_app([&](AppState& app) { editor_open = app.editor.is_open(); });
    if (editor_open || !IsWindow(window)) return;
    HWND foreground = GetForegroundWindow();
    DWORD owner = 0;
    if (foreground != nullptr) GetWindowThreadProcessId(foreground, &owner);
    // Without a foreground window owner stays 0 and cannot match this process, hence the separate
    // null test.
    if (foreground == nullptr || owner == GetCurrentProcessId()) SetForegroundWindow(window);
}

bool on_panel_navigation_key(HWND window, UINT message, WPARAM wparam) noexcept {
    const std::optional<PanelKey> key = panel_key(message, wparam);
    if (!key) return false;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Stays false when the step does not run, as for a window that is no longer the current panel;
    // the key then goes on to DefWindowProcW.
    bool handled = false;
    run_panel_step(window, [&](AppState& app) {
        KeyOutcome outcome = apply_panel_key(app, *key, ctrl, work_area_of);
        handled = outcome.handled;
        // Set even for a key that was not handled. The scrolling starts after this step's frame is
        // presented, in further steps.
        outcome.effects.focus_into_view = true;
        return outcome.effects;
    });
    return handled;
}

void on_panel_pointer_use(HWND window, std::optional<POINT> at) noexcept {
    run_panel_step(window, [&](AppState& app) {
        if (at) {
            const PointI point{at->x, at->y};
            // With last_pointer at (120, 40), a second move message at (120, 40) keeps the ring;
            // one at (121, 40) goes on to hide it.
            const bool moved = app.panel.last_pointer != point;
            app.panel.last_pointer = point;
            if (!moved) return PanelEffects{};
        }
        return hide_focus_ring(app.panel) ? repaint_only() : PanelEffects{};
    });
}
