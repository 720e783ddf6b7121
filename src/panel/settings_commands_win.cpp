/*
 * Carries out the chosen menu command. Most commands change the settings in one step that also
 * saves and repaints, then do their outside work, such as the badge, the tray icon or the window
 * title, once the state is given back. That order matters: the outside calls take the state
 * themselves or send messages to windows whose procedures may need it. Handles needed afterwards
 * are therefore copied out of the state during the step.
 */
#include "panel/settings_commands_win.h"

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "model/settings.h"
#include "panel/panel_window_win.h"
#include "panel/settings_commands.h"
#include "panel/settings_links_win.h"
#include "render/drawing_resources_win.h"
#include "render/paint_surface_win.h"
#include "services/editor_window_win.h"
#include "state/app_state.h"
#include "state/step_runner.h"
#include "text/ui_text.h"
#include "text/ui_text_win.h"

namespace {

// A change of the settings, saved and painted as one step.
template <class Change>
bool change_settings(Change&& change) {
    // The change runs while the state is held, so it may touch app but must not call anything that
    // takes the state again.
    return run_step(StepScope::of_program(), [&](AppState& app) {
        change(app);
        return save_and_repaint();
    });
}

void exit_program() {
    HWND control = nullptr;
    // Only the handle is fetched under the state: DestroyWindow runs the window's WM_DESTROY
    // handler before it returns.
    with_app([&](AppState& app) { control = static_cast<HWND>(app.control_window); });
    // Its WM_DESTROY closes the editor with saving and ends the message loop.
    if (control != nullptr) DestroyWindow(control);
}

void choose_layout(ListLayout layout) {
    change_settings([&](AppState& app) {
        apply_layout_choice(app.settings, layout, PointI{app.panel_rect.left, app.panel_rect.top});
        // Comes after apply_layout_choice, because the fitted rectangle is computed from the saved
        // position and size it has just set.
        app.panel_rect = panel_fitted_rect(app);
    });
    follow_with_lock_badge();
}

void choose_theme(Theme theme) {
    change_settings([&](AppState& app) { app.settings.theme = theme; });
    // Called after the step, when the new theme is already stored.
    apply_system_theme();
}

void choose_hotkey(Hotkey chosen) {
    const bool ran = run_step(StepScope::of_program(), [&](AppState& app) {
        app.settings.hotkey = chosen;
        return save_only();
    });
    // When the step did not run, no new choice was stored, so there is nothing to register or warn
    // about.
    if (!ran) return;
    // Registration settles which hotkey is in effect, possibly a fallback. The tooltip and the
    // comparison below both depend on that result, so they come after it.
    register_chosen_hotkey();
    refresh_tray_icon();
    const std::optional<Hotkey> in_effect =
        read_app([](AppState& app) { return static_cast<Hotkey>(app.hotkey_in_effect); });
    if (in_effect && hotkey_taken(chosen, *in_effect)) {
        show_warning(hotkey_taken_text(chosen, *in_effect, current_ui_text()));
    }
}

// A language's code, or none: the display language's, and none stored.
void choose_language(std::optional<std::string> code) {
    // Must come first: current_ui_text below then gives the new language's texts, and the fonts
    // are made for them.
    pick_language(code);
    // Fonts follow the language; when they cannot be made, the old ones stay.
    DrawingResourcesResult drawing = create_drawing_resources(current_ui_text());
    HWND panel = nullptr;
    change_settings([&](AppState& app) {
        app.settings.language = code;
        if (drawing.resources) {
            // The cached target belongs to the old factory.
            if (app.render_target) app.render_target->clear();
            // release hands the raw pointer over to the OwnedOpaque, whose deleter frees it from
            // then on; without release it would be deleted twice.
            app.drawing = OwnedOpaque<DrawingResources>(drawing.resources.release(),
                                                        [](DrawingResources* resources) { delete resources; });
        }
        app.panel.week_offset = 0;
        panel = static_cast<HWND>(app.panel_window);
    });
    // Setting the title sends WM_SETTEXT to the panel's window procedure, so it waits until the
    // state is free.
    if (panel != nullptr) SetWindowTextW(panel, to_wide(current_text(TextId::PanelTitle)).c_str());
    refresh_tray_icon();
}

}  // namespace

void run_settings_command(std::uint64_t id, bool starts_with_windows) noexcept {
    const std::optional<SettingsCommand> command = settings_command_for(id);
    if (!command) return;
    switch (command->kind) {
        case SettingsCommandKind::StartWithWindows:
            change_start_with_windows(starts_with_windows);
            return;
        case SettingsCommandKind::Pin:
            change_pin_or_lock(false);
            return;
        case SettingsCommandKind::Lock:
            change_pin_or_lock(true);
            return;
        case SettingsCommandKind::Exit:
            exit_program();
            return;
        case SettingsCommandKind::Opacity:
            change_settings([&](AppState& app) { app.settings.opacity = static_cast<std::int32_t>(command->value); });
            return;
        case SettingsCommandKind::Layout:
            choose_layout(static_cast<ListLayout>(command->value));
            return;
        case SettingsCommandKind::Theme:
            choose_theme(static_cast<Theme>(command->value));
            return;
        case SettingsCommandKind::Hotkey:
            choose_hotkey(static_cast<Hotkey>(command->value));
            return;
        case SettingsCommandKind::Language:
            // The index only selects the record; what gets stored is that record's language code.
            choose_language(std::string(ui_text_record(command->value).text(TextId::LanguageCode)));
            return;
        case SettingsCommandKind::LanguageOfWindows:
            choose_language(std::nullopt);
            return;
    }
}
