#pragma once
// What the control window does with a press of the quick-add hotkey and with
// a mouse message of the notification icon, decided from what they meet.
#include <cstdint>
#include <optional>

#include "state/app_state.h"

// What a hotkey press meets while the state can be read: whether a grab
// still waits for its copied text (its editor not yet opened), and the
// editor's mode at the press.
struct HotkeySituation {
    bool grab_waiting = false;
    EditorMode editor = EditorMode::Closed;
};

enum class HotkeyAction {
    Ignore,        // a grab still waits for its text: the press does nothing
    CloseOnly,     // the quick-add editor was open: closing it (with saving) is all
    CloseAndGrab,  // an open editor is closed with saving, then a new grab starts
    GrabOnly,      // the state is lent out: nothing to close, the grab goes on
};

// nullopt: the state was unavailable at the press.
HotkeyAction hotkey_action(std::optional<HotkeySituation> situation);

enum class TrayAction { Nothing, BringPanelForward, OpenSettingsMenu };

// mouse_message: the icon's callback lParam, compared as a 32-bit value.
// separate_panel: the panel is neither pinned nor locked; nullopt when the
// state was unavailable.
TrayAction tray_action(std::uint32_t mouse_message, std::optional<bool> separate_panel);
