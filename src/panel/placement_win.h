#pragma once
// Where the panel is and which kind of window it is: the system's idea of
// its normal rectangle, maximizing and restoring, fitting it into the work
// area again, the collapsed view, and pinning and locking it to the desktop.
// Every operation here takes AppState itself: call it with the state given back.
#include <windows.h>

#include <optional>

#include "model/geometry.h"
#include "model/settings.h"

// The window's normal rectangle in screen pixels (the placement keeps it in
// work-area coordinates); nothing when the placement cannot be read.
std::optional<RectI> normal_rect(HWND window, RectI window_rect) noexcept;

// Makes the system's normal rectangle of a separate-window panel equal to its
// window rectangle, since the panel sizes itself through its paints and the
// system would otherwise restore it to an old place.
void sync_placement(HWND window) noexcept;

// The maximize button and a double click on empty header space: a maximized
// panel is restored; a panel that fills the work area (or has a back
// rectangle) goes to its restore rectangle; any other is maximized.
void maximize_or_restore(HWND window) noexcept;

// Takes the panel window's DPI again and fits the panel into its work area
// (after a display or work-area change, or a new layout); the open editor is
// closed with saving, and the lock badge follows.
void refit_panel() noexcept;

// Shows the collapsed view given: the panel keeps its left and top and takes
// its fitted size; saved and repainted.
void set_view(ViewMode view) noexcept;

// Stores both flags, saves and repaints, and asks the control window (with
// WM_PANEL_MODE) to rebuild the panel when it changes between a separate
// window and a desktop window, or else to move the lock badge.
void set_pin_and_lock(bool pinned, bool locked) noexcept;

// Turns pinning (or locking, when lock) over and keeps the other flag.
void toggle_pin_or_lock(bool lock) noexcept;

// Puts the lock badge over the lock button of a locked panel (and makes the
// panel let clicks through), or removes it.
void update_lock_badge() noexcept;
