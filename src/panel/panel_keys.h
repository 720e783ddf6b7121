#pragma once
// What the panel does with the keyboard: the arrows move the focus ring,
// Enter edits, Space ticks, Delete deletes, Ctrl with an arrow moves the
// focused task, the menu key opens its menu, Page Up and Page Down page the
// calendar and Home goes back to today. Decided and applied to AppState
// without any system call, as the pointer's gestures are.
#include <cstdint>
#include <optional>

#include "panel/key_navigation.h"
#include "panel/panel_gestures.h"
#include "state/app_state.h"

enum class PanelKey { Up, Down, Left, Right, Enter, Space, Delete, Menu, PageUp, PageDown, Home };

struct KeyOutcome {
    bool handled = false;  // the key is the panel's; otherwise it goes to the default processing
    PanelEffects effects;
    std::optional<EditorOpening> editor;
    std::optional<PanelFocus> menu;  // open this task's or day's menu at the ring
    bool operator==(const KeyOutcome&) const = default;
};

// The store change a key asks for, done by the caller (through the history
// when there is one), so that keys and pointer gestures change the tasks the
// same way. Returns whether the store changed.
struct KeyStoreChange {
    enum class Kind { ToggleDone, Remove, Drop };
    Kind kind = Kind::ToggleDone;
    std::int32_t task_id = 0;
    DropTarget target;  // Drop
};
using ApplyStoreChange = bool (*)(AppState& app, const KeyStoreChange& change);

// The plain store operations, without a history.
bool apply_store_change_directly(AppState& app, const KeyStoreChange& change);

// Handles a key press on the panel (ctrl: Ctrl is held). A locked panel or
// a running gesture takes no keys. While the ring is hidden, a key that acts
// on the focus only shows the ring where the focus is.
KeyOutcome apply_panel_key(AppState& app, PanelKey key, bool ctrl, ApplyStoreChange change);

// After a paint: the first shown row that brings the focused task into view
// is stored; true when it changed (the panel must be painted again).
bool scroll_focus_into_view(AppState& app);

// The pointer has been used: the ring hides; true when it was showing.
bool hide_focus_ring(PanelState& panel);
