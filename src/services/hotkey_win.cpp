#include "services/hotkey_win.h"

#include <optional>

#include "services/hotkey_table.h"
#include "state/app_state.h"

void register_hotkey() noexcept {
    with_app([](AppState& app) {
        HWND control = static_cast<HWND>(app.control_window);
        // Nothing registered yet is no failure that matters.
        UnregisterHotKey(control, quick_add_hotkey_id);
        app.hotkey_in_effect =
            first_registered_hotkey(static_cast<std::uint32_t>(app.settings.hotkey), [&](const HotkeyKeys& keys) {
                return RegisterHotKey(control, quick_add_hotkey_id, keys.modifiers, keys.key) != FALSE;
            });
    });
}
