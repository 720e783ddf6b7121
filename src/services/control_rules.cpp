#include "services/control_rules.h"

namespace {
// The two mouse messages of the icon that do something, as the system numbers them.
constexpr std::uint32_t left_button_up = 0x0202;
constexpr std::uint32_t right_button_up = 0x0205;
}  // namespace

HotkeyAction hotkey_action(std::optional<HotkeySituation> situation) {
    if (!situation) return HotkeyAction::GrabOnly;
    if (situation->grab_waiting) return HotkeyAction::Ignore;
    if (situation->editor == EditorMode::QuickAdd) return HotkeyAction::CloseOnly;
    return HotkeyAction::CloseAndGrab;
}

TrayAction tray_action(std::uint32_t mouse_message, std::optional<bool> separate_panel) {
    if (mouse_message == right_button_up) return TrayAction::OpenSettingsMenu;
    if (mouse_message != left_button_up || !separate_panel) return TrayAction::Nothing;
    return *separate_panel ? TrayAction::BringPanelForward : TrayAction::OpenSettingsMenu;
}
