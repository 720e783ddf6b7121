/*
 * Checks what save_all leaves on an in-memory file system and in the state: the data file, its
 * backup, the stamp and the save_failed flag. No queue is set, so the save is finished when the
 * call returns and can be checked straight after. MemoryFileSystem logs its calls and fails those
 * named in failing.
 */
#include "state/save_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "memory_file_system.h"
#include "model/data_file.h"
#include "model/data_file_watch.h"

namespace {

TEST(SaveAll, WritesTheStateAndKeepsTheOutcomeAsTheFlag) {
    AppState app;
    app.data_path = "data/Tavolin-data.txt";
    app.settings.size = {800, 500};
    app.store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    MemoryFileSystem files;
    app.files = &files;

    files.failing.insert("create data/Tavolin-data.txt.0.tmp");
    save_all(app);
    EXPECT_TRUE(app.save_failed);
    // count does not add an entry for a missing name, as the subscript operator would.
    EXPECT_EQ(files.files.count(app.data_path), 0u);

    // The next save that succeeds clears the flag.
    files.failing.clear();
    save_all(app);
    EXPECT_FALSE(app.save_failed);
    ASSERT_EQ(files.files.count(app.data_path), 1u);
    EXPECT_EQ(files.files[app.data_path], write_data_text(app.settings, app.store));
}

// A save whose text is what the data file holds writes nothing, so the backup
// keeps the version before it; a change is written as always.
TEST(SaveAll, ASaveThatChangesNothingWritesNothing) {
    struct Case {
        const char* name;
        bool change;  // a task is added between the two saves
    };
    for (const Case& c : {Case{"nothing changed", false}, Case{"a task added", true}}) {
        SCOPED_TRACE(c.name);
        AppState app;
        app.data_path = "data/Tavolin-data.txt";
        app.data_file_stamp = no_data_file;
        MemoryFileSystem files;
        app.files = &files;
        app.store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
        save_all(app);
        const std::string first = write_data_text(app.settings, app.store);
        // A second save is needed to get a backup: the first finds no file to keep, the second
        // leaves the first text in the .bak file.
        app.store.add_task(AreaKey::undated(), end_of_list, "Call Ana", false, 0);
        save_all(app);
        const std::string second = write_data_text(app.settings, app.store);
        ASSERT_EQ(files.files.at(app.data_path + ".bak"), first);

        if (c.change) app.store.add_task(AreaKey::undated(), end_of_list, "Pay rent", false, 0);
        // With the log emptied, only the third save's calls are searched below for the temporary
        // file.
        files.calls.clear();
        save_all(app);
        EXPECT_FALSE(app.save_failed);
        const bool created = std::find(files.calls.begin(), files.calls.end(), "create data/Tavolin-data.txt.0.tmp") !=
                             files.calls.end();
        EXPECT_EQ(created, c.change);
        EXPECT_EQ(files.files.at(app.data_path), write_data_text(app.settings, app.store));
        // A needless rewrite would put second here in place of first, and the version before the
        // last change would be gone.
        EXPECT_EQ(files.files.at(app.data_path + ".bak"), c.change ? second : first);
        EXPECT_EQ(app.data_file_stamp, stamp_of_bytes(files.files.at(app.data_path)));
    }
}

TEST(SaveAll, WithoutAFileSystemNothingCountsAsSaved) {
    AppState app;
    app.data_path = "Tavolin-data.txt";
    save_all(app);
    EXPECT_TRUE(app.save_failed);
}

}  // namespace
