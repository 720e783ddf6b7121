#include "state/task_changes.h"

namespace {

// The rows move under the pointer, so the hovered row goes with the chip.
PanelEffects after_step(AppState& app, bool moved) {
    app.panel.undo_chip = false;
    if (!moved) return {};
    app.panel.hover.row.reset();
    return save_and_repaint();
}

}  // namespace

PanelEffects offering_undo(AppState& app) {
    app.panel.undo_chip = true;
    PanelEffects effects = save_and_repaint();
    effects.offer_undo = true;
    return effects;
}

PanelEffects undo_change(AppState& app) { return after_step(app, app.history.undo(app.store)); }

PanelEffects redo_change(AppState& app) { return after_step(app, app.history.redo(app.store)); }

void clear_history(AppState& app) {
    app.history.clear();
    app.panel.undo_chip = false;
}
