#include "services/control_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(HotkeyAction, FollowsTheGrabAndTheEditorItMeets) {
    const struct {
        const char* name;
        std::optional<HotkeySituation> situation;
        HotkeyAction action;
    } cases[] = {
        {"state lent out", std::nullopt, HotkeyAction::GrabOnly},
        {"nothing open", HotkeySituation{false, EditorMode::Closed}, HotkeyAction::CloseAndGrab},
        {"grab waits for its text", HotkeySituation{true, EditorMode::Closed}, HotkeyAction::Ignore},
        {"grab waits, an old editor open", HotkeySituation{true, EditorMode::EditText}, HotkeyAction::Ignore},
        {"quick-add editor open", HotkeySituation{false, EditorMode::QuickAdd}, HotkeyAction::CloseOnly},
        {"editing a task's text", HotkeySituation{false, EditorMode::EditText}, HotkeyAction::CloseAndGrab},
        {"editing a prompt", HotkeySituation{false, EditorMode::EditPrompt}, HotkeyAction::CloseAndGrab},
        {"adding a new task", HotkeySituation{false, EditorMode::NewTask}, HotkeyAction::CloseAndGrab},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hotkey_action(c.situation), c.action);
    }
}

TEST(TrayAction, LeftClickDependsOnTheKindOfPanelAndRightClickOpensTheMenu) {
    constexpr std::uint32_t mouse_move = 0x0200, left_down = 0x0201, left_up = 0x0202, left_double = 0x0203,
                            right_down = 0x0204, right_up = 0x0205;
    const struct {
        std::uint32_t message;
        std::optional<bool> separate;
        TrayAction action;
    } cases[] = {
        {left_up, true, TrayAction::BringPanelForward},  {left_up, false, TrayAction::OpenSettingsMenu},
        {left_up, std::nullopt, TrayAction::Nothing},    {right_up, true, TrayAction::OpenSettingsMenu},
        {right_up, false, TrayAction::OpenSettingsMenu}, {left_down, true, TrayAction::Nothing},
        {right_down, false, TrayAction::Nothing},        {left_double, true, TrayAction::Nothing},
        {mouse_move, true, TrayAction::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.message << " separate " << c.separate.value_or(-1));
        EXPECT_EQ(tray_action(c.message, c.separate), c.action);
    }
}

}  // namespace
