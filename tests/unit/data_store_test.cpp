// Saving through the temporary file and the backup, and loading with recovery.
#include "model/data_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_file_system.h"

namespace {

const std::string data_path = "C:/Users/u/AppData/Roaming/Tavolin/Tavolin-data.txt";
const std::string temporary = data_path + ".tmp";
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
    for (std::string call : {"flush " + temporary, "close " + temporary, "exists " + data_path,
                             "copy " + data_path + " " + backup, "rename " + temporary + " " + data_path}) {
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

// Every call of a save fails in turn: the data file is always a complete file,
// the old one when the rename did not happen, and the result says so.
TEST(SaveData, AFailureAtAnyStepLeavesTheOldDataFileAndReportsIt) {
    const std::vector<std::string> calls = calls_of_a_save(true);
    const std::string older_backup = text_of(data_with({"older"}));
    for (std::size_t failing = 1; failing <= calls.size(); ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing) + ": " + calls[failing - 1]);
        MemoryFileSystem files;
        files.write_limit = 7;
        files.files[data_path] = text_of(old_data);
        files.files[backup] = older_backup;
        files.fail_call = failing;
        EXPECT_FALSE(save(files, new_data));

        EXPECT_EQ(files.files.at(data_path), text_of(old_data));
        const bool copied = failing > calls.size() - 1;  // only the rename came after the copy
        EXPECT_EQ(files.files.at(backup), copied ? text_of(old_data) : older_backup);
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
        SCOPED_TRACE("failing call " + std::to_string(failing) + ": " + calls[failing - 1]);
        MemoryFileSystem files;
        files.write_limit = 7;
        files.fail_call = failing;
        EXPECT_FALSE(save(files, new_data));
        EXPECT_EQ(files.files.count(data_path), 0u);
        EXPECT_EQ(files.files.count(backup), 0u);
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
    files.failing.insert("copy " + data_path + " " + backup);
    files.injected = IoError{false, 112, "There is not enough space on the disk."};
    auto failure = save_data_file(files, data_path, new_data.settings, new_data.store);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::CopyToBackup);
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

// The recovery table, row by row.
enum class FileState { Loaded, Unreadable, Missing, Damaged };

void put(MemoryFileSystem& files, const std::string& path, FileState state, const Data& data) {
    std::string text = text_of(data);
    switch (state) {
        case FileState::Loaded:
            files.files[path] = text;
            break;
        case FileState::Damaged:
            files.files[path] = text.substr(0, text.size() / 2);
            break;
        case FileState::Unreadable:
            files.files[path] = text;
            files.failing.insert("read " + path);
            break;
        case FileState::Missing:
            break;
    }
}

enum class Expect { DataContent, BackupContent, Defaults, FirstStart, Stops };

struct RecoveryRow {
    const char* name;
    FileState data;
    FileState backup;
    bool setting_aside_fails;
    Expect result;
    LoadMessage message;
    bool set_aside;  // the data file ends up as ".corrupt1"
    bool backup_read;
};

void PrintTo(const RecoveryRow& row, std::ostream* out) { *out << row.name; }

class Recovery : public testing::TestWithParam<RecoveryRow> {};

TEST_P(Recovery, FollowsTheTable) {
    const RecoveryRow& row = GetParam();
    const Data data_content = data_with({"from the data file"});
    const Data backup_content = data_with({"from the backup", "two"});
    MemoryFileSystem files;
    put(files, data_path, row.data, data_content);
    put(files, backup, row.backup, backup_content);
    const std::string set_aside_path = data_path + ".corrupt1";
    if (row.setting_aside_fails) files.failing.insert("rename-new " + data_path + " " + set_aside_path);
    files.injected = IoError{false, 32, "The file is in use."};
    const auto before = files.files;

    RecoveryOutcome outcome = load_with_recovery(files, data_path);

    bool read_backup = false;
    for (const std::string& call : files.calls) read_backup |= call == "read " + backup;
    EXPECT_EQ(read_backup, row.backup_read);
    if (row.result == Expect::Stops) {
        ASSERT_TRUE(std::holds_alternative<CouldNotRead>(outcome));
        EXPECT_EQ(std::get<CouldNotRead>(outcome).error, files.injected);
        EXPECT_EQ(files.files, before);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
    const auto& loaded = std::get<LoadedWithRecovery>(outcome);
    EXPECT_EQ(loaded.message, row.message);
    EXPECT_EQ(loaded.first_start, row.result == Expect::FirstStart);
    switch (row.result) {
        case Expect::DataContent:
            EXPECT_EQ(task_texts(loaded.store), task_texts(data_content.store));
            break;
        case Expect::BackupContent:
            EXPECT_EQ(task_texts(loaded.store), task_texts(backup_content.store));
            break;
        default:
            EXPECT_TRUE(loaded.store.areas().empty());
            EXPECT_EQ(loaded.settings, Settings{});
            break;
    }
    auto expected_files = before;
    if (row.set_aside) {
        expected_files[set_aside_path] = expected_files.at(data_path);
        expected_files.erase(data_path);
    }
    // Loading writes nothing but the setting aside; the backup never changes.
    EXPECT_EQ(files.files, expected_files);
}

using F = FileState;
using M = LoadMessage;
INSTANTIATE_TEST_SUITE_P(
    Rows, Recovery,
    testing::Values(
        RecoveryRow{"DataLoaded", F::Loaded, F::Loaded, false, Expect::DataContent, M::None, false, false},
        RecoveryRow{"DataUnreadable", F::Unreadable, F::Loaded, false, Expect::Stops, M::None, false, false},
        RecoveryRow{"BothMissing", F::Missing, F::Missing, false, Expect::FirstStart, M::None, false, true},
        RecoveryRow{"MissingBackupUnreadable", F::Missing, F::Unreadable, false, Expect::Stops, M::None, false, true},
        RecoveryRow{"MissingBackupLoaded", F::Missing, F::Loaded, false, Expect::BackupContent, M::BackupLoaded, false,
                    true},
        RecoveryRow{"MissingBackupDamaged", F::Missing, F::Damaged, false, Expect::Defaults, M::NewListStarted, false,
                    true},
        RecoveryRow{"DamagedBackupUnreadable", F::Damaged, F::Unreadable, false, Expect::Stops, M::None, false, true},
        RecoveryRow{"DamagedBackupLoaded", F::Damaged, F::Loaded, false, Expect::BackupContent, M::BackupLoaded, true,
                    true},
        RecoveryRow{"DamagedBackupMissing", F::Damaged, F::Missing, false, Expect::Defaults, M::NewListStarted, true,
                    true},
        RecoveryRow{"DamagedBackupDamaged", F::Damaged, F::Damaged, false, Expect::Defaults, M::NewListStarted, true,
                    true},
        RecoveryRow{"SettingAsideFailsBackupLoaded", F::Damaged, F::Loaded, true, Expect::Stops, M::None, false, true},
        RecoveryRow{"SettingAsideFailsBackupMissing", F::Damaged, F::Missing, true, Expect::Stops, M::None, false,
                    true},
        RecoveryRow{"SettingAsideFailsBackupDamaged", F::Damaged, F::Damaged, true, Expect::Stops, M::None, false,
                    true}),
    [](const testing::TestParamInfo<RecoveryRow>& row) { return std::string(row.param.name); });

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
