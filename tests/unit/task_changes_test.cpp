/*
 * Checks undo and redo on a bare AppState, without a window side or a file system. Changes go in
 * through record_change, and the outcome is read from the returned PanelEffects and from the
 * store, history and panel fields.
 */
#include "state/task_changes.h"

#include <gtest/gtest.h>

namespace {

struct Changes : ::testing::Test {
    AppState app;
    Changes() { app.data_path = "Tavolin-data.txt"; }
    std::int32_t add(const char* text) {
        std::int32_t id = 0;
        record_change(app,
                      [&](TaskStore& store) { id = *store.add_task(AreaKey::undated(), end_of_list, text, false, 0); });
        return id;
    }
};

TEST_F(Changes, UndoAndRedoAskForTheSaveAndTheRepaintAndEndTheChip) {
    const std::int32_t id = add("Pay rent");
    app.panel.undo_chip = true;
    app.panel.hover.row = id;
    EXPECT_EQ(undo_change(app), save_and_repaint());
    EXPECT_TRUE(app.store.tasks_of_area(AreaKey::undated()).empty());
    EXPECT_FALSE(app.panel.undo_chip);
    // The hovered row was the task that the undo has just removed.
    EXPECT_FALSE(app.panel.hover.row);
    EXPECT_EQ(redo_change(app), save_and_repaint());
    // Found by the old id: redo brings the task back under the id it had.
    EXPECT_EQ(app.store.find_task(id)->text, "Pay rent");
}

TEST_F(Changes, NothingToUndoAsksForNothing) {
    app.panel.undo_chip = true;
    EXPECT_EQ(undo_change(app), PanelEffects{});
    EXPECT_EQ(redo_change(app), PanelEffects{});
    EXPECT_FALSE(app.panel.undo_chip);
}

TEST_F(Changes, ANewStepEndsTheChipAndClearingForgetsEveryStep) {
    add("A");
    app.panel.undo_chip = true;
    // A change that changes nothing is no step and leaves the chip.
    record_change(app, [](TaskStore& store) { store.remove_task(999); });
    EXPECT_TRUE(app.panel.undo_chip);
    add("B");
    EXPECT_FALSE(app.panel.undo_chip);
    // Leaves A to undo and B to redo, so clearing has something to forget in both directions.
    undo_change(app);
    app.panel.undo_chip = true;
    clear_history(app);
    EXPECT_FALSE(app.panel.undo_chip);
    EXPECT_FALSE(app.history.can_undo());
    EXPECT_FALSE(app.history.can_redo());
    EXPECT_EQ(app.store.tasks_of_area(AreaKey::undated()).size(), 1u);
}

}  // namespace
