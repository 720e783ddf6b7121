#pragma once
// The keystroke that makes the foreground program copy its selection:
// Ctrl + Insert, with the hotkey's own Alt, Shift and Win keys let go first.
#include <cstdint>
#include <vector>

// Virtual-key codes as the system numbers them.
namespace virtual_key {
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t left_win = 0x5B;
inline constexpr std::uint16_t right_win = 0x5C;
inline constexpr std::uint16_t left_shift = 0xA0;
inline constexpr std::uint16_t right_shift = 0xA1;
inline constexpr std::uint16_t left_control = 0xA2;
inline constexpr std::uint16_t left_alt = 0xA4;
inline constexpr std::uint16_t right_alt = 0xA5;
// Unassigned: no program gives it a meaning, so its press only tells the
// foreground program that Alt or Win was not pressed on its own.
inline constexpr std::uint16_t mask = 0xE8;
}  // namespace virtual_key

// The keys held down when the keystroke is built.
struct HeldKeys {
    bool control = false;  // either Ctrl
    bool left_alt = false, right_alt = false;
    bool left_shift = false, right_shift = false;
    bool left_win = false, right_win = false;
};

struct KeyInput {
    std::uint16_t key = 0;
    bool key_up = false;
    bool extended = false;
    bool operator==(const KeyInput&) const = default;
};

// An Alt or Win key that is let go goes after a press and release of the
// unassigned mask key: a lone Alt press and release would open the foreground
// program's menu bar, which would then swallow Ctrl + Insert, and a lone Win
// press and release would open the shell's start menu.
// A Ctrl the user holds serves as the keystroke's Ctrl and is neither pressed
// nor let go; the released Alt, Shift and Win keys are not pressed again.
std::vector<KeyInput> copy_keystroke(const HeldKeys& held);
