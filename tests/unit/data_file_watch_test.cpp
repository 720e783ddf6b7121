/*
 * Checks what happens when another program changes, damages, removes or holds the data file while
 * the application has its own version in memory. The first tests call the decision functions
 * directly, with a stamp of the bytes last known and a made-up reading of the disk. The Watched
 * tests then run the same situations through an AppState over a MemoryFileSystem: SetUp saves once
 * so that disk, store and stamp agree, a test alters the file map behind the state's back, and a
 * look or a save has to notice. Failures are provoked by putting the text of an operation into the
 * failing set, and reads are counted from the log of calls.
 */
#include "model/data_file_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "memory_file_system.h"
#include "model/data_file.h"
#include "state/app_state.h"
#include "state/data_file_sync.h"
#include "state/save_all.h"
#include "state/task_changes.h"
#include "store_contents.h"

namespace {

const std::string path = "data/Tavolin-data.txt";

// Builds the bytes through the real writer, with default settings and undated tasks in the given
// order, so the result loads as a valid file. Tests get a damaged file by appending to it or
// cutting it short.
std::string file_with(const std::vector<std::string>& texts) {
    TaskStore store;
    for (const std::string& text : texts) store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return write_data_text(Settings{}, store);
}

FileOnDisk read_file(std::string bytes) { return {FileOnDisk::Kind::Read, std::move(bytes)}; }
const FileOnDisk missing{FileOnDisk::Kind::Missing, {}};
// Neither constant carries bytes, so the kind alone separates a file that is gone from one that is
// there but cannot be read. The first leads to saving ours, the second to looking again.
const FileOnDisk held{FileOnDisk::Kind::Unreadable, {}};

TEST(DataFileWatch, DecidesByWhatIsOnDiskAndWhatWeHold) {
    const std::string ours = file_with({"Buy milk"});
    const std::string theirs = file_with({"Buy milk", "Call Ana"});
    // The stamp is taken from our bytes, so a disk that holds ours counts as unchanged and one
    // that holds theirs as changed.
    const DataFileStamp known = stamp_of_bytes(ours);
    struct Case {
        const char* name;
        DataFileStamp known;
        FileOnDisk disk;
        // Whether the bytes parse is stated by each row and not worked out here, so it has to
        // agree with the bytes in disk. Damaged, missing and held files all say false.
        bool loads;
        OursUnsaved ours;
        ChangeAction expected;
        bool wait_for_writer = false;
    };
    // clang-format off
    const Case cases[] = {
        {"our own save", known, read_file(ours), true, {}, ChangeAction::Nothing},
        {"our own save while our last save failed", known, read_file(ours), true, {.save_failed = true},
         ChangeAction::Nothing},
        {"another program's valid file", known, read_file(theirs), true, {}, ChangeAction::Reload},
        {"another program's damaged file", known, read_file(theirs + "x"), false, {}, ChangeAction::KeepTheirsAside},
        {"a damaged file while its writer may be at work", known, read_file(theirs.substr(0, 20)), false, {},
         ChangeAction::LookAgainLater, true},
        {"a valid file needs no waiting for its writer", known, read_file(theirs), true, {}, ChangeAction::Reload,
         true},
        {"their change while ours is unsaved", known, read_file(theirs), true, {.save_failed = true},
         ChangeAction::KeepTheirsAside},
        {"their change while a task's editor is open", known, read_file(theirs), true, {.editing_a_task = true},
         ChangeAction::LookAgainLater},
        {"their change during a gesture or a menu", known, read_file(theirs), true, {.holding_task_ids = true},
         ChangeAction::LookAgainLater},
        {"the file held by another program", known, held, false, {}, ChangeAction::LookAgainLater},
        {"the file vanished", known, missing, false, {}, ChangeAction::SaveOurs},
        {"still no file", no_data_file, missing, false, {}, ChangeAction::Nothing},
        {"a file where there was none", no_data_file, read_file(theirs), true, {}, ChangeAction::Reload},
        {"same length, other bytes", stamp_of_bytes(file_with({"Buy milk"})), read_file(file_with({"Buy silk"})),
         true, {}, ChangeAction::Reload},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decide_on_change(c.known, c.disk, c.loads, c.ours, c.wait_for_writer), c.expected);
    }
}

TEST(DataFileWatch, OurSaveKeepsTheirsOnlyWhenTheDiskHoldsSomethingElse) {
    const std::string ours = file_with({"Buy milk"});
    const DataFileStamp known = stamp_of_bytes(ours);
    EXPECT_FALSE(must_keep_theirs_before_save(known, read_file(ours)));
    EXPECT_TRUE(must_keep_theirs_before_save(known, read_file(file_with({"Call Ana"}))));
    // Our own bytes still count as theirs here: the last known state was that no file existed, so
    // whatever is on the disk now was not put there by a save we know of.
    EXPECT_TRUE(must_keep_theirs_before_save(no_data_file, read_file(ours)));
    EXPECT_FALSE(must_keep_theirs_before_save(known, missing));
    // Neither a missing nor an unreadable file gives bytes that could be compared or kept, so the
    // answer is no in both cases.
    EXPECT_FALSE(must_keep_theirs_before_save(known, held));
}

TEST(DataFileWatch, TheConflictNameIsTheFirstFreeOne) {
    MemoryFileSystem files;
    EXPECT_EQ(conflict_name(files, path), path + ".conflict1");
    files.files[path + ".conflict1"] = "a";
    files.files[path + ".conflict2"] = "b";
    files.files[path + ".conflict4"] = "d";
    // With 1, 2 and 4 taken the answer is 3: the search counts up from 1 and fills the first gap,
    // and does not continue after the highest number.
    EXPECT_EQ(conflict_name(files, path), path + ".conflict3");
    // A name that cannot be looked up counts as free; the rename then refuses it if taken.
    files.failing.insert("exists " + path + ".conflict1");
    EXPECT_EQ(conflict_name(files, path), path + ".conflict1");
}

TEST(DataFileWatch, AReloadTakesThePicturesSettingsAndKeepsThisMachinesOwn) {
    Settings ours;
    ours.position = PointI{10, 20};
    ours.size = {900, 400};
    ours.pinned = true;
    ours.language = "de";
    ours.hotkey = Hotkey::Off;
    ours.layout = ListLayout::Top;
    Settings theirs;
    // Set to something far from our 10, 20 so that a merge which wrongly took their window
    // position would show up in the comparison.
    theirs.position = PointI{3000, 0};
    theirs.period_days = 14;
    theirs.opacity = 90;
    theirs.view = ViewMode::ListOnly;
    theirs.list_width = 300;
    theirs.list_height = 250;
    theirs.column_weights = {1, 2, 3, 4, 5, 6, 7};
    theirs.theme = Theme::Light;
    const Settings merged = settings_after_reload(ours, theirs);
    // Expected starts as a copy of ours and takes over seven fields from theirs. Everything else,
    // such as position, size, pinned, language, hotkey and layout, must stay ours. A new setting
    // has to be put on one side or the other.
    Settings expected = ours;
    expected.period_days = 14;
    expected.opacity = 90;
    expected.view = ViewMode::ListOnly;
    expected.list_width = 300;
    expected.list_height = 250;
    expected.column_weights = {1, 2, 3, 4, 5, 6, 7};
    expected.theme = Theme::Light;
    EXPECT_EQ(merged, expected);
}

TEST(DataFileWatch, TheMessageNamesTheKeptFile) {
    // Only the placeholder is replaced; the full stop after it and the backslashes of the path
    // come through unchanged.
    EXPECT_EQ(kept_copy_text("kept it as {file}.", "C:\\d\\x.conflict2"), "kept it as C:\\d\\x.conflict2.");
}

// A look as the step runner carries it out: the save it asks for follows it.
DataFileLook look_and_save(AppState& app, bool menu_open, bool wait_for_writer = false) {
    DataFileLook look = look_at_data_file(app, menu_open, wait_for_writer);
    // The look only asks for a save through its effects, so without this step a vanished file
    // would not be written again. The returned look describes what was found before the save.
    if (look.effects.save) save_all(app);
    return look;
}

// The state's side, over an in-memory disk.
struct Watched : testing::Test {
    MemoryFileSystem files;
    AppState app;
    int announced = 0;
    // The announcing lambda captures nothing, so it reaches the fixture's counter through this
    // static pointer. SetUp points it at the running test's fixture before the first save.
    static inline Watched* current = nullptr;

    void SetUp() override {
        current = this;
        app.data_path = path;
        app.files = &files;
        app.store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
        // Saying that no file exists matches the empty in-memory disk and turns the watch on. It
        // must come before the first save, which then finds no conflict and leaves a stamp of what
        // it wrote.
        app.data_file_stamp = no_data_file;
        app.announce_kept_copy = [](WindowHandle) { ++current->announced; };
        save_all(app);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // saved file to start from.
        ASSERT_FALSE(app.save_failed);
    }
    // Computed anew from the current settings and store at each call, so after a merge or a reload
    // it gives the bytes of the new state, not those of the first save.
    std::string ours() const { return write_data_text(app.settings, app.store); }
};

TEST_F(Watched, OurOwnSaveIsNotAChange) {
    app.store.add_task(AreaKey::undated(), end_of_list, "Call Ana", false, 0);
    save_all(app);
    const DataFileLook look = look_and_save(app, false);
    EXPECT_FALSE(look.effects.repaint);
    EXPECT_FALSE(look.reloaded);
    EXPECT_FALSE(look.look_again);
    EXPECT_EQ(files.exists(path + ".conflict1"), Existence::Absent);
    EXPECT_EQ(announced, 0);
}

// What a look reads: nothing for the file as we last wrote it (our own save,
// or another file of the folder changed), the bytes alone for our bytes
// under other facts (then known by those), and the whole file, parsed, for
// theirs.
TEST_F(Watched, ALookReadsOnlyWhatItDoesNotKnow) {
    enum class Change { OurSave, AnotherFileCreated, AnotherFileChanged, AnotherFileDeleted, Touched, Theirs };
    struct Case {
        const char* name;
        Change change;
        bool reads;
        bool reloads;
    };
    const Case cases[] = {
        {"our own save", Change::OurSave, false, false},
        {"another file created", Change::AnotherFileCreated, false, false},
        {"another file changed", Change::AnotherFileChanged, false, false},
        {"another file deleted", Change::AnotherFileDeleted, false, false},
        {"our bytes under another last-write time", Change::Touched, true, false},
        {"their version", Change::Theirs, true, true},
    };
    const std::string other = "data/notes.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back at the start of each round, since an earlier case may have changed or deleted
        // it. The state itself carries over from one case to the next.
        files.files[other] = "one";
        // The case name serves as the task text, so each round's save writes bytes that differ
        // from the round before.
        app.store.add_task(AreaKey::undated(), end_of_list, c.name, false, 0);
        save_all(app);
        ASSERT_FALSE(app.save_failed);
        switch (c.change) {
            case Change::OurSave:
                break;
            case Change::AnotherFileCreated:
                files.files["data/new.txt"] = "new";
                break;
            case Change::AnotherFileChanged:
                files.files[other] = "two";
                break;
            case Change::AnotherFileDeleted:
                files.files.erase(other);
                break;
            case Change::Touched:
                ++files.touches[path];
                break;
            case Change::Theirs:
                files.files[path] = file_with({"Theirs"});
                break;
        }
        // Drops the calls made by the save above, which would otherwise be counted as reads of the
        // look.
        files.calls.clear();
        const DataFileLook look = look_and_save(app, false);
        EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "read " + path), c.reads ? 1 : 0);
        EXPECT_EQ(look.reloaded, c.reloads);
        EXPECT_FALSE(look.look_again);
        // The stamp has to follow the disk in every case, including the touched file, where the
        // bytes stay the same and only the write time moved.
        EXPECT_EQ(app.data_file_stamp, stamp_of_bytes(files.files.at(path)));
        // Whatever the look read, the next one needs no read at all.
        files.calls.clear();
        EXPECT_FALSE(look_and_save(app, false).reloaded);
        EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "read " + path), 0);
    }
    EXPECT_EQ(announced, 0);
}

TEST_F(Watched, TheirValidFileIsLoaded) {
    const std::string theirs = file_with({"Buy milk", "Call Ana", "Pay rent"});
    files.files[path] = theirs;
    const DataFileLook look = look_and_save(app, false);
    EXPECT_TRUE(look.reloaded);
    EXPECT_TRUE(look.effects.repaint);
    // Their three tasks replace our single one; "Buy milk" is in both files and does not appear
    // twice.
    EXPECT_EQ(app.store.tasks_of_area(AreaKey::undated()).size(), 3u);
    // Loaded, not written: the file is theirs byte for byte, and the next look sees no change.
    EXPECT_EQ(files.files[path], theirs);
    EXPECT_FALSE(look_and_save(app, false).reloaded);
    // Our next change is saved over it without a conflict: we had read it.
    app.store.add_task(AreaKey::undated(), end_of_list, "Water plants", false, 0);
    save_all(app);
    EXPECT_EQ(files.exists(path + ".conflict1"), Existence::Absent);
    EXPECT_EQ(files.files[path], ours());
}

TEST_F(Watched, AReloadEmptiesTheUndoHistory) {
    // Recorded through the history so that there is a step to undo. The save that follows leaves
    // nothing unsaved, so their file is reloaded and not merged.
    ASSERT_TRUE(app.history.record(
        app.store, [](TaskStore& store) { store.add_task(AreaKey::undated(), end_of_list, "Call Ana", false, 0); }));
    save_all(app);
    ASSERT_TRUE(app.history.can_undo());
    app.panel.undo_chip = true;
    files.files[path] = file_with({"Pay rent"});
    EXPECT_TRUE(look_and_save(app, false).reloaded);
    EXPECT_FALSE(app.history.can_undo());
    EXPECT_FALSE(app.history.can_redo());
    EXPECT_FALSE(app.panel.undo_chip);
    // One task is left, "Pay rent", in place of our two: a reload replaces the store and does not
    // add to it.
    EXPECT_EQ(contents_of(app.store).areas.at(AreaKey::undated()).size(), 1u);
}

TEST_F(Watched, TheirDamagedFileIsKeptAsideAndOursSaved) {
    const std::string damaged = file_with({"Call Ana"}) + "cut";
    files.files[path] = damaged;
    // Taken before the look to prove that the bytes which failed to load left no trace in our
    // tasks.
    const StoreContents before = contents_of(app.store);
    const DataFileLook look = look_and_save(app, false);
    EXPECT_FALSE(look.reloaded);
    EXPECT_EQ(files.files[path + ".conflict1"], damaged);
    EXPECT_EQ(files.files[path], ours());
    EXPECT_EQ(contents_of(app.store), before);
    EXPECT_EQ(app.kept_copies, std::vector<std::string>{path + ".conflict1"});
    EXPECT_EQ(announced, 1);
}

// The texts of the data file's undated tasks, in their order.
std::vector<std::string> texts_on_disk(MemoryFileSystem& files) {
    std::vector<std::string> texts;
    auto read = read_data_text(files.files[path]);
    // Bytes that do not load give an empty list, so a test comparing texts fails with a readable
    // difference.
    if (auto* loaded = std::get_if<LoadedData>(&read)) {
        for (const Task& task : loaded->store.tasks_of_area(AreaKey::undated())) texts.push_back(task.text);
    }
    return texts;
}

TEST_F(Watched, TheirChangeWhileOursIsUnsavedIsMergedWithOurs) {
    app.store.add_task(AreaKey::undated(), end_of_list, "Unsaved", false, 0);
    // Saving goes through a temporary file, so refusing its creation fails the save before the
    // data file is touched. The disk still holds only "Buy milk", the version both sides started
    // from.
    files.failing.insert("create " + path + ".0.tmp");
    save_all(app);
    ASSERT_TRUE(app.save_failed);
    files.failing.clear();
    const std::string theirs = file_with({"Buy milk", "Call Ana"});
    files.files[path] = theirs;

    const DataFileLook look = look_and_save(app, false);
    // The decision table answers KeepTheirsAside for a valid file while ours is unsaved, yet here
    // the two are merged and no conflict copy appears. The copy is made for files that do not
    // load.
    EXPECT_TRUE(look.merged);
    EXPECT_FALSE(look.reloaded);
    EXPECT_EQ(files.exists(path + ".conflict1"), Existence::Absent);
    EXPECT_EQ(files.files[path], ours());
    // Both sides began with "Buy milk"; we added "Unsaved" and they added "Call Ana". The shared
    // task appears once, followed by our addition and then theirs.
    EXPECT_EQ(texts_on_disk(files), (std::vector<std::string>{"Buy milk", "Unsaved", "Call Ana"}));
    EXPECT_FALSE(app.save_failed);
    EXPECT_TRUE(app.merged_notice);
    EXPECT_EQ(announced, 0);
}

TEST_F(Watched, OurChangeAfterTheirsNotYetSeenIsMergedIntoTheirs) {
    const std::string theirs = file_with({"Buy milk", "Call Ana"});
    files.files[path] = theirs;
    app.store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0);
    // No look has run since their change, so the save itself must compare the disk with the stamp
    // and merge before it writes. Otherwise "Call Ana" would be lost.
    save_all(app);
    EXPECT_FALSE(app.save_failed);
    EXPECT_EQ(files.exists(path + ".conflict1"), Existence::Absent);
    EXPECT_EQ(files.files[path], ours());
    EXPECT_EQ(texts_on_disk(files), (std::vector<std::string>{"Buy milk", "Ours", "Call Ana"}));
    EXPECT_TRUE(app.merged_notice);
    EXPECT_EQ(announced, 0);
    // The look that the notification brings later finds our own save.
    EXPECT_FALSE(look_and_save(app, false).effects.repaint);
    // The next change ends the header's line.
    (void)record_change(
        app, [](TaskStore& store) { store.set_task_text(store.tasks_of_area(AreaKey::undated())[1].id, "Ours too"); });
    EXPECT_FALSE(app.merged_notice);
}

TEST_F(Watched, OurChangeAfterTheirDamagedFileKeepsTheirsAside) {
    const std::string theirs = file_with({"Call Ana"}) + "cut";
    files.files[path] = theirs;
    app.store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0);
    save_all(app);
    EXPECT_FALSE(app.save_failed);
    // Their bytes are kept exactly, damage included, before ours takes the path.
    EXPECT_EQ(files.files[path + ".conflict1"], theirs);
    EXPECT_EQ(files.files[path], ours());
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(app.merged_notice);
    // The look that the notification brings later finds our own save.
    EXPECT_FALSE(look_and_save(app, false).effects.repaint);
    // A second conflict takes the next name.
    files.files[path] = theirs;
    // Nothing of ours changed since the last save, but the disk is still checked. The bytes equal
    // those already in the first conflict file and are kept a second time all the same.
    save_all(app);
    EXPECT_EQ(files.files[path + ".conflict2"], theirs);
    EXPECT_EQ(files.files[path + ".conflict1"], theirs);
}

TEST_F(Watched, TheirFileThatCannotBeKeptIsNeverOverwritten) {
    const std::string theirs = file_with({"Call Ana"}) + "cut";
    files.files[path] = theirs;
    // The failing entry names source and target, so it takes effect only while the first free name
    // is the one ending in 1.
    files.failing.insert("copy-new " + path + " " + path + ".conflict1");
    app.store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0);
    save_all(app);
    // When the copy cannot be made, the save gives up before writing and reports failure, so the
    // only version of their file stays in place.
    EXPECT_TRUE(app.save_failed);
    EXPECT_EQ(files.files[path], theirs);
    EXPECT_FALSE(look_and_save(app, false).reloaded);  // ours is unsaved: keep both
    // The copy still fails during this look and the save that may follow it, so their file must
    // survive a second attempt too.
    EXPECT_EQ(files.files[path], theirs);
}

TEST_F(Watched, AVanishedFileIsWrittenAgain) {
    files.files.erase(path);
    // The look finds the file missing and asks for a save, which look_and_save carries out. A
    // missing file holds nothing to keep, so no conflict stands in the way.
    const DataFileLook look = look_and_save(app, false);
    EXPECT_TRUE(look.effects.repaint);
    EXPECT_EQ(files.files[path], ours());
}

TEST_F(Watched, AnEditorForATaskOrAMenuMakesTheReloadWait) {
    files.files[path] = file_with({"Call Ana", "Pay rent"});
    // This editor refers to a task by id, and a reload would replace the tasks under it. The same
    // changed file stays on the disk through all the steps below, so only the editor and the menu
    // decide when it is loaded.
    app.editor.request = TextEditRequest{1};
    EXPECT_TRUE(look_and_save(app, false).look_again);
    app.editor.request = PromptEditRequest{1};
    EXPECT_TRUE(look_and_save(app, false).look_again);
    app.editor.request.reset();
    EXPECT_TRUE(look_and_save(app, true).look_again);
    // Still our one task after three looks: waiting leaves the store alone.
    EXPECT_EQ(app.store.tasks_of_area(AreaKey::undated()).size(), 1u);
    // A new task's editor holds no task id: the reload goes ahead, its text waits in it.
    app.editor.request = NewTaskRequest{AreaKey::undated()};
    EXPECT_TRUE(look_and_save(app, false).reloaded);
    EXPECT_EQ(app.store.tasks_of_area(AreaKey::undated()).size(), 2u);
}

TEST_F(Watched, AHeldFileIsLookedAtAgain) {
    // The file must really differ from what we wrote, since a look does not read a file whose
    // facts it already knows and the failing read would never be reached.
    files.files[path] = file_with({"Call Ana"});
    files.failing.insert("read " + path);
    const DataFileLook look = look_and_save(app, false);
    EXPECT_TRUE(look.look_again);
    EXPECT_FALSE(look.reloaded);
}

TEST(DataFileWatchOff, AStateWithoutAStampNeverLooksBeforeSaving) {
    MemoryFileSystem files;
    AppState app;
    app.data_path = path;
    app.files = &files;
    files.files[path] = file_with({"Call Ana"});
    // With no stamp set there is nothing to compare the disk with, so the save replaces the
    // existing file and makes no conflict copy.
    save_all(app);
    EXPECT_EQ(files.exists(path + ".conflict1"), Existence::Absent);
    EXPECT_FALSE(look_and_save(app, false).effects.repaint);
    // The log was not cleared, so this covers the save as well as the look.
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "read " + path), 0);
}

}  // namespace
