#include "services/copy_keystroke.h"

#include <gtest/gtest.h>

namespace {

namespace vk = virtual_key;

KeyInput down(std::uint16_t key, bool extended = false) { return {key, false, extended}; }
KeyInput up(std::uint16_t key, bool extended = false) { return {key, true, extended}; }

TEST(CopyKeystroke, CtrlInsertWithTheHotkeysOtherModifiersLetGo) {
    HeldKeys nothing;
    HeldKeys ctrl_shift;  // Ctrl + Shift + Space still held
    ctrl_shift.control = ctrl_shift.left_shift = true;
    HeldKeys ctrl_alt;  // Ctrl + Alt + Enter, with the right Alt
    ctrl_alt.control = ctrl_alt.right_alt = true;
    HeldKeys win_shift;
    win_shift.left_win = win_shift.right_shift = true;
    HeldKeys everything{true, true, true, true, true, true, true};
    HeldKeys win_alt;  // the default Win + Alt + N, still held
    win_alt.left_win = win_alt.left_alt = true;
    HeldKeys right_win;
    right_win.right_win = true;

    const struct {
        const char* name;
        HeldKeys held;
        std::vector<KeyInput> inputs;
    } cases[] = {
        {"nothing held: Ctrl pressed and let go around Insert",
         nothing,
         {down(vk::left_control), down(vk::insert, true), up(vk::insert, true), up(vk::left_control)}},
        {"a held Ctrl serves, Shift goes first",
         ctrl_shift,
         {up(vk::left_shift), down(vk::insert, true), up(vk::insert, true)}},
        {"right Alt is an extended key",
         ctrl_alt,
         {down(vk::mask), up(vk::mask), up(vk::right_alt, true), down(vk::insert, true), up(vk::insert, true)}},
        {"Win and Shift without Ctrl",
         win_shift,
         {down(vk::mask), up(vk::mask), down(vk::left_control), up(vk::right_shift), up(vk::left_win, true),
          down(vk::insert, true), up(vk::insert, true), up(vk::left_control)}},
        {"the default hotkey held: the mask key before Alt and Win go",
         win_alt,
         {down(vk::mask), up(vk::mask), down(vk::left_control), up(vk::left_alt), up(vk::left_win, true),
          down(vk::insert, true), up(vk::insert, true), up(vk::left_control)}},
        {"a Win key alone is masked too",
         right_win,
         {down(vk::mask), up(vk::mask), down(vk::left_control), up(vk::right_win, true), down(vk::insert, true),
          up(vk::insert, true), up(vk::left_control)}},
        {"every modifier, in order",
         everything,
         {down(vk::mask), up(vk::mask), up(vk::left_alt), up(vk::right_alt, true), up(vk::left_shift),
          up(vk::right_shift), up(vk::left_win, true), up(vk::right_win, true), down(vk::insert, true),
          up(vk::insert, true)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(copy_keystroke(c.held), c.inputs);
    }
}

}  // namespace
