/*
 * Runs one table of loading scenarios against a file-system back-end given by the caller. Each row
 * becomes files on that back-end, load_with_recovery reads them through a recording wrapper, and
 * the outcome, the reads and the folder listing are compared with the row. The possible sources
 * hold different tasks and opacity, so the loaded content tells which one was used. The order
 * matters: files are put, then made unreadable or blocked, then loaded, then released, and listed
 * only after that.
 */
#include "recovery_cases.h"

#include "model/data_file.h"
#include "recording_file_system.h"

namespace {

struct Data {
    Settings settings;
    TaskStore store;
};

// Only the opacity departs from the default settings, so comparing settings later rests on that
// one value, while the texts tell the stores apart.
Data data_with(std::initializer_list<const char*> texts, std::int32_t opacity) {
    Data data;
    data.settings.opacity = opacity;
    for (const char* text : texts) data.store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return data;
}

// Area keys are dropped, so comparing two results checks the texts and their order, not the area
// or done state of a task.
std::vector<std::string> task_texts(const TaskStore& store) {
    std::vector<std::string> texts;
    for (const auto& [area, list] : store.areas())
        for (const Task& task : list) texts.push_back(task.text);
    return texts;
}

// Three files that differ in tasks and settings, so that the outcome shows
// which one was loaded.
const Data& data_content() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and every row compares with the same content.
    static const Data data = data_with({"from the data file"}, 55);
    return data;
}
const Data& backup_content() {
    static const Data data = data_with({"from the backup", "two"}, 65);
    return data;
}
const Data& temporary_content() {
    static const Data data = data_with({"from the temporary file", "two", "three"}, 75);
    return data;
}

// A damaged file is a good one cut in half: its check line is gone.
std::string text_in_state(const Data& data, FileState state) {
    const std::string text = write_data_text(data.settings, data.store);
    // An unreadable file gets the whole text too: its content is good and only reading it fails. A
    // missing file never comes here, because put returns first.
    return state == FileState::Damaged ? text.substr(0, text.size() / 2) : text;
}

}  // namespace

// The backup is read only when the data file is missing or damaged; an unreadable data file stops
// the load at once. A damaged data file is set aside only after the backup proved loaded, missing
// or damaged, so with an unreadable backup it stays in place. FirstStart needs both files missing,
// whereas a missing data file beside a damaged backup gives Defaults with a message.
const std::vector<RecoveryCase>& recovery_cases() {
    using F = FileState;
    using M = LoadMessage;
    // name, data file, backup, temporary file, setting aside fails: the outcome,
    // its message, whether the data file is set aside, whether the backup is read.
    static const std::vector<RecoveryCase> cases{
        {"DataLoaded", F::Loaded, F::Loaded, F::Missing, false, Expect::DataContent, M::None, false, false},
        {"DataLoadedBackupDamaged", F::Loaded, F::Damaged, F::Missing, false, Expect::DataContent, M::None, false,
         false},
        {"DataUnreadable", F::Unreadable, F::Loaded, F::Missing, false, Expect::Stops, M::None, false, false},
        {"BothMissing", F::Missing, F::Missing, F::Missing, false, Expect::FirstStart, M::None, false, true},
        {"MissingBackupUnreadable", F::Missing, F::Unreadable, F::Missing, false, Expect::Stops, M::None, false, true},
        {"MissingBackupLoaded", F::Missing, F::Loaded, F::Missing, false, Expect::BackupContent, M::BackupLoaded, false,
         true},
        {"MissingBackupDamaged", F::Missing, F::Damaged, F::Missing, false, Expect::Defaults, M::NewListStarted, false,
         true},
        {"DamagedBackupUnreadable", F::Damaged, F::Unreadable, F::Missing, false, Expect::Stops, M::None, false, true},
        {"DamagedBackupLoaded", F::Damaged, F::Loaded, F::Missing, false, Expect::BackupContent, M::BackupLoaded, true,
         true},
        {"DamagedBackupMissing", F::Damaged, F::Missing, F::Missing, false, Expect::Defaults, M::NewListStarted, true,
         true},
        {"DamagedBackupDamaged", F::Damaged, F::Damaged, F::Missing, false, Expect::Defaults, M::NewListStarted, true,
         true},
        {"SettingAsideFailsBackupLoaded", F::Damaged, F::Loaded, F::Missing, true, Expect::Stops, M::None, false, true},
        {"SettingAsideFailsBackupMissing", F::Damaged, F::Missing, F::Missing, true, Expect::Stops, M::None, false,
         true},
        {"SettingAsideFailsBackupDamaged", F::Damaged, F::Damaged, F::Missing, true, Expect::Stops, M::None, false,
         true},
        // A complete temporary file is still never a source: it may be a save
        // that was never confirmed by its rename.
        {"TemporaryLeftDataLoaded", F::Loaded, F::Loaded, F::Loaded, false, Expect::DataContent, M::None, false, false},
        {"TemporaryLeftBothMissing", F::Missing, F::Missing, F::Loaded, false, Expect::FirstStart, M::None, false,
         true},
        {"TemporaryLeftMissingBackupDamaged", F::Missing, F::Damaged, F::Loaded, false, Expect::Defaults,
         M::NewListStarted, false, true},
        {"TemporaryDamagedDamagedBackupLoaded", F::Damaged, F::Loaded, F::Damaged, false, Expect::BackupContent,
         M::BackupLoaded, true, true},
    };
    return cases;
}

// GoogleTest finds this through the type's namespace and prints the row's name on failure instead
// of its raw bytes.
void PrintTo(const RecoveryCase& row, std::ostream* out) { *out << row.name; }

// The name becomes part of the test's name, so each row needs a unique one made of letters and
// digits.
std::string recovery_case_name(const testing::TestParamInfo<RecoveryCase>& info) { return info.param.name; }

void run_recovery_case(RecoveryBackEnd& back_end, const RecoveryCase& row) {
    const std::string data_path = back_end.data_path(row.setting_aside_fails);
    const std::string backup = data_path + ".bak";
    const std::string temporary = data_path + ".tmp";

    // What the folder must hold after loading, built from what was put.
    std::map<std::string, std::string> expected;
    std::vector<std::string> unreadable;
    // Records the same bytes that it hands to the back-end. A missing file leaves no entry, so the
    // listing must not show it either.
    const auto put = [&](const std::string& path, FileState state, const Data& content) {
        if (state == FileState::Missing) return;
        const std::string text = text_in_state(content, state);
        back_end.put(path, text);
        expected[path] = text;
        if (state == FileState::Unreadable) unreadable.push_back(path);
    };
    put(data_path, row.data, data_content());
    put(backup, row.backup, backup_content());
    put(temporary, row.temporary, temporary_content());
    // An ASSERT inside a back-end's put returns from that function alone, so the case has to stop
    // itself here.
    if (testing::Test::HasFatalFailure()) return;
    for (const std::string& path : unreadable) expected[path] = back_end.make_unreadable(path);
    if (row.setting_aside_fails) back_end.block_setting_aside(data_path);

    RecordingFileSystem files(back_end.files());
    const RecoveryOutcome outcome = load_with_recovery(files, data_path);
    // Must come before the listing, since make_unreadable told what a path shows once released.
    back_end.release();

    EXPECT_EQ(files.called("read " + backup), row.backup_read);
    EXPECT_FALSE(files.called("read " + temporary));
    if (row.set_aside) {
        // The same bytes must appear under the new name and vanish from the old one. A row that
        // expects this needs a data file that was put, or at throws.
        expected[data_path + ".corrupt1"] = expected.at(data_path);
        expected.erase(data_path);
    }
    // Loading writes nothing but the setting aside; the backup never changes.
    EXPECT_EQ(back_end.listing(), expected);

    if (row.result == Expect::Stops) {
        ASSERT_TRUE(std::holds_alternative<CouldNotRead>(outcome));
        const IoError& error = std::get<CouldNotRead>(outcome).error;
        // Tells a load stopped by the failed rename from one stopped by a failed read.
        if (row.setting_aside_fails) {
            back_end.expect_setting_aside_error(error);
        } else {
            back_end.expect_unreadable_error(error);
        }
        return;
    }
    ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
    const auto& loaded = std::get<LoadedWithRecovery>(outcome);
    EXPECT_EQ(loaded.message, row.message);
    EXPECT_EQ(loaded.first_start, row.result == Expect::FirstStart);
    switch (row.result) {
        case Expect::DataContent:
            EXPECT_EQ(task_texts(loaded.store), task_texts(data_content().store));
            EXPECT_EQ(loaded.settings, data_content().settings);
            break;
        case Expect::BackupContent:
            EXPECT_EQ(task_texts(loaded.store), task_texts(backup_content().store));
            EXPECT_EQ(loaded.settings, backup_content().settings);
            break;
        // Defaults and FirstStart both end here with an empty store; the message and first_start
        // checked above tell them apart.
        default:
            EXPECT_TRUE(loaded.store.areas().empty());
            EXPECT_EQ(loaded.settings, Settings{});
            break;
    }
}
