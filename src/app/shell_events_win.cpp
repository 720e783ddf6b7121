#include "app/shell_events_win.h"

#include <shellapi.h>

#include <cstdint>
#include <optional>

#include "panel/panel_window_win.h"
#include "services/control_rules.h"
#include "services/tray_icon_win.h"
#include "state/app_state.h"
#include "state/step_runner.h"

UINT taskbar_created_message() noexcept {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

namespace {

bool separate_panel(const AppState& app) { return !app.settings.pinned && !app.settings.locked; }

// A pinned or locked panel lives on the desktop and never comes forward.
PanelEffects bringing_forward(const AppState& app) {
    PanelEffects effects;
    if (separate_panel(app) && app.panel_window != nullptr) effects.command = WindowCommand::BringForward;
    return effects;
}

}  // namespace

void bring_panel_forward() noexcept { run_step(StepScope::of_program(), bringing_forward); }

void on_tray_callback(LPARAM mouse_message) noexcept {
    // While the state is lent out (a menu or a move loop runs), a click of the icon does nothing.
    run_step(StepScope::of_program(), [&](AppState& app) {
        PanelEffects effects;
        switch (tray_action(static_cast<std::uint32_t>(mouse_message), separate_panel(app))) {
            case TrayAction::BringPanelForward:
                effects = bringing_forward(app);
                break;
            case TrayAction::OpenSettingsMenu:
                effects.menu = MenuOpening{};
                break;
            case TrayAction::Nothing:
                break;
        }
        return effects;
    });
}

void on_taskbar_created() noexcept {
    update_tray_icon(TrayOccasion::TaskbarCreated);
    create_panel();
}
