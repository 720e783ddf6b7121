#pragma once
// The panel's pointer on the system's side: the mouse messages of the panel
// window turned into the decisions of panel_gestures.h, the pointer captured
// while a gesture runs, the window moved by its header, the wheel, the
// right button's menus, and "Copy prompt" with its "Copied" feedback.
// Every change is saved at once.
//
// Every function takes AppState itself: call them with the state given back.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "dates/civil_date.h"
#include "model/geometry.h"
#include "panel/panel_gestures.h"
#include "panel/panel_window_win.h"

// What a step asked for, with the state taken: the save, the "Undo" chip's
// timer, and the paint whose frame the caller presents once it has given
// the state back.
std::optional<PanelFrame> finish_panel_step(AppState& app, const PanelEffects& effects) noexcept;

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

// The task menu and the day menu, and what their choice does; at the
// position in screen pixels, or at the pointer.
void show_task_menu(std::int32_t task_id, std::optional<PointI> position) noexcept;
void show_day_menu(DayNumber day, std::optional<PointI> position) noexcept;

// WM_MOUSEWHEEL: one row of the area under the pointer.
void on_panel_wheel(HWND window, WPARAM wparam, LPARAM lparam) noexcept;

// Puts the task's prompt on the clipboard and shows "Copied" on its row for
// 1.3 s; nothing when the task is gone or the clipboard stays busy.
void copy_task_prompt(std::int32_t task_id) noexcept;

// The control window's expiry of TIMER_COPIED: the feedback goes.
void on_copied_timer(HWND control_window) noexcept;

// The control window's expiry of TIMER_UNDO_CHIP: the "Undo" chip goes.
void on_undo_chip_timer(HWND control_window) noexcept;
