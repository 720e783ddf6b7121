#include "state/save_all.h"

#include <gtest/gtest.h>

#include "memory_file_system.h"
#include "model/data_file.h"

namespace {

TEST(SaveAll, WritesTheStateAndKeepsTheOutcomeAsTheFlag) {
    AppState app;
    app.data_path = "data/Tavolin-data.txt";
    app.settings.size = {800, 500};
    app.store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    MemoryFileSystem files;
    app.files = &files;

    files.failing.insert("create data/Tavolin-data.txt.tmp");
    save_all(app);
    EXPECT_TRUE(app.save_failed);
    EXPECT_EQ(files.files.count(app.data_path), 0u);

    // The next save that succeeds clears the flag.
    files.failing.clear();
    save_all(app);
    EXPECT_FALSE(app.save_failed);
    ASSERT_EQ(files.files.count(app.data_path), 1u);
    EXPECT_EQ(files.files[app.data_path], write_data_text(app.settings, app.store));
}

TEST(SaveAll, WithoutAFileSystemNothingCountsAsSaved) {
    AppState app;
    app.data_path = "Tavolin-data.txt";
    save_all(app);
    EXPECT_TRUE(app.save_failed);
}

}  // namespace
