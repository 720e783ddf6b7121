#pragma once
// The window actions that a step of the panel asks for, done by the step
// runner once the state is given back: the window commands of the header's
// buttons, "Copy prompt" with its "Copied" feedback, and the task, day and
// settings menus with what their choice does. Each takes AppState itself.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "dates/civil_date.h"
#include "model/geometry.h"
#include "state/panel_effects.h"

// Minimizing, maximizing or restoring, the header's move, pinning and locking.
// at: the pointer at the press, screen pixels.
void do_window_command(HWND panel, WindowCommand command, PointI at) noexcept;

// Puts the task's prompt on the clipboard and shows "Copied" on its row for
// 1.3 s; nothing when the task is gone or the clipboard stays busy.
void copy_task_prompt(std::int32_t task_id) noexcept;

// Opens the menu and does what its choice asks for; a panel that had the
// keyboard before gets it back afterwards.
void open_menu(const MenuOpening& menu, HWND panel) noexcept;

// The control window's expiry of TIMER_COPIED: the feedback goes.
void on_copied_timer() noexcept;

// The control window's expiry of TIMER_UNDO_CHIP: the "Undo" chip goes.
void on_undo_chip_timer() noexcept;
