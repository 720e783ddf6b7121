#include "app/shell_events_win.h"

#include <shellapi.h>

#include <cstdint>
#include <optional>

#include "panel/panel_window_win.h"
#include "panel/settings_menu_win.h"
#include "services/control_rules.h"
#include "services/tray_icon_win.h"
#include "state/app_state.h"

UINT taskbar_created_message() noexcept {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void bring_panel_forward() noexcept {
    const HWND panel = read_app([](AppState& app) -> HWND {
                           if (app.settings.pinned || app.settings.locked) return nullptr;
                           return static_cast<HWND>(app.panel_window);
                       }).value_or(nullptr);
    if (panel == nullptr) return;
    if (IsIconic(panel)) ShowWindow(panel, SW_RESTORE);
    SetForegroundWindow(panel);
}

void on_tray_callback(LPARAM mouse_message) noexcept {
    const std::optional<bool> separate =
        read_app([](AppState& app) { return !app.settings.pinned && !app.settings.locked; });
    switch (tray_action(static_cast<std::uint32_t>(mouse_message), separate)) {
        case TrayAction::BringPanelForward:
            bring_panel_forward();
            break;
        case TrayAction::OpenSettingsMenu:
            open_settings_menu(std::nullopt);
            break;
        case TrayAction::Nothing:
            break;
    }
}

void on_taskbar_created() noexcept {
    update_tray_icon(TrayOccasion::TaskbarCreated);
    create_panel();
}
