#pragma once
// What the panel does with the keyboard: the arrows move the focus ring,
// Tab and Shift + Tab take it between the header's buttons, the list and
// the calendar, Enter edits, Space ticks, Delete deletes, Ctrl with an arrow
// moves the focused task, the menu key opens its menu, Page Up and Page Down
// page the calendar and Home goes back to today. On a header button, Enter
// and Space press it and the menu key opens the settings menu. Decided and
// applied to AppState without any system call, as the pointer's gestures are.
#include <cstdint>
#include <optional>

#include "panel/key_navigation.h"
#include "panel/panel_gestures.h"
#include "state/app_state.h"
#include "state/panel_effects.h"

enum class PanelKey { Up, Down, Left, Right, Tab, BackTab, Enter, Space, Delete, Menu, PageUp, PageDown, Home };

struct KeyOutcome {
    bool handled = false;  // the key is the panel's; otherwise it goes to the default processing
    // Enter asks for the editor, the menu key for the task's or day's menu at the ring.
    PanelEffects effects;
    bool operator==(const KeyOutcome&) const = default;
};

// Handles a key press on the panel (ctrl: Ctrl is held). A locked panel or
// a running gesture takes no keys. While the ring is hidden, a key that acts
// on the focus only shows the ring where the focus is. Ticking, deleting and
// moving a task are steps of the history, as they are with the pointer; a
// delete or a move offers the "Undo" chip. A header button is pressed as a
// click at its middle presses it (work_area_of for the view it may change).
KeyOutcome apply_panel_key(AppState& app, PanelKey key, bool ctrl, const WorkAreaOf& work_area_of);

// What a click at the middle of a region of the last paint does, when the
// press there meets that region; nothing otherwise. The open editor keeps
// what it holds first, as with a click.
PanelEffects press_region_middle(AppState& app, const HitRegion& region, const WorkAreaOf& work_area_of);

// After a paint: the first shown row that brings the focused task into view
// is stored; true when it changed (the panel must be painted again).
bool scroll_focus_into_view(AppState& app);

// The pointer has been used: the ring hides; true when it was showing.
bool hide_focus_ring(PanelState& panel);
