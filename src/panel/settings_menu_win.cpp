/*
 * Collects what the menu has to show, displays it and passes the chosen id on to
 * run_settings_command. The state is held only while the items are built: the menu and the command
 * both run after read_app has returned. The start-up state read at the beginning is also given to
 * the command, so the toggle goes by what the user saw.
 */
#include "panel/settings_menu_win.h"

#include "menu/menu_contents.h"
#include "menu/popup_menu_win.h"
#include "panel/settings_commands_win.h"
#include "panel/settings_links_win.h"
#include "services/editor_window_win.h"
#include "state/app_state.h"
#include "text/ui_text.h"

void open_settings_menu(std::optional<PointI> anchor) noexcept {
    close_editor(true);
    // Read before the state is taken: the packaged case waits for the system.
    const bool starts_with_windows = read_start_with_windows();
    const std::optional<MenuItems> items = read_app([&](AppState& app) {
        SettingsMenuState state;
        state.starts_with_windows = starts_with_windows;
        state.opacity = app.settings.opacity;
        state.language = current_language();
        state.language_chosen = app.settings.language.has_value();
        // The hotkey really registered, which may be a fallback and differ from the one in the
        // settings.
        state.hotkey_in_effect = static_cast<Hotkey>(app.hotkey_in_effect);
        state.layout = app.settings.layout;
        state.theme = app.settings.theme;
        state.pinned = app.settings.pinned;
        state.locked = app.settings.locked;
        return build_settings_menu(state, current_ui_text());
    });
    // Without the state there are no items, and no menu is shown.
    if (!items) return;
    // A dismissed menu answers 0, which is no command.
    run_settings_command(show_popup_menu(*items, anchor), starts_with_windows);
}
