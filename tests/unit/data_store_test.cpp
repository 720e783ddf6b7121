// Saving through the temporary file and the backup, and loading with recovery.
#include "model/data_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_file_system.h"
#include "recovery_cases.h"

namespace {

const std::string data_path = "C:/Users/u/AppData/Roaming/Tavolin/Tavolin-data.txt";
const std::string temporary = data_path + ".0.tmp";  // the in-memory file system's process id is 0
const std::string backup = data_path + ".bak";

struct Data {
    Settings settings;
    TaskStore store;
};

Data data_with(std::vector<std::string> texts, std::int32_t opacity = 70) {
    Data data;
    data.settings.opacity = opacity;
    for (const std::string& text : texts) data.store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return data;
}

std::string text_of(const Data& data) { return write_data_text(data.settings, data.store); }

std::vector<std::string> task_texts(const TaskStore& store) {
    std::vector<std::string> texts;
    for (const auto& [area, list] : store.areas())
        for (const Task& task : list) texts.push_back(task.text);
    return texts;
}

const Data old_data = data_with({"old one", "old two"}, 55);
const Data new_data = data_with({"new one", "new two", "new three"}, 80);

bool save(MemoryFileSystem& files, const Data& data) { return save_data(files, data_path, data.settings, data.store); }

// The calls of one clean save over an existing data file, with writes cut
// into several parts.
std::vector<std::string> calls_of_a_save(bool data_file_exists) {
    MemoryFileSystem files;
    files.write_limit = 7;
    if (data_file_exists) files.files[data_path] = text_of(old_data);
    EXPECT_TRUE(save(files, new_data));
    return files.calls;
}

TEST(SaveData, CallsTheStepsInOrderAndRepeatsPartialWrites) {
    const std::vector<std::string> calls = calls_of_a_save(true);
    const std::size_t writes = (text_of(new_data).size() + 6) / 7;
    ASSERT_GT(writes, 2u);
    std::vector<std::string> expected{"create " + temporary};
    expected.insert(expected.end(), writes, "write " + temporary);
    for (std::string call : {"flush " + temporary, "close " + temporary, "facts " + temporary, "exists " + data_path,
                             "replace " + temporary + " " + data_path + " " + backup}) {
        expected.push_back(call);
    }
    EXPECT_EQ(calls, expected);
}

TEST(SaveData, WritesTheWholeTextThroughPartialWrites) {
    for (std::size_t limit : {std::size_t{1}, std::size_t{3}, std::size_t{1000000}}) {
        MemoryFileSystem files;
        files.write_limit = limit;
        ASSERT_TRUE(save(files, new_data)) << limit;
        EXPECT_EQ(files.files.at(data_path), text_of(new_data)) << limit;
    }
}

// A write that takes nothing would repeat for ever; it fails the save instead.
TEST(SaveData, AWriteThatTakesNothingFailsTheSave) {
    MemoryFileSystem files;
    files.files[data_path] = text_of(old_data);
    files.write_limit = 0;
    EXPECT_FALSE(save(files, new_data));
    EXPECT_EQ(files.files.at(data_path), text_of(old_data));
}

// The whole-file write that setup's staging copy and the exports use: each
// write of the loop may take a part; the first step that fails ends it with
// its error, and a write that takes nothing ends it too.
TEST(WriteWholeFile, WritesEveryPartThenFlushesAndCloses) {
    const std::string path = "C:/staging.exe";
    const std::string bytes = "MZ" + std::string(40, 'x');
    struct Case {
        const char* label;
        std::size_t write_limit;
        std::optional<std::string> failing;  // a call as MemoryFileSystem spells it
        bool written;
    };
    const Case cases[] = {
        {"in one write", 1000, std::nullopt, true},         {"in parts of 5", 5, std::nullopt, true},
        {"a byte at a time", 1, std::nullopt, true},        {"a write that takes nothing", 0, std::nullopt, false},
        {"the creation fails", 5, "create " + path, false}, {"a write fails", 5, "write " + path, false},
        {"the flush fails", 5, "flush " + path, false},     {"the close fails", 5, "close " + path, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MemoryFileSystem files;
        files.write_limit = c.write_limit;
        if (c.failing) files.failing.insert(*c.failing);
        const std::optional<IoError> error = write_whole_file(files, path, bytes);
        EXPECT_EQ(!error, c.written);
        if (!c.written) continue;
        EXPECT_EQ(files.files.at(path), bytes);
        const std::size_t writes = (bytes.size() + c.write_limit - 1) / c.write_limit;
        std::vector<std::string> expected{"create " + path};
        expected.insert(expected.end(), writes, "write " + path);
        expected.push_back("flush " + path);
        expected.push_back("close " + path);
        EXPECT_EQ(files.calls, expected);
    }
}

// Every call of a save fails in turn (as a full disk fails a write): the data
// file and the backup are exactly as they were, and the result says so.
TEST(SaveData, AFailureAtAnyStepLeavesTheOldDataFileAndReportsIt) {
    const std::vector<std::string> calls = calls_of_a_save(true);
    const std::string older_backup = text_of(data_with({"older"}));
    for (std::size_t failing = 1; failing <= calls.size(); ++failing) {
        // The facts of the file written only tell a later look what it is.
        if (calls[failing - 1].starts_with("facts ")) continue;
        SCOPED_TRACE("failing call " + std::to_string(failing) + ": " + calls[failing - 1]);
        MemoryFileSystem files;
        files.write_limit = 7;
        files.files[data_path] = text_of(old_data);
        files.files[backup] = older_backup;
        files.fail_call = failing;
        EXPECT_FALSE(save(files, new_data));

        EXPECT_EQ(files.files.at(data_path), text_of(old_data));
        EXPECT_EQ(files.files.at(backup), older_backup);
        auto loaded = load_with_recovery(files, data_path);
        ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(loaded));
        EXPECT_EQ(task_texts(std::get<LoadedWithRecovery>(loaded).store), task_texts(old_data.store));
        EXPECT_EQ(std::get<LoadedWithRecovery>(loaded).message, LoadMessage::None);

        // The next save replaces whatever temporary file was left and succeeds.
        files.fail_call.reset();
        EXPECT_TRUE(save(files, new_data));
        EXPECT_EQ(files.files.at(data_path), text_of(new_data));
        EXPECT_EQ(files.files.at(backup), text_of(old_data));
        EXPECT_EQ(files.files.count(temporary), 0u);
    }
}

TEST(SaveData, AFailedFirstSaveLeavesNoDataFileBehind) {
    const std::vector<std::string> calls = calls_of_a_save(false);
    for (std::size_t failing = 1; failing <= calls.size(); ++failing) {
        if (calls[failing - 1].starts_with("facts ")) continue;
        SCOPED_TRACE("failing call " + std::to_string(failing) + ": " + calls[failing - 1]);
        MemoryFileSystem files;
        files.write_limit = 7;
        files.fail_call = failing;
        EXPECT_FALSE(save(files, new_data));
        EXPECT_EQ(files.files.count(data_path), 0u);
        EXPECT_EQ(files.files.count(backup), 0u);
    }
}

// The facts of the file written are the data file's after the rename; when
// they cannot be taken the save still succeeds and says it knows none.
TEST(SaveData, GivesTheFactsOfTheFileWritten) {
    for (const bool facts_fail : {false, true}) {
        SCOPED_TRACE(facts_fail ? "the facts cannot be taken" : "the facts are taken");
        MemoryFileSystem files;
        files.files[data_path] = text_of(old_data);
        if (facts_fail) files.failing.insert("facts " + temporary);
        const SavedText saved = save_text_replacing(files, data_path, text_of(new_data));
        ASSERT_FALSE(saved.failure.has_value());
        EXPECT_TRUE(saved.replaced);
        EXPECT_EQ(files.files.at(data_path), text_of(new_data));
        EXPECT_EQ(saved.written.known, !facts_fail);
        if (!facts_fail) {
            EXPECT_EQ(saved.written, files.file_facts(data_path));
        }
    }
}

TEST(SaveData, NotKnowingWhetherTheDataFileExistsFailsBeforeTheRename) {
    MemoryFileSystem files;
    files.files[data_path] = text_of(old_data);
    files.failing.insert("exists " + data_path);
    auto failure = save_data_file(files, data_path, new_data.settings, new_data.store);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::LookUpDataFile);
    EXPECT_EQ(files.files.at(data_path), text_of(old_data));
}

TEST(SaveData, ReportsTheStepThatFailedWithTheSystemsError) {
    MemoryFileSystem files;
    files.files[data_path] = text_of(old_data);
    files.failing.insert("replace " + temporary + " " + data_path + " " + backup);
    files.injected = IoError{false, 112, "There is not enough space on the disk."};
    auto failure = save_data_file(files, data_path, new_data.settings, new_data.store);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::Replace);
    EXPECT_EQ(failure->error, files.injected);
}

TEST(SaveData, FirstSaveMakesNoBackupAndTheSecondBacksUpTheFirst) {
    MemoryFileSystem files;
    const Data first = data_with({"first"});
    ASSERT_TRUE(save(files, first));
    EXPECT_EQ(files.files.at(data_path), text_of(first));
    EXPECT_EQ(files.files.count(backup), 0u);
    EXPECT_EQ(files.files.count(temporary), 0u);

    ASSERT_TRUE(save(files, new_data));
    EXPECT_EQ(files.files.at(data_path), text_of(new_data));
    EXPECT_EQ(files.files.at(backup), text_of(first));
}

TEST(SaveData, AFailedSaveIsClearedByTheNextGoodOne) {
    MemoryFileSystem files;
    files.failing.insert("create " + temporary);
    EXPECT_FALSE(save(files, old_data));
    files.failing.clear();
    EXPECT_TRUE(save(files, old_data));
}

// The shared recovery cases on the in-memory files: an unreadable file and a
// refused rename are injected failures.
class MemoryBackEnd : public RecoveryBackEnd {
public:
    MemoryBackEnd() { files_.injected = IoError{false, 32, "The file is in use."}; }
    FileSystem& files() override { return files_; }
    std::string data_path(bool) override { return ::data_path; }
    void put(const std::string& path, const std::string& bytes) override { files_.files[path] = bytes; }
    std::string make_unreadable(const std::string& path) override {
        files_.failing.insert("read " + path);
        return files_.files.at(path);
    }
    void block_setting_aside(const std::string& path) override {
        files_.failing.insert("rename-new " + path + " " + path + ".corrupt1");
    }
    std::map<std::string, std::string> listing() override { return files_.files; }
    void expect_unreadable_error(const IoError& error) override { EXPECT_EQ(error, files_.injected); }
    void expect_setting_aside_error(const IoError& error) override { EXPECT_EQ(error, files_.injected); }

private:
    MemoryFileSystem files_;
};

class MemoryRecovery : public testing::TestWithParam<RecoveryCase> {};

TEST_P(MemoryRecovery, FollowsTheTable) {
    MemoryBackEnd back_end;
    run_recovery_case(back_end, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryRecovery, testing::ValuesIn(recovery_cases()), recovery_case_name);

TEST(SetAside, TakesTheFirstFreeNumber) {
    MemoryFileSystem files;
    EXPECT_EQ(set_aside_name(files, data_path), data_path + ".corrupt1");
    files.files[data_path + ".corrupt1"] = "x";
    files.files[data_path + ".corrupt3"] = "x";
    EXPECT_EQ(set_aside_name(files, data_path), data_path + ".corrupt2");
    files.files[data_path + ".corrupt2"] = "x";
    EXPECT_EQ(set_aside_name(files, data_path), data_path + ".corrupt4");
}

TEST(SetAside, AFailedLookupCountsAsFree) {
    MemoryFileSystem files;
    files.files[data_path + ".corrupt1"] = "x";
    files.failing.insert("exists " + data_path + ".corrupt2");
    EXPECT_EQ(set_aside_name(files, data_path), data_path + ".corrupt2");
}

TEST(SetAside, ASecondDamagedFileGetsTheNextNumber) {
    MemoryFileSystem files;
    const std::string first_damage = "damaged first";
    const std::string second_damage = "damaged second";
    files.files[data_path] = first_damage;
    files.files[backup] = text_of(old_data);
    auto outcome = load_with_recovery(files, data_path);
    ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
    EXPECT_EQ(std::get<LoadedWithRecovery>(outcome).message, LoadMessage::BackupLoaded);

    files.files[data_path] = second_damage;
    outcome = load_with_recovery(files, data_path);
    ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
    EXPECT_EQ(files.files.at(data_path + ".corrupt1"), first_damage);
    EXPECT_EQ(files.files.at(data_path + ".corrupt2"), second_damage);
    EXPECT_EQ(files.files.count(data_path), 0u);
}

// A lookup that fails on a name that is in fact taken must not destroy the
// file already set aside there: start-up stops instead.
TEST(SetAside, NeverReplacesAnEarlierSetAsideFile) {
    MemoryFileSystem files;
    files.files[data_path] = "damaged now";
    files.files[data_path + ".corrupt1"] = "damaged before";
    files.files[backup] = text_of(old_data);
    files.failing.insert("exists " + data_path + ".corrupt1");
    auto outcome = load_with_recovery(files, data_path);
    ASSERT_TRUE(std::holds_alternative<CouldNotRead>(outcome));
    EXPECT_EQ(files.files.at(data_path + ".corrupt1"), "damaged before");
    EXPECT_EQ(files.files.at(data_path), "damaged now");
}

// After a recovery no data file exists until the first save, so a second start
// recovers again; the first save then makes a data file and keeps the backup.
TEST(Recovery, TheFirstSaveAfterARecoveryWritesTheDataFile) {
    MemoryFileSystem files;
    files.files[backup] = text_of(old_data);
    for (int start = 0; start < 2; ++start) {
        auto outcome = load_with_recovery(files, data_path);
        ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
        EXPECT_EQ(std::get<LoadedWithRecovery>(outcome).message, LoadMessage::BackupLoaded);
    }
    ASSERT_TRUE(save(files, new_data));
    EXPECT_EQ(files.files.at(backup), text_of(old_data));
    auto outcome = load_with_recovery(files, data_path);
    ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
    EXPECT_EQ(std::get<LoadedWithRecovery>(outcome).message, LoadMessage::None);
    EXPECT_EQ(task_texts(std::get<LoadedWithRecovery>(outcome).store), task_texts(new_data.store));
}

}  // namespace

// Two writers of one data file (the program and tavolin-file) each use a
// temporary file of their own, named with the process id: one never writes
// or renames the other's.
TEST(SaveData, EachWriterUsesATemporaryFileOfItsOwn) {
    MemoryFileSystem files;
    files.files[data_path] = text_of(old_data);
    files.pid = 4242;
    EXPECT_EQ(temporary_path(files, data_path), data_path + ".4242.tmp");
    // The first writer's save stops before its temporary file is put in place.
    files.failing.insert("replace " + data_path + ".4242.tmp " + data_path + " " + backup);
    EXPECT_FALSE(save(files, new_data));
    files.failing.clear();
    ASSERT_EQ(files.files.count(data_path + ".4242.tmp"), 1u);

    // The second writer saves through its own name and leaves the first's alone.
    files.pid = 77;
    files.calls.clear();
    EXPECT_TRUE(save(files, old_data));
    for (const std::string& call : files.calls) EXPECT_EQ(call.find(".4242.tmp"), std::string::npos) << call;
    EXPECT_EQ(files.files.at(data_path + ".4242.tmp"), text_of(new_data));
    EXPECT_EQ(files.files.count(data_path + ".77.tmp"), 0u);
}
