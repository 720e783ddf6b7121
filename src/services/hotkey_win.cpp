#include "services/hotkey_win.h"

#include <optional>

#include "services/hotkey_table.h"
#include "state/app_state.h"

namespace {
// The entry this file registered last (0: none), kept here as well as in the
// state so that a press is told from a made-up message even while the state
// is lent out. Touched on the user-interface thread only.
std::uint32_t registered_entry = 0;
}  // namespace

void register_hotkey() noexcept {
    with_app([](AppState& app) {
        HWND control = static_cast<HWND>(app.control_window);
        // Nothing registered yet is no failure that matters.
        UnregisterHotKey(control, static_cast<int>(quick_add_hotkey_id));
        app.hotkey_in_effect =
            first_registered_hotkey(static_cast<std::uint32_t>(app.settings.hotkey), [&](const HotkeyKeys& keys) {
                return RegisterHotKey(control, static_cast<int>(quick_add_hotkey_id), keys.modifiers, keys.key) !=
                       FALSE;
            });
        registered_entry = app.hotkey_in_effect;
    });
}

bool is_hotkey_press(WPARAM wparam, LPARAM lparam) noexcept {
    const auto value = static_cast<std::uint32_t>(lparam);
    return is_quick_add_press(registered_entry, static_cast<std::uint64_t>(wparam), value & 0xFFFF, value >> 16);
}
