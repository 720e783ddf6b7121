// Tavolin.exe's start-up and shutdown, driven from outside as a user's system would.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "e2e_support.h"
#include "model/data_file.h"
#include "platform/system_memory_win.h"
#include "platform/unique_handle_win.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {
// Returns an empty string when the shell gives no folder, so callers must check for that before
// they build a path on it. The shell allocates the text; the holder frees it after the return
// value has been copied.
std::wstring roaming_folder() {
    CoTaskMemory<wchar_t> folder;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, folder.put())) || !folder) return {};
    return folder.get();
}

// Sets only the last-write time; the null arguments leave creation and access times as they are.
// OPEN_EXISTING makes a missing file return false instead of creating one.
bool set_write_time(const std::wstring& path, std::uint64_t filetime) {
    const UniqueHandle file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    // FILETIME wants the low 32 bits first, then the high ones: 0x100000002 becomes {2, 1}.
    FILETIME time{static_cast<DWORD>(filetime), static_cast<DWORD>(filetime >> 32)};
    return SetFileTime(file.get(), nullptr, nullptr, &time) != 0;
}
}  // namespace

namespace {
// Sorted so that two listings of one folder can be compared with ==, whatever order the entries
// were enumerated in.
std::vector<std::wstring> sorted_entries(const std::wstring& folder) {
    auto names = folder_entries(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// A small data file with the given language and one task per text.
std::string data_text(std::optional<std::string> lang, std::initializer_list<const char*> tasks) {
    Settings settings;
    settings.language = std::move(lang);
    TaskStore store;
    // Each task goes to the end of the undated area, so the order of the arguments is the order in
    // the list.
    for (const char* text : tasks) store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return write_data_text(settings, store);
}

// The same file with one task text changed, so that its check line no longer fits.
std::string damaged(std::string text) {
    // Only the first "Alpha" is changed, to "Elpha", and the length stays the same. A text without
    // "Alpha" comes back undamaged, so callers must include such a task.
    const std::size_t at = text.find("Alpha");
    if (at != std::string::npos) text[at] = 'E';
    return text;
}

// Expected messages come from the program's own text table, so a change of wording needs no change
// here. The tests expect language 0 when no language has been loaded, and use 3 for German.
std::wstring entry(std::size_t language, TextId id) {
    const std::string_view text = ui_text_record(language).text(id);
    return widen(text);
}

// The system's text for an error code, as the could-not-read message shows it.
std::wstring system_error_line(DWORD code) {
    LocalMemory<wchar_t> buffer;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a pointer to memory it allocates, so
    // the argument is the address of a pointer cast to a string pointer.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
    // If the system has no text for the code, the buffer stays null and only the suffix is
    // returned.
    std::wstring text(buffer ? buffer.get() : L"", buffer ? length : 0);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    // For ERROR_SHARING_VIOLATION, which is 32, the line ends in " (os error 32)".
    return text + L" (os error " + std::to_wstring(code) + L")";
}

// Starts the program, expects one warning with exactly this text, presses its
// button and returns what the program did next: its control window (null
// when it ended) and, when it ended, its exit code.
struct AfterWarning {
    bool warned = false;
    std::wstring text;
    HWND control = nullptr;
};
// When the program does not start or no box appears, warned stays false and text is empty, so
// callers assert warned before they compare the text. It returns right after the button press:
// whether the program then goes on or ends is for the caller to wait for.
AfterWarning start_and_answer_warning(Process& program, const std::wstring& exe) {
    AfterWarning after;
    if (!program.start(exe)) return after;
    const auto box = wait_for_message_box(program.id());
    if (!box) return after;
    after.warned = true;
    after.text = box->text;
    EXPECT_EQ(box->caption, L"Tavolin");
    // This has to be looked at while the box is still open, since the program may create its
    // control window as soon as the button is pressed.
    EXPECT_TRUE(top_level_windows(program.id(), L"TavolinCtl").empty()) << "the warning comes before any window";
    press_visible_button(box->dialog);
    return after;
}

// Closes the program through its control window and returns the exit code.
std::optional<DWORD> close_and_wait(Process& process) {
    // Without a control window the result is nullopt, which never equals an exit code of 0. A
    // comparison with 0 therefore also proves that the program reached normal mode.
    HWND control = wait_for_window(process.id(), L"TavolinCtl");
    if (!control) return std::nullopt;
    post_close(control);
    return process.wait_exit(10s);
}
}  // namespace

// The folder is listed before the start and compared twice, once while the program runs and once
// after it has ended, so that a write at start-up can be told from one at shutdown.
TEST(Startup, FirstStartShowsNothingWritesNothingAndEndsOnClose) {
    auto copy = make_portable_copy();
    const auto before = sorted_entries(copy->folder.path());
    Process program;
    ASSERT_TRUE(program.start(copy->exe));
    HWND control = wait_for_window(program.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr) << "no control window";
    wchar_t title[64] = {};
    GetWindowTextW(control, title, 64);
    EXPECT_STREQ(title, L"Tavolin");
    EXPECT_FALSE(IsWindowVisible(control));
    // A tool window gets no taskbar button, so together with the missing WS_VISIBLE style the
    // control window stays out of the user's sight.
    EXPECT_TRUE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // That no box appears can only be shown over a span of time. The half second also gives a late
    // write the chance to show up in the listing that follows.
    EXPECT_TRUE(no_message_box_within(program.id(), 500ms));
    EXPECT_EQ(sorted_entries(copy->folder.path()), before) << "a first start writes no file";

    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    EXPECT_EQ(sorted_entries(copy->folder.path()), before) << "shutdown writes no file";
}

TEST(Startup, SecondStartEndsAtOnceAndLeavesTheFirstAlone) {
    auto copy = make_portable_copy();
    Process first;
    ASSERT_TRUE(first.start(copy->exe));
    // The first copy must have got as far as its control window before the second starts;
    // otherwise either of them could turn out to be the first.
    HWND control = wait_for_window(first.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr);

    // Another copy elsewhere: the mutex is per logon session, not per folder.
    auto other = make_portable_copy();
    Process second;
    ASSERT_TRUE(second.start(other->exe));
    // Finding another copy running counts as a normal end, hence 0 and not an error code.
    EXPECT_EQ(second.wait_exit(10s), std::optional<DWORD>(0));
    EXPECT_TRUE(top_level_windows(second.id(), L"TavolinCtl").empty());
    // These are the two files the portable copy is made of, so the second start has added nothing.
    EXPECT_TRUE(sorted_entries(other->folder.path()) == (std::vector<std::wstring>{L"Tavolin.exe", L"portable.txt"}));

    EXPECT_TRUE(first.running());
    // A timeout of 0 asks for the window as it is now, and the same handle shows that it was not
    // closed and created again.
    EXPECT_EQ(wait_for_window(first.id(), L"TavolinCtl", 0ms), control) << "the first keeps its control window";
    EXPECT_EQ(close_and_wait(first), std::optional<DWORD>(0));
}

// The damaged file must be moved aside byte for byte, the backup must stay where it is, and the
// data path must be left empty: loading the backup does not write a new data file at once.
TEST(Startup, DamagedFileWithGoodBackupLoadsTheBackupAndKeepsTheDamagedFile) {
    auto copy = make_portable_copy();
    const std::string broken = damaged(data_text(std::nullopt, {"Alpha", "Beta"}));
    const std::string backup = data_text(std::nullopt, {"Gamma"});
    ASSERT_TRUE(write_file(copy->data_path(), broken));
    ASSERT_TRUE(write_file(copy->data_path() + L".bak", backup));

    Process program;
    const AfterWarning after = start_and_answer_warning(program, copy->exe);
    ASSERT_TRUE(after.warned);
    EXPECT_EQ(after.text, entry(0, TextId::TaskFileDamagedBackupLoaded));
    ASSERT_NE(wait_for_window(program.id(), L"TavolinCtl"), nullptr) << "the program goes on after the warning";
    EXPECT_FALSE(file_exists(copy->data_path()));
    EXPECT_EQ(read_file(copy->data_path() + L".corrupt1"), std::optional<std::string>(broken));
    EXPECT_EQ(read_file(copy->data_path() + L".bak"), std::optional<std::string>(backup));
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

TEST(Startup, SecondDamagedFileGetsTheNextNumber) {
    auto copy = make_portable_copy();
    // Any content will do here, as the program has to step over the taken name without changing
    // the file that holds it.
    const std::string first = "left from last time";
    const std::string broken = damaged(data_text(std::nullopt, {"Alpha"}));
    ASSERT_TRUE(write_file(copy->data_path() + L".corrupt1", first));
    ASSERT_TRUE(write_file(copy->data_path(), broken));
    ASSERT_TRUE(write_file(copy->data_path() + L".bak", data_text(std::nullopt, {"Gamma"})));

    Process program;
    const AfterWarning after = start_and_answer_warning(program, copy->exe);
    ASSERT_TRUE(after.warned);
    EXPECT_EQ(after.text, entry(0, TextId::TaskFileDamagedBackupLoaded));
    EXPECT_EQ(read_file(copy->data_path() + L".corrupt1"), std::optional<std::string>(first));
    // Number 1 is taken, so the damaged file goes to number 2.
    EXPECT_EQ(read_file(copy->data_path() + L".corrupt2"), std::optional<std::string>(broken));
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

TEST(Startup, BackupWithGermanSettingsWarnsInGerman) {
    auto copy = make_portable_copy();
    ASSERT_TRUE(write_file(copy->data_path(), damaged(data_text(std::nullopt, {"Alpha"}))));
    ASSERT_TRUE(write_file(copy->data_path() + L".bak", data_text("de", {"Gamma"})));
    Process program;
    const AfterWarning after = start_and_answer_warning(program, copy->exe);
    ASSERT_TRUE(after.warned);
    // German only if the backup's settings were loaded.
    EXPECT_EQ(after.text, entry(3, TextId::TaskFileDamagedBackupLoaded));
    // If both languages had the same wording, the check above would pass without the German
    // settings having been loaded.
    EXPECT_NE(entry(3, TextId::TaskFileDamagedBackupLoaded), entry(0, TextId::TaskFileDamagedBackupLoaded));
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

TEST(Startup, DamagedFileAndBackupStartANewList) {
    auto copy = make_portable_copy();
    const std::string broken = damaged(data_text(std::nullopt, {"Alpha"}));
    // The backup asks for German so that any use of its settings would show in the language of the
    // warning.
    const std::string broken_backup = damaged(data_text("de", {"Alpha", "Beta"}));
    ASSERT_TRUE(write_file(copy->data_path(), broken));
    ASSERT_TRUE(write_file(copy->data_path() + L".bak", broken_backup));

    Process program;
    const AfterWarning after = start_and_answer_warning(program, copy->exe);
    ASSERT_TRUE(after.warned);
    EXPECT_EQ(after.text, entry(0, TextId::TaskFileDamagedNewList))
        << "nothing of the damaged backup is used, its language neither";
    ASSERT_NE(wait_for_window(program.id(), L"TavolinCtl"), nullptr);
    EXPECT_FALSE(file_exists(copy->data_path()));
    EXPECT_EQ(read_file(copy->data_path() + L".corrupt1"), std::optional<std::string>(broken));
    // Only the damaged data file is moved aside; the damaged backup keeps its name and its bytes.
    EXPECT_EQ(read_file(copy->data_path() + L".bak"), std::optional<std::string>(broken_backup));
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

namespace {
// A file that another program holds open without sharing cannot be read: the
// could-not-read message shows the data path (also when the backup was the
// one held) with the system's error, and no file changes, a damaged one neither.
enum class Content { None, Good, Damaged };
// One row of the table: which files exist, in what state, and which of them is held open. The held
// file must be one that exists, because the test opens it with OPEN_EXISTING.
struct HeldCase {
    const char* name;
    Content data;
    Content backup;
    bool hold_backup;  // false: the data file is held
};
class HeldOpen : public ::testing::TestWithParam<HeldCase> {};
}  // namespace

// The steps depend on their order: write the files, record them, hold one, run the program to its
// end, let go, record again. An exit code of 0 without a control window means that start-up
// stopped after the message.
TEST_P(HeldOpen, StopsStartUpAndChangesNothing) {
    const HeldCase& c = GetParam();
    auto copy = make_portable_copy();
    // Called for Good and Damaged only. None has to be sorted out by the caller, since anything
    // but Good yields the damaged text.
    const auto contents = [](Content content) {
        const std::string good = data_text(std::nullopt, {"Alpha"});
        return content == Content::Good ? good : damaged(good);
    };
    if (c.data != Content::None) {
        ASSERT_TRUE(write_file(copy->data_path(), contents(c.data)));
    }
    if (c.backup != Content::None) {
        ASSERT_TRUE(write_file(copy->data_path() + L".bak", contents(c.backup)));
    }
    // Recorded before the file is held, because the test's own reads would be refused as well once
    // it is open without sharing.
    std::vector<std::pair<std::wstring, std::optional<std::string>>> before;
    for (const std::wstring& name : sorted_entries(copy->folder.path())) {
        before.emplace_back(name, read_file(copy->folder.file(name)));
    }
    const std::wstring held_path = c.hold_backup ? copy->data_path() + L".bak" : copy->data_path();
    // A share mode of 0 makes other attempts to open the file for reading fail with
    // ERROR_SHARING_VIOLATION, the code expected in the message.
    UniqueHandle held(CreateFileW(held_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.valid());

    Process program;
    const AfterWarning after = start_and_answer_warning(program, copy->exe);
    const auto exit_code = program.wait_exit();
    // Let go only after the program has ended, so that the file was held for the whole run, and
    // before the folder is read again below.
    held.reset();
    ASSERT_TRUE(after.warned) << c.name;
    EXPECT_EQ(after.text, entry(0, TextId::CouldNotReadTaskFile) + L"\n\n" + copy->data_path() + L"\n" +
                              system_error_line(ERROR_SHARING_VIOLATION))
        << c.name;
    EXPECT_EQ(exit_code, std::optional<DWORD>(0)) << c.name;
    // Names and contents are both compared, so a rename, an added file and a changed byte would
    // each show.
    std::vector<std::pair<std::wstring, std::optional<std::string>>> after_files;
    for (const std::wstring& name : sorted_entries(copy->folder.path())) {
        after_files.emplace_back(name, read_file(copy->folder.file(name)));
    }
    EXPECT_EQ(after_files, before) << c.name;
}

// The second row has a good backup that must not be loaded instead: a file that cannot be read is
// not treated as a damaged one. In the last row the damaged file must stay under its own name,
// since the backup could not be read.
INSTANTIATE_TEST_SUITE_P(Table, HeldOpen,
                         ::testing::Values(HeldCase{"data file held", Content::Good, Content::None, false},
                                           HeldCase{"data file held, backup good", Content::Good, Content::Good, false},
                                           HeldCase{"no data file, backup held", Content::None, Content::Good, true},
                                           HeldCase{"damaged data file, backup held", Content::Damaged, Content::Good,
                                                    true}));

// The copy is made without portable mode, so the program turns to the per-user folder, where a
// plain file stands in the way of creating it.
TEST(Startup, DataFolderThatCannotBeMadeShowsTheMessageWithoutAPath) {
    const std::wstring roaming = roaming_folder();
    ASSERT_FALSE(roaming.empty());
    const std::wstring blocker = roaming + L"\\Tavolin";
    if (file_exists(blocker)) GTEST_SKIP() << "this session already has a per-user data folder; not touching it";
    // A file where the folder should be.
    ASSERT_TRUE(write_file(blocker, "not a folder"));
    auto copy = make_portable_copy(L"Tavolin.exe", false);
    Process program;
    const AfterWarning after = start_and_answer_warning(program, copy->exe);
    const auto exit_code = program.wait_exit();
    const auto blocker_after = read_file(blocker);
    // The blocker lies in the real user profile, so it is read and deleted before the checks: a
    // failed ASSERT leaves the test at once and would leave the file behind.
    DeleteFileW(blocker.c_str());
    ASSERT_TRUE(after.warned);
    // The path part is empty here. The blank line, the empty path and the line break after it add
    // up to three line breaks in a row.
    EXPECT_EQ(after.text, entry(0, TextId::CouldNotReadTaskFile) + L"\n\n\nentity already exists");
    EXPECT_EQ(exit_code, std::optional<DWORD>(0));
    EXPECT_EQ(blocker_after, std::optional<std::string>("not a folder"));
}

// The current file and both old ones hold different tasks, so whichever was copied over another
// would be seen in the bytes.
TEST(Startup, NoMigrationOverAnExistingDataFile) {
    auto copy = make_portable_copy();
    const std::string current = data_text(std::nullopt, {"Gamma"});
    ASSERT_TRUE(write_file(copy->data_path(), current));
    // The old file is written later, so it is the newer one.
    ASSERT_TRUE(write_file(copy->folder.file(L"Vellumstack-data.txt"), data_text(std::nullopt, {"Alpha"})));
    ASSERT_TRUE(write_file(copy->folder.file(L"Vellumstack-data.txt.bak"), data_text(std::nullopt, {"Beta"})));
    Process program;
    ASSERT_TRUE(program.start(copy->exe));
    ASSERT_NE(wait_for_window(program.id(), L"TavolinCtl"), nullptr);
    EXPECT_TRUE(no_message_box_within(program.id(), 300ms));
    EXPECT_EQ(read_file(copy->data_path()), std::optional<std::string>(current));
    // The old backup must not be brought over on its own either, where it would stand beside a
    // data file it does not belong to.
    EXPECT_FALSE(file_exists(copy->data_path() + L".bak"));
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

// Data file and backup are both copied to the new names, byte for byte, and the originals stay.
// Their contents differ, so that a swap of the two would be noticed.
TEST(Startup, OldProductFileBesideThePortableCopyIsCopiedInAndKept) {
    auto copy = make_portable_copy();
    const std::string old_file = data_text(std::nullopt, {"Alpha", "Beta"});
    const std::string old_backup = data_text(std::nullopt, {"Alpha"});
    ASSERT_TRUE(write_file(copy->folder.file(L"Vellumstack-data.txt"), old_file));
    ASSERT_TRUE(write_file(copy->folder.file(L"Vellumstack-data.txt.bak"), old_backup));

    Process program;
    ASSERT_TRUE(program.start(copy->exe));
    ASSERT_NE(wait_for_window(program.id(), L"TavolinCtl"), nullptr);
    // A copy that did not load would have shown the damaged-file warning.
    EXPECT_TRUE(no_message_box_within(program.id(), 500ms));
    EXPECT_EQ(read_file(copy->data_path()), std::optional<std::string>(old_file));
    EXPECT_EQ(read_file(copy->data_path() + L".bak"), std::optional<std::string>(old_backup));
    EXPECT_EQ(read_file(copy->folder.file(L"Vellumstack-data.txt")), std::optional<std::string>(old_file));
    EXPECT_EQ(read_file(copy->folder.file(L"Vellumstack-data.txt.bak")), std::optional<std::string>(old_backup));
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

TEST(Startup, NoMigrationOverAnExistingBackup) {
    auto copy = make_portable_copy();
    const std::string backup = data_text(std::nullopt, {"Gamma"});
    ASSERT_TRUE(write_file(copy->data_path() + L".bak", backup));
    ASSERT_TRUE(write_file(copy->folder.file(L"Vellumstack-data.txt"), data_text(std::nullopt, {"Alpha"})));

    Process program;
    // No data file but a backup: the backup is loaded, the old file is not brought over.
    const AfterWarning after = start_and_answer_warning(program, copy->exe);
    ASSERT_TRUE(after.warned);
    // A missing data file with a usable backup gives the same message as a damaged data file.
    EXPECT_EQ(after.text, entry(0, TextId::TaskFileDamagedBackupLoaded));
    EXPECT_FALSE(file_exists(copy->data_path()));
    EXPECT_EQ(read_file(copy->data_path() + L".bak"), std::optional<std::string>(backup));
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

// The program must end with 1 when it cannot create its mutex, unlike the second start above,
// which finds a real mutex and ends with 0.
TEST(Startup, MutexNameTakenByAnotherKindOfObjectEndsWithOne) {
    // An event under the mutex's name makes CreateMutexW fail.
    UniqueHandle squatter(CreateEventW(nullptr, TRUE, FALSE, L"Local\\Tavolin.SingleInstance"));
    ASSERT_TRUE(squatter.valid());
    auto copy = make_portable_copy();
    Process program;
    ASSERT_TRUE(program.start(copy->exe));
    const auto exit_code = program.wait_exit();
    // The event has to exist until the program has ended, as it is what keeps the name taken.
    squatter.reset();
    EXPECT_EQ(exit_code, std::optional<DWORD>(1));
    // #32770 is the system's window class for dialogs, message boxes included.
    EXPECT_TRUE(top_level_windows(program.id(), L"#32770").empty());
}

// Three kinds of start are told apart: the uninstall switch, which wins even under a setup name, a
// setup name alone, and normal mode for anything else tried here.
TEST(Startup, UninstallSwitchAndSetupNameDoNotStartNormalMode) {
    struct Case {
        const wchar_t* exe_name;
        const wchar_t* arguments;
    };
    // The second case puts the switch in quotes between other arguments: it must be found at any
    // of these places and compared after the quotes are removed.
    for (const Case& c : {Case{L"Tavolin.exe", L"--uninstall"}, Case{L"Tavolin.exe", L"a \"--uninstall\" b"},
                          Case{L"MySetup.exe", L"--uninstall"}}) {
        auto copy = make_portable_copy(c.exe_name);
        Process program;
        ASSERT_TRUE(program.start(copy->exe, c.arguments));
        // Uninstalling asks first; No ends it with 0 and changes nothing.
        const std::optional<MessageBoxSeen> question = wait_for_message_box(program.id());
        ASSERT_TRUE(question) << c.exe_name << L" " << c.arguments;
        EXPECT_EQ(question->caption, L"Tavolin");
        // This is the message a click on the No button would send to the dialog. Posting it does
        // not make the test wait for the other process.
        PostMessageW(question->dialog, WM_COMMAND, IDNO, 0);
        EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0)) << c.exe_name << L" " << c.arguments;
        EXPECT_TRUE(top_level_windows(program.id(), L"TavolinCtl").empty());
    }
    {
        // A setup name without the switch shows the setup window, no planner.
        auto copy = make_portable_copy(L"MySetup.exe");
        Process program;
        ASSERT_TRUE(program.start(copy->exe));
        const HWND setup = wait_for_window(program.id(), L"TavolinSetup");
        ASSERT_NE(setup, nullptr);
        EXPECT_TRUE(top_level_windows(program.id(), L"TavolinCtl").empty());
        EXPECT_TRUE(post_close(setup));
        EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    }
    // Letter case and appended text are no switch: normal mode.
    auto copy = make_portable_copy();
    Process program;
    ASSERT_TRUE(program.start(copy->exe, L"--Uninstall --uninstallx"));
    // The exit code is the whole check: it can only be 0 here if a control window appeared and
    // could be closed.
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}

// This runs against the real roaming folder, so the test first makes sure there is nothing of the
// user's to lose and afterwards removes what the start has created.
TEST(Startup, PerUserStartCreatesTheFolderAndCopiesTheNewestOldFile) {
    const std::wstring roaming = roaming_folder();
    ASSERT_FALSE(roaming.empty());
    const std::wstring folder = roaming + L"\\Tavolin";
    const std::wstring target = folder + L"\\Tavolin-data.txt";
    // The target is deleted further down, so the test must not go on where a user's own file has
    // that name.
    if (file_exists(target) || file_exists(target + L".bak") ||
        file_exists(roaming + L"\\Vellumstack\\Vellumstack-data.txt")) {
        GTEST_SKIP() << "this session already has per-user data files; not touching them";
    }
    // Remembered so that the clean-up removes the folder only if this test's start created it.
    const bool folder_was_there = file_exists(folder);

    auto copy = make_portable_copy(L"Tavolin.exe", false);
    const std::string older = data_text(std::nullopt, {"Alpha"});
    const std::string newer = data_text(std::nullopt, {"Alpha", "Beta"});
    ASSERT_TRUE(write_file(copy->folder.file(L"Tavolin-data.txt"), older));
    ASSERT_TRUE(write_file(copy->folder.file(L"Vellumstack-data.txt"), newer));
    const std::uint64_t day = 864000000000ull;  // one day in 100 ns steps
    const std::uint64_t base = 133000000000000000ull;
    // The first candidate in the list is the older one: the time decides, not the order.
    ASSERT_TRUE(set_write_time(copy->folder.file(L"Tavolin-data.txt"), base));
    // This makes it 133000864000000000, exactly one day after the other file, whatever the order
    // in which the two were written.
    ASSERT_TRUE(set_write_time(copy->folder.file(L"Vellumstack-data.txt"), base + day));

    Process program;
    ASSERT_TRUE(program.start(copy->exe));
    const bool started = wait_for_window(program.id(), L"TavolinCtl") != nullptr;
    const bool quiet = no_message_box_within(program.id(), 500ms);
    // The results are only collected here and checked after the clean-up, because a failed ASSERT
    // would otherwise leave the copied file in the user's profile.
    const auto copied = read_file(target);
    const auto exit_code = close_and_wait(program);

    DeleteFileW(target.c_str());
    // RemoveDirectoryW takes only an empty folder, so the file has to be deleted first, and
    // anything else in the folder keeps it in place.
    if (!folder_was_there) RemoveDirectoryW(folder.c_str());

    ASSERT_TRUE(started);
    EXPECT_TRUE(quiet);
    EXPECT_EQ(copied, std::optional<std::string>(newer));
    EXPECT_EQ(read_file(copy->folder.file(L"Tavolin-data.txt")), std::optional<std::string>(older));
    EXPECT_EQ(read_file(copy->folder.file(L"Vellumstack-data.txt")), std::optional<std::string>(newer));
    EXPECT_EQ(exit_code, std::optional<DWORD>(0));
}

namespace {
// A window of the previous product's control class, on its own thread, that
// notes the WM_CLOSE it gets and stays (as a copy that does not end would).
class OldProductWindow {
public:
    // Returns only once the window and the thread's message queue exist, so the program under test
    // can find the window from its start and the destructor has a thread id to post to.
    OldProductWindow() {
        // Started in the body, when all members have their initial values. Started from the
        // initialiser list, the thread could run before the members declared after thread_ were
        // set.
        thread_ = std::thread([this] { run(); });
        while (!ready_) std::this_thread::sleep_for(5ms);
    }
    // WM_QUIT ends the message loop, and the thread then removes its own window. Closing the
    // window would not do, as its procedure ignores WM_CLOSE. The join keeps this object alive
    // until the thread has stopped using it.
    ~OldProductWindow() {
        PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
        thread_.join();
    }
    bool got_close() const { return got_close_; }

private:
    // Returning 0 for WM_CLOSE keeps the window open, since the default handling would destroy it.
    // Only this message reads the object pointer; those sent during creation arrive before it is
    // set and go to the default procedure.
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_CLOSE) {
            reinterpret_cast<OldProductWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))->got_close_ = true;
            return 0;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }
    void run() {
        thread_id_ = GetCurrentThreadId();
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = proc;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"VellumstackCtl";
        RegisterClassW(&window_class);
        HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"VellumstackCtl", L"Vellumstack", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, window_class.hInstance, nullptr);
        // Set before the thread first fetches messages, so a WM_CLOSE from another process finds
        // the pointer in place.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists before ready
        // Must come last: the constructor goes on as soon as it sees this, and the atomic store
        // also makes the plain thread_id_ written above visible to it.
        ready_ = true;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
        // A window can be destroyed only by the thread that created it, and its class can be
        // unregistered only when no window of it is left.
        DestroyWindow(window);
        UnregisterClassW(L"VellumstackCtl", window_class.hInstance);
    }
    std::thread thread_;
    DWORD thread_id_ = 0;
    std::atomic<bool> ready_{false};
    // Written on the window's thread and read by the test, hence atomic.
    std::atomic<bool> got_close_{false};
};
}  // namespace

// The old window is created before the program starts and goes away only after the program has
// ended, so it outlasts the whole wait.
TEST(Startup, AsksACopyUnderThePreviousNameToCloseAndWaitsForIt) {
    OldProductWindow old_copy;
    auto copy = make_portable_copy();
    Process program;
    // Taken before the start, so the measured time includes the whole wait. The lower limit of 4.5
    // s leaves some room below the 5 s, and the 20 s for the window leave room above it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.start(copy->exe));
    HWND control = wait_for_window(program.id(), L"TavolinCtl", 20s);
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(old_copy.got_close());
    // This process did not end, so start-up went on only after its 5 s wait.
    EXPECT_GE(waited, 4500ms);
    EXPECT_EQ(close_and_wait(program), std::optional<DWORD>(0));
}
