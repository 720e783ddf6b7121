#pragma once
// Every change a user makes to the tasks or the day colours goes through
// record_change, so that it becomes one step of the history that Ctrl + Z
// and the header's "Undo" chip take back. Call these with AppState taken.
#include <utility>

#include "state/app_state.h"
#include "state/panel_effects.h"

// Runs change(app.store) as one step; true when it changed the store. The
// caller saves as after any change. A new step ends the "Undo" chip of an
// earlier one, which no longer undoes what it offered to.
// join: see TaskHistory::record.
template <class Change>
bool record_change(AppState& app, Change&& change, std::uint64_t join = 0) {
    const bool changed = app.history.record(app.store, std::forward<Change>(change), join);
    if (changed) {
        app.panel.undo_chip = false;
        app.merged_notice = false;
    }
    return changed;
}

// A delete or a drop that changed the store: the "Undo" chip comes on, and
// the step is saved and painted.
PanelEffects offering_undo(AppState& app);

// Takes back the last step (or does the last undone one again); the "Undo"
// chip ends. Asks for the full save and a repaint, or nothing when there was
// no step.
PanelEffects undo_change(AppState& app);
PanelEffects redo_change(AppState& app);

// Forgets the history, after the store was replaced as a whole (the data
// file loaded again).
void clear_history(AppState& app);
