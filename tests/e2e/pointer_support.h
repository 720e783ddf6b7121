#pragma once
// The pointer and the keyboard as a user drives them, through SendInput on
// the primary screen (screen pixels).
#include <windows.h>

#include <chrono>
#include <string_view>
#include <vector>

#include "services/hotkey_table.h"

namespace e2e {

// One absolute move.
void move_pointer(int x, int y);
// The left button pressed or released at a place (the position goes with the
// event, since while a program holds the pointer the system may not have
// caught up with the last move).
void left_down(int x, int y);
void left_up(int x, int y);
void right_down(int x, int y);
void right_up(int x, int y);
// A click as a user gives it: the pointer moved there, a pause of `hover`
// for the program to see it there, the button held for `held` and released.
void left_click(POINT p, std::chrono::milliseconds held = std::chrono::milliseconds(60),
                std::chrono::milliseconds hover = std::chrono::milliseconds(150));
void right_click(POINT p, std::chrono::milliseconds held = std::chrono::milliseconds(60));
// A press, a move in steps of a few pixels, a pause, and a release.
void drag(POINT from, POINT to);
// One wheel notch: negative towards the user (down the list).
void wheel(int x, int y, int delta);
// One key pressed and released.
void press_key(WORD key);
// The keys pressed in order and released in the reverse order in one go, as
// a combination is typed (plain virtual keys, no scan codes).
void press_together(const std::vector<WORD>& keys);
// The keys of a hotkey's combination as a user holds them, the modifiers
// first: the left-hand Ctrl, Alt and Shift, or the generic ones as a plain
// virtual-key list gives them. The Windows key is always the left one.
enum class ModifierKeys { Left, Generic };
std::vector<WORD> combination_keys(const HotkeyKeys& keys, ModifierKeys modifiers);
// Each character as typed: its own key press, whatever the keyboard layout.
void type_text(std::wstring_view text);
// The window's rectangle on the screen (empty when it cannot be had).
RECT rect_of(HWND window);
// A point of the window in DIP, in screen pixels, the window drawn at the
// scale (its DPI / 96).
POINT window_point(HWND window, float x, float y, float scale = 1);

}  // namespace e2e
