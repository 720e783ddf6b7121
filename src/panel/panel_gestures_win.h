#pragma once
// The panel's pointer on the system's side: the mouse messages of the panel
// window turned into the decisions of panel_gestures.h and run as steps
// (panel_step_win.h): the pointer captured while a gesture runs, the wheel,
// the right button's menus, undo and redo from the keyboard.
//
// Every function takes AppState itself: call them with the state given back.
#include <windows.h>

// WM_LBUTTONDOWN, and WM_LBUTTONDBLCLK when it is an ordinary press.
void on_panel_press(HWND window, LPARAM lparam) noexcept;

// WM_MOUSEMOVE: true when a gesture runs and took the move; otherwise the
// hover follows the pointer.
bool on_panel_gesture_move(HWND window, LPARAM lparam) noexcept;

// WM_LBUTTONUP: the last move, the end of the gesture, the pointer released.
void on_panel_button_up(HWND window, LPARAM lparam) noexcept;

// WM_CAPTURECHANGED: a gesture whose pointer was taken away ends without a drop.
void on_panel_capture_changed(HWND window) noexcept;

// WM_KEYDOWN: Escape cancels a task drag; Ctrl + Z undoes the last change of
// the tasks, Ctrl + Y and Ctrl + Shift + Z redo. True when the key was used.
bool on_panel_key_down(HWND window, WPARAM key) noexcept;

// WM_RBUTTONUP: the task menu over a task, the day menu over a day, the
// settings menu in the header band.
void on_panel_right_button_up(HWND window, LPARAM lparam) noexcept;

// WM_MOUSEWHEEL: the area under the pointer scrolls by the system's wheel-scroll lines.
void on_panel_wheel(HWND window, WPARAM wparam, LPARAM lparam) noexcept;
