// Another program's version of the data file meets changes of ours that it
// lacks: ours is merged into theirs against the version both last shared,
// which is kept beside the data file; a version that cannot be read is still
// set aside.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "memory_file_system.h"
#include "model/conflict_copy_names.h"
#include "model/data_file.h"
#include "state/app_state.h"
#include "state/data_file_sync.h"
#include "state/save_all.h"
#include "state/save_queue.h"
#include "state/task_changes.h"

namespace {

// Defined before base because base is computed from it: within one source file, globals are
// initialised from top to bottom.
const std::string path = "data/Tavolin-data.txt";
const std::string base = kept_base_name(path);

// Gives the undated tasks alone, in list order, so a comparison with an expected list checks the
// order of the tasks as well as their texts.
std::vector<std::string> texts_of(const TaskStore& store) {
    std::vector<std::string> texts;
    for (const Task& task : store.tasks_of_area(AreaKey::undated())) texts.push_back(task.text);
    return texts;
}

// Reads the bytes with the program's own reader. Text it rejects gives a one-entry list that
// matches none of the expected lists, so a damaged file shows up as a readable mismatch instead of
// an exception.
std::vector<std::string> texts_in(const std::string& bytes) {
    auto read = read_data_text(bytes);
    if (auto* loaded = std::get_if<LoadedData>(&read)) return texts_of(loaded->store);
    return {"(damaged)"};
}

// The first match, or null. The changes below follow the pointer unchecked, so they may name only
// tasks that the constructor of Shared has added. Callers read what they need at once and do not
// hold the pointer across a change to the store.
const Task* task_named(const TaskStore& store, const std::string& text) {
    for (const Task& task : store.tasks_of_area(AreaKey::undated())) {
        if (task.text == text) return &task;
    }
    return nullptr;
}

// The state over an in-memory disk, its saves written by the writer's queue
// or at once, as the program makes them.
struct Shared {
    MemoryFileSystem files;
    SaveQueue queue;
    AppState app;
    int announced = 0;
    // The announcing callback captures nothing, so it reaches the counter through this pointer.
    // The Shared built last receives the announcements; two in use at once would mix their counts.
    static inline Shared* current = nullptr;

    explicit Shared(bool queued) {
        current = this;
        app.data_path = path;
        app.files = &files;
        // Left unset, the app has no queue to hand its saves to and writes them itself; the loops
        // over the queue in save() then find nothing to do.
        if (queued) app.save_queue = &queue;
        app.data_file_stamp = no_data_file;
        app.announce_kept_copy = [](WindowHandle) { ++current->announced; };
        app.store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
        app.store.add_task(AreaKey::undated(), end_of_list, "Call Ana", false, 0);
        // Saved here so that each test starts with a data file and a shared version on the disk,
        // both holding the two tasks above.
        save();
    }

    // A whole save on the test's own thread: ask for it, write whatever was queued, then hand the
    // outcomes back to the app. Without the last step a queued save would be written but the app
    // would not learn how it went.
    void save() {
        save_all(app);
        while (write_next_save(queue, files)) {
        }
        for (SaveOutcome& outcome : queue.take_outcomes()) (void)take_save_outcome(app, std::move(outcome));
    }

    // The looks the folder's notification brings, each followed by the save
    // it asks for, until nothing more is to be done.
    DataFileLook look_until_settled() {
        // Adds up merged and reloaded over the looks, since a later look that finds nothing new
        // would report neither; the other fields of the result keep their defaults. Five looks are
        // the limit, so a state that never settles ends in failed expectations and not in a hang.
        DataFileLook last;
        for (int look = 0; look < 5; ++look) {
            const DataFileLook result = look_at_data_file(app, false);
            if (result.merged) last.merged = true;
            if (result.reloaded) last.reloaded = true;
            if (result.effects.save) save();
            // Tested after the save, which may itself have met their version and left it to be
            // merged. A look that asked for a save is followed by another look.
            if (!result.look_again && !result.effects.save && !app.theirs_to_merge) break;
        }
        return last;
    }

    // Another computer's version: the data file as it is now, changed.
    std::string their_version(const std::function<void(TaskStore&)>& change) {
        // Starts from the bytes on the disk, so their version descends from the one both sides
        // shared. The result is only returned: the caller decides when it lands in the data file,
        // and that moment is what tells the cases apart. The file must exist and be readable, or
        // at() or std::get throws.
        auto read = read_data_text(files.files.at(path));
        LoadedData theirs = std::get<LoadedData>(std::move(read));
        change(theirs.store);
        return write_data_text(theirs.settings, theirs.store);
    }
};

// Follows the kept version through one life of the program: first save, a save without changes,
// their version taken, the same version kept again, and a damaged file.
TEST(KeptSharedVersion, IsWhatWeLastWroteOrTook) {
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "by the writer" : "at once");
        Shared shared(queued);
        // Written with the save, whole.
        EXPECT_EQ(shared.files.files.at(base), shared.files.files.at(path));
        // A save that writes nothing writes no shared version either.
        shared.files.calls.clear();
        shared.save();
        EXPECT_EQ(std::count(shared.files.calls.begin(), shared.files.calls.end(), "create " + base), 0);

        // Their version taken: it is the shared one now.
        const std::string theirs = shared.their_version(
            [](TaskStore& store) { store.add_task(AreaKey::undated(), end_of_list, "Theirs", false, 0); });
        // Put straight into the map, as another program would change the file. We have no unsaved
        // changes here, so theirs is taken whole: reloaded, not merged.
        shared.files.files[path] = theirs;
        EXPECT_TRUE(shared.look_until_settled().reloaded);
        // A look that asks for no save may still have queued a write, so the queue is run before
        // the disk is compared.
        while (write_next_save(shared.queue, shared.files)) {
        }
        for (SaveOutcome& outcome : shared.queue.take_outcomes()) {
            (void)take_save_outcome(shared.app, std::move(outcome));
        }
        EXPECT_EQ(shared.files.files.at(base), theirs);
        EXPECT_FALSE(shared.app.save_on_its_way());
        // Kept again (a start-up that reads it): the same bytes are not written twice.
        shared.files.calls.clear();
        keep_shared_version(shared.app, theirs);
        while (write_next_save(shared.queue, shared.files)) {
        }
        for (SaveOutcome& outcome : shared.queue.take_outcomes()) {
            (void)take_save_outcome(shared.app, std::move(outcome));
        }
        EXPECT_EQ(std::count(shared.files.calls.begin(), shared.files.calls.end(), "create " + base), 0);
        EXPECT_EQ(shared.files.files.at(base), theirs);

        // A damaged one is never the shared version.
        const std::string damaged = theirs + "cut";
        // The added text makes the reader reject the file. The damaged bytes are set aside, and
        // our three tasks, Theirs among them from the step before, stand in both the data file and
        // the shared version afterwards.
        shared.files.files[path] = damaged;
        shared.look_until_settled();
        EXPECT_EQ(shared.files.files.at(path + ".conflict1"), damaged);
        EXPECT_EQ(shared.files.files.at(base), shared.files.files.at(path));
        EXPECT_EQ(texts_in(shared.files.files.at(base)), (std::vector<std::string>{"Buy milk", "Call Ana", "Theirs"}));
    }
}

TEST(MergeOnChange, KeepsBothSidesChangesAndSetsAsideOnlyWhatCannotBeRead) {
    // Who notices their file first: our save, which finds a data file it did not leave there, or a
    // look, made while our change is still unsaved because its save failed.
    enum class Meets { SaveFindsTheirs, LookAfterAFailedSave };
    struct Case {
        const char* name;
        Meets meets;
        bool base_kept;
        std::function<void(TaskStore&)> theirs;  // what the other computer did
        bool damaged;                            // their file arrives cut
        std::vector<std::string> expected;       // the data file's tasks in the end
        bool set_aside;
    };
    const auto add_theirs = [](TaskStore& store) {
        store.add_task(AreaKey::undated(), end_of_list, "Theirs", false, 0);
    };
    // The same delete ends differently with and without the shared version. With it, Buy milk is
    // in the base and missing from theirs, so it was deleted and goes. Without it, nothing tells a
    // task they deleted from one we added, so it stays.
    const auto delete_milk = [](TaskStore& store) {
        store.remove_task(task_named(store, "Buy milk")->id);
        store.add_task(AreaKey::undated(), end_of_list, "Theirs", false, 0);
    };
    // Changes a field and not the list, so the expected texts cannot show it; the done mark is
    // checked separately further down.
    const auto tick_ana = [](TaskStore& store) { store.toggle_done(task_named(store, "Call Ana")->id); };
    const std::vector<Case> cases = {
        {"an add on each side, found by the save",
         Meets::SaveFindsTheirs,
         true,
         add_theirs,
         false,
         {"Buy milk", "Call Ana", "Ours", "Theirs"},
         false},
        {"an add on each side, found by the look",
         Meets::LookAfterAFailedSave,
         true,
         add_theirs,
         false,
         {"Buy milk", "Call Ana", "Ours", "Theirs"},
         false},
        {"their delete against the shared version",
         Meets::SaveFindsTheirs,
         true,
         delete_milk,
         false,
         {"Call Ana", "Ours", "Theirs"},
         false},
        {"without a shared version, the union",
         Meets::SaveFindsTheirs,
         false,
         delete_milk,
         false,
         {"Buy milk", "Call Ana", "Ours", "Theirs"},
         false},
        {"without a shared version, found by the look",
         Meets::LookAfterAFailedSave,
         false,
         delete_milk,
         false,
         {"Buy milk", "Call Ana", "Ours", "Theirs"},
         false},
        {"their tick", Meets::SaveFindsTheirs, true, tick_ana, false, {"Buy milk", "Call Ana", "Ours"}, false},
        {"a damaged file, found by the save",
         Meets::SaveFindsTheirs,
         true,
         add_theirs,
         true,
         {"Buy milk", "Call Ana", "Ours"},
         true},
        {"a damaged file, found by the look",
         Meets::LookAfterAFailedSave,
         true,
         add_theirs,
         true,
         {"Buy milk", "Call Ana", "Ours"},
         true},
    };
    for (const bool queued : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (queued ? ", by the writer" : ", at once"));
            Shared shared(queued);
            // Made before our own add, so that the two versions part from the same state.
            std::string theirs = shared.their_version(c.theirs);
            if (c.damaged) theirs += "cut";
            if (!c.base_kept) shared.files.files.erase(base);
            const std::size_t steps_before = shared.app.history.undo_count();

            if (c.meets == Meets::LookAfterAFailedSave) {
                // Fails the creation of the temporary file, so our save stops while the data file
                // still holds the shared state.
                shared.files.failing.insert("create " + path + ".0.tmp");
                (void)record_change(shared.app, [](TaskStore& store) {
                    store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0);
                });
                shared.save();
                ASSERT_TRUE(shared.app.save_failed);
                shared.files.failing.clear();
                // Placed only after the failed save; any earlier and the save could have met it
                // instead of the look.
                shared.files.files[path] = theirs;
            } else {
                // Placed before our change is saved, so the save comes upon a file other than the
                // one the app last saw.
                shared.files.files[path] = theirs;
                (void)record_change(shared.app, [](TaskStore& store) {
                    store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0);
                });
                shared.save();
            }
            const DataFileLook look = shared.look_until_settled();

            const std::string& on_disk = shared.files.files.at(path);
            EXPECT_EQ(texts_in(on_disk), c.expected);
            // Disk and memory agree to the byte: after the merge nothing of ours is left unsaved.
            EXPECT_EQ(on_disk, write_data_text(shared.app.settings, shared.app.store));
            EXPECT_FALSE(shared.app.save_failed);
            EXPECT_EQ(shared.files.exists(path + ".conflict1") == Existence::Exists, c.set_aside);
            if (c.set_aside) {
                // Byte for byte as it arrived, with the cut end, so nothing in it is lost.
                EXPECT_EQ(shared.files.files.at(path + ".conflict1"), theirs);
            }
            EXPECT_EQ(shared.announced, c.set_aside ? 1 : 0);
            EXPECT_EQ(shared.app.merged_notice, !c.set_aside);
            if (c.meets == Meets::LookAfterAFailedSave) {
                EXPECT_EQ(look.merged, !c.set_aside);
            }
            // Compared as a std::string because name is a char pointer, and == on two pointers
            // would compare addresses.
            if (c.name == std::string("their tick")) {
                ASSERT_NE(task_named(shared.app.store, "Call Ana"), nullptr);
                EXPECT_TRUE(task_named(shared.app.store, "Call Ana")->done);
            }
            // What was merged became the shared version.
            EXPECT_EQ(shared.files.files.at(base), on_disk);
            // A file set aside was not merged, so there is no merge step to undo.
            if (c.set_aside) continue;

            // Our add and the merge: two steps; one undo takes the merge back.
            EXPECT_EQ(shared.app.history.undo_count(), steps_before + 2);
            (void)undo_change(shared.app);
            // The state just before the merge: Buy milk is back where they had deleted it, Theirs
            // is gone, and our own add stays.
            EXPECT_EQ(texts_of(shared.app.store), (std::vector<std::string>{"Buy milk", "Call Ana", "Ours"}));
            EXPECT_FALSE(shared.app.store.find_task(task_named(shared.app.store, "Call Ana")->id)->done);
        }
    }
}

// The end of the program: no look comes after the last save, which found
// their version; it is merged and saved before the program ends.
TEST(MergeOnChange, TheLastSaveBeforeTheEndIsMergedToo) {
    Shared shared(true);
    const std::string theirs = shared.their_version(
        [](TaskStore& store) { store.add_task(AreaKey::undated(), end_of_list, "Theirs", false, 0); });
    shared.files.files[shared.app.data_path] = theirs;
    (void)record_change(shared.app,
                        [](TaskStore& store) { store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0); });
    // The steps of save() are taken one by one here, so that the state between the write, its
    // outcome and the merge can be checked.
    save_all(shared.app);
    ASSERT_TRUE(write_next_save(shared.queue, shared.files));
    for (SaveOutcome& outcome : shared.queue.take_outcomes()) (void)take_save_outcome(shared.app, std::move(outcome));
    ASSERT_TRUE(shared.app.theirs_to_merge);
    // True says that there was something to merge. The merged state still has to be written, which
    // the next call on the queue does.
    EXPECT_TRUE(settle_merge_now(shared.app));
    ASSERT_TRUE(write_next_save(shared.queue, shared.files));
    EXPECT_EQ(texts_in(shared.files.files.at(path)),
              (std::vector<std::string>{"Buy milk", "Call Ana", "Ours", "Theirs"}));
    EXPECT_EQ(shared.files.exists(path + ".conflict1"), Existence::Absent);
    // Nothing left to merge.
    for (SaveOutcome& outcome : shared.queue.take_outcomes()) (void)take_save_outcome(shared.app, std::move(outcome));
    EXPECT_FALSE(settle_merge_now(shared.app));
}

}  // namespace
