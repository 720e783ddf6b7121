#include "state/task_changes.h"

#include <gtest/gtest.h>

#include "memory_file_system.h"
#include "model/data_file.h"

namespace {

struct Changes : ::testing::Test {
    AppState app;
    MemoryFileSystem files;
    Changes() { app.data_path = "Tavolin-data.txt"; }
    std::int32_t add(const char* text) {
        std::int32_t id = 0;
        record_change(app,
                      [&](TaskStore& store) { id = *store.add_task(AreaKey::undated(), end_of_list, text, false, 0); });
        return id;
    }
};

TEST_F(Changes, UndoAndRedoSaveTheStoreAsItStandsAndEndTheChip) {
    const std::int32_t id = add("Pay rent");
    app.panel.undo_chip = true;
    app.panel.hover.row = id;
    ASSERT_TRUE(undo_change(app, files));
    EXPECT_TRUE(app.store.tasks_of_area(AreaKey::undated()).empty());
    EXPECT_FALSE(app.panel.undo_chip);
    EXPECT_FALSE(app.panel.hover.row);
    EXPECT_TRUE(app.panel_repaint_due);
    EXPECT_EQ(files.files.at(app.data_path), write_data_text(app.settings, app.store));
    ASSERT_TRUE(redo_change(app, files));
    EXPECT_EQ(app.store.find_task(id)->text, "Pay rent");
    EXPECT_EQ(files.files.at(app.data_path), write_data_text(app.settings, app.store));
}

TEST_F(Changes, NothingToUndoWritesNothing) {
    app.panel.undo_chip = true;
    EXPECT_FALSE(undo_change(app, files));
    EXPECT_FALSE(redo_change(app, files));
    EXPECT_TRUE(files.calls.empty());
    EXPECT_FALSE(app.panel_repaint_due);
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
    undo_change(app, files);
    app.panel.undo_chip = true;
    clear_history(app);
    EXPECT_FALSE(app.panel.undo_chip);
    EXPECT_FALSE(app.history.can_undo());
    EXPECT_FALSE(app.history.can_redo());
    EXPECT_EQ(app.store.tasks_of_area(AreaKey::undated()).size(), 1u);
}

}  // namespace
