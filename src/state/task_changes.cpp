#include "state/task_changes.h"

#include "state/save_all.h"

namespace {

// The rows move under the pointer, so the hovered row goes with the chip.
bool after_step(AppState& app, FileSystem& files, bool moved) {
    app.panel.undo_chip = false;
    if (!moved) return false;
    app.panel.hover.row.reset();
    save_all(app, files);
    repaint_after_change(app);
    return true;
}

}  // namespace

bool undo_change(AppState& app, FileSystem& files) { return after_step(app, files, app.history.undo(app.store)); }

bool redo_change(AppState& app, FileSystem& files) { return after_step(app, files, app.history.redo(app.store)); }

void clear_history(AppState& app) {
    app.history.clear();
    app.panel.undo_chip = false;
}
