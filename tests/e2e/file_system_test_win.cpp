// Saving and loading with recovery through the Win32 backend on a real file
// system, each test in its own temporary folder; and tavolin-file.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "model/data_store.h"
#include "model/file_tool.h"
#include "model/task_export.h"
#include "platform/unique_handle_win.h"
#include "platform/utf_win.h"
#include "recovery_cases.h"

namespace {

bool path_exists(const std::string& path) { return e2e::file_exists(to_wide(path)); }

// The shared temporary folder, with the UTF-8 paths the file seam takes.
class Folder {
public:
    // The empty-path test comes first, since at() on an empty path would yield a name such as
    // "\Tavolin-data.txt" at the root of the current drive.
    bool made() const { return !folder_.path().empty() && path_exists(path()); }
    std::string path() const { return to_utf8(folder_.path()); }
    std::string at(const std::string& name) const { return path() + "\\" + name; }

private:
    e2e::TempFolder folder_;
};

struct Data {
    Settings settings;
    TaskStore store;
};

// Each text is appended to the undated area, so the store's order is the order of the list: {"old
// one", "old two"} gives two tasks, in that order. The settings keep their defaults.
Data data_with(std::initializer_list<const char*> texts) {
    Data data;
    for (const char* text : texts) data.store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return data;
}

// Expected file contents come from the program's own writer, so comparing with them shows which
// version of the data a file holds, not that the format itself is right.
std::string text_of(const Data& data) { return write_data_text(data.settings, data.store); }

std::vector<std::string> task_texts(const TaskStore& store) {
    std::vector<std::string> texts;
    for (const Task& task : store.tasks_of_area(AreaKey::undated())) texts.push_back(task.text);
    return texts;
}

// The test framework builds a new fixture object for each test, so folder, data path and sample
// data are never shared between tests.
class Win32Files : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes outside a
        // folder that was really made.
        ASSERT_TRUE(folder_.made());
        data_ = folder_.at("Tavolin-data.txt");
    }
    // The assertion leaves only this helper: the test is marked as failed but carries on with its
    // next line.
    void put(const std::string& path, const std::string& bytes) { ASSERT_TRUE(e2e::write_file(to_wide(path), bytes)); }
    std::string contents(const std::string& path) { return e2e::read_file(to_wide(path)).value_or("<none>"); }
    RecoveryOutcome load() { return load_with_recovery(files_, data_); }
    // The result refers into the outcome passed in. With loaded(load()) that outcome is a
    // temporary, so use the member within the same statement and do not keep the reference. The
    // static fallback gives the caller something valid to read after the expectation has failed.
    const LoadedWithRecovery& loaded(const RecoveryOutcome& outcome) {
        EXPECT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
        static const LoadedWithRecovery none{};
        return std::holds_alternative<LoadedWithRecovery>(outcome) ? std::get<LoadedWithRecovery>(outcome) : none;
    }

    Folder folder_;
    std::string data_;
    FileSystem& files_ = system_file_system();
    const Data old_ = data_with({"old one", "old two"});
    const Data new_ = data_with({"new one"});
    // Built once: each build gives its tasks identities of their own.
    const Data older_ = data_with({"older"});
    // At most the first 40 bytes of a valid text. Tests append a word to it to tell one damaged
    // file from another.
    const std::string damaged_ = text_of(data_with({"cut short"})).substr(0, 40);
};

TEST_F(Win32Files, FirstSaveMakesTheDataFileAndTheSecondTheBackup) {
    ASSERT_TRUE(save_data(files_, data_, old_.settings, old_.store));
    EXPECT_EQ(contents(data_), text_of(old_));
    EXPECT_FALSE(path_exists(data_ + ".bak"));
    // The temporary file must be gone after a successful save.
    EXPECT_FALSE(path_exists(temporary_path(files_, data_)));
    ASSERT_TRUE(save_data(files_, data_, new_.settings, new_.store));
    EXPECT_EQ(contents(data_), text_of(new_));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
}

// Not a case of the shared table: the data file's folder itself is missing.
TEST_F(Win32Files, MissingFolderIsAFirstStartToo) {
    data_ = folder_.at("not-made\\Tavolin-data.txt");
    EXPECT_TRUE(loaded(load()).first_start);
}

// Each load must move the damaged file to the first free number and still find the backup usable.
// The three damaged texts differ, so an earlier set-aside file that got overwritten would show.
// Numbers 1 and 2 go to files, 3 is taken by a folder, and the third damaged file lands on 4.
TEST_F(Win32Files, SetAsideFilesAreNumbered) {
    put(data_ + ".bak", text_of(old_));
    put(data_, damaged_);
    EXPECT_EQ(loaded(load()).message, LoadMessage::BackupLoaded);
    put(data_, damaged_ + "second");
    EXPECT_EQ(loaded(load()).message, LoadMessage::BackupLoaded);
    EXPECT_EQ(contents(data_ + ".corrupt1"), damaged_);
    EXPECT_EQ(contents(data_ + ".corrupt2"), damaged_ + "second");
    // A folder takes a number just as a file does.
    ASSERT_TRUE(CreateDirectoryW(to_wide(data_ + ".corrupt3").c_str(), nullptr));
    put(data_, damaged_ + "third");
    EXPECT_EQ(loaded(load()).message, LoadMessage::BackupLoaded);
    EXPECT_EQ(contents(data_ + ".corrupt4"), damaged_ + "third");
}

TEST_F(Win32Files, ASaveBlockedByAFolderFailsAndTheNextOneSucceeds) {
    put(data_, text_of(old_));
    put(data_ + ".bak", text_of(older_));
    // A folder under the temporary file's own name makes creating that file fail, which stops the
    // save at its first step.
    const std::wstring blocker = to_wide(temporary_path(files_, data_));
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    // The result reads the other way round from save_data: here a value means failure, there true
    // means success.
    const auto failure = save_data_file(files_, data_, new_.settings, new_.store);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::CreateTemporary);
    EXPECT_FALSE(failure->error.missing);
    EXPECT_FALSE(failure->error.message.empty());
    // Failing at the temporary file must leave both the data file and the older backup as they
    // were.
    EXPECT_EQ(contents(data_), text_of(old_));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(older_));

    // RemoveDirectoryW takes only an empty folder, so this also shows that the failed save left
    // nothing inside it.
    ASSERT_TRUE(RemoveDirectoryW(blocker.c_str()));
    EXPECT_TRUE(save_data(files_, data_, new_.settings, new_.store));
    EXPECT_EQ(contents(data_), text_of(new_));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
}

// Another program holds the data file during a save: one that keeps every
// opener out, or one that lets only readers in, stops the replacing. A hold of
// 200 ms is waited out; one of 5 s fails the save with the system's "held"
// error, and the data file and the backup keep their old texts.
struct HoldCase {
    // Becomes part of the test's name, where the framework allows only letters, digits and
    // underscores.
    const char* name;
    // The Win32 share mode of the hold: 0 refuses every other opener, FILE_SHARE_READ refuses
    // those that ask to write or delete.
    DWORD share;
    std::chrono::milliseconds period;
    std::optional<SaveStep> failed_step;  // none: the save succeeds
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// HoldCase; without it a failing case would be shown as raw bytes.
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from Win32Files.
class HeldDuringASave : public Win32Files, public testing::WithParamInterface<HoldCase> {};

TEST_P(HeldDuringASave, IsWaitedOutOrFailsCleanly) {
    const HoldCase& c = GetParam();
    put(data_, text_of(old_));
    put(data_ + ".bak", text_of(older_));
    // Declared outside the block so that it outlives the holder. The files are read only after the
    // block, because a hold without sharing would keep contents() out as well.
    std::optional<SaveFailure> failure;
    {
        const e2e::HeldFile holder(to_wide(data_), c.share, c.period);
        // Without a hold really in place, the short cases would pass without testing anything.
        ASSERT_TRUE(holder.held()) << holder.open_error();
        failure = save_data_file(files_, data_, new_.settings, new_.store);
    }
    if (!c.failed_step) {
        ASSERT_FALSE(failure.has_value()) << save_step_name(failure->step) << ": " << failure->error.message;
        EXPECT_EQ(contents(data_), text_of(new_));
        // Three different texts show how far the save got: on success the backup moves from older
        // to old, on failure it stays at older.
        EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
        EXPECT_FALSE(path_exists(temporary_path(files_, data_)));
        return;
    }
    ASSERT_TRUE(failure.has_value()) << "a save against a file held for 5 s counted as done";
    EXPECT_EQ(failure->step, *c.failed_step) << save_step_name(failure->step);
    EXPECT_TRUE(failure->error.held) << failure->error.code << ": " << failure->error.message;
    EXPECT_FALSE(failure->error.message.empty());
    EXPECT_EQ(contents(data_), text_of(old_));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(older_));
    // Once the file is let go, the next save goes through.
    EXPECT_TRUE(save_data(files_, data_, new_.settings, new_.store));
    EXPECT_EQ(contents(data_), text_of(new_));
}

// The two periods bracket the patience of a save: it must outlast a 200 ms hold and give up on one
// of 5 s. Both kinds of sharing must fail at the same step, Replace.
INSTANTIATE_TEST_SUITE_P(
    Holds, HeldDuringASave,
    testing::Values(HoldCase{"NoSharing200ms", 0, std::chrono::milliseconds{200}, std::nullopt},
                    HoldCase{"ReadersOnly200ms", FILE_SHARE_READ, std::chrono::milliseconds{200}, std::nullopt},
                    HoldCase{"NoSharing5s", 0, std::chrono::seconds{5}, SaveStep::Replace},
                    HoldCase{"ReadersOnly5s", FILE_SHARE_READ, std::chrono::seconds{5}, SaveStep::Replace}),
    [](const testing::TestParamInfo<HoldCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(Win32Files, PathsBeyondAsciiWork) {
    // The name is UTF-8 written as bytes. The literal is split after \xA2 because a hex escape
    // takes in every hex digit that follows, and the "c" of "ches" is one.
    const std::string folder = folder_.at(
        "T\xC3\xA2"
        "ches \xE6\x97\xA5\xE6\x9C\xAC");
    ASSERT_TRUE(CreateDirectoryW(to_wide(folder).c_str(), nullptr));
    data_ = folder + "\\Tavolin-data.txt";
    ASSERT_TRUE(save_data(files_, data_, old_.settings, old_.store));
    ASSERT_TRUE(save_data(files_, data_, new_.settings, new_.store));
    EXPECT_EQ(task_texts(loaded(load()).store), task_texts(new_.store));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
}

TEST_F(Win32Files, MissingErrorsAreMissing) {
    // Windows reports a missing file and a missing folder on the way to it with different codes,
    // ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND. Both must count as missing.
    for (const std::string& path : {folder_.at("absent.txt"), folder_.at("no-folder\\absent.txt")}) {
        auto read = files_.read_whole_file(path);
        // Must be fatal, since std::get on the wrong alternative throws.
        ASSERT_TRUE(std::holds_alternative<IoError>(read));
        EXPECT_TRUE(std::get<IoError>(read).missing) << std::get<IoError>(read).code;
        EXPECT_EQ(files_.exists(path), Existence::Absent);
    }
}

// The shared recovery cases on the real file system, each in its own folder.
// Another program holding a file open makes the failures: without shared
// reading the file cannot be read, without shared deletion it cannot be
// renamed, so not set aside.
class Win32BackEnd : public RecoveryBackEnd {
public:
    // An ASSERT cannot be used in a constructor, because it returns from the function; this check
    // records the failure and goes on.
    Win32BackEnd() { EXPECT_TRUE(folder_.made()); }
    FileSystem& files() override { return system_file_system(); }
    // The path is the same for either value of the argument.
    std::string data_path(bool) override { return folder_.at("Tavolin-data.txt"); }
    void put(const std::string& path, const std::string& bytes) override {
        ASSERT_TRUE(e2e::write_file(to_wide(path), bytes)) << path;
    }
    std::string make_unreadable(const std::string& path) override {
        // Read before the hold: a share mode of 0 shuts out later opens from this process too. The
        // caller gets the bytes that the file still has under the lock.
        std::string bytes = e2e::read_file(to_wide(path)).value_or("<none>");
        hold(path, 0);
        return bytes;
    }
    // Shared reading stays allowed, so the file can still be loaded and judged; only the rename is
    // refused.
    void block_setting_aside(const std::string& path) override { hold(path, FILE_SHARE_READ); }
    void release() override { locks_.clear(); }
    // Maps full paths to contents, with folder_entry in place of contents for a folder. A file
    // still held without sharing appears as "<unreadable>", so its bytes show only after
    // release().
    std::map<std::string, std::string> listing() override {
        std::map<std::string, std::string> entries;
        for (const std::wstring& name : e2e::folder_entries(to_wide(folder_.path()))) {
            const std::string path = folder_.at(to_utf8(name));
            const DWORD attributes = GetFileAttributesW(to_wide(path).c_str());
            // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without the
            // first test a failed query would pass for a folder.
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                entries[path] = folder_entry;
            } else {
                entries[path] = e2e::read_file(to_wide(path)).value_or("<unreadable>");
            }
        }
        return entries;
    }
    void expect_unreadable_error(const IoError& error) override {
        EXPECT_FALSE(error.missing);
        EXPECT_EQ(error.code, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
        expect_system_text(error);
    }
    void expect_setting_aside_error(const IoError& error) override {
        EXPECT_FALSE(error.missing);
        EXPECT_NE(error.code, 0u);
        expect_system_text(error);
    }

private:
    static void expect_system_text(const IoError& error) {
        // Fatal, because back() on an empty string is undefined. System message texts normally end
        // in a line break, and the next check wants that removed.
        ASSERT_FALSE(error.message.empty());
        EXPECT_NE(error.message.back(), '\n');
    }
    // Opens an existing file for reading and keeps the handle in locks_, so the hold lasts until
    // release() or the end of the back end.
    void hold(const std::string& path, DWORD share) {
        UniqueHandle file(CreateFileW(to_wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(file.valid()) << path << ": " << GetLastError();
        locks_.push_back(std::move(file));
    }

    Folder folder_;
    // Declared after folder_ and so destroyed before it: the handles are closed by the time the
    // folder goes. A file open without shared deletion could not be deleted.
    std::vector<UniqueHandle> locks_;
};

class Win32Recovery : public testing::TestWithParam<RecoveryCase> {};

TEST_P(Win32Recovery, FollowsTheTable) {
    // A back end for each case, so no files or locks carry over to the next one.
    Win32BackEnd back_end;
    run_recovery_case(back_end, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32Recovery, testing::ValuesIn(recovery_cases()), recovery_case_name);

// tavolin-file.exe run as a user would, its output caught in a file.
struct ToolResult {
    // Keeps this value when the tool could not be started or did not end in time.
    DWORD code = 0xFFFFFFFF;
    std::string out;
};

ToolResult run_tool(const Folder& folder, const std::string& arguments) {
    // Counts over the whole test process, so several runs in one folder write to different files:
    // tool-output-1.txt, tool-output-2.txt and so on.
    static int runs = 0;
    ToolResult result;
    const std::string out_path = folder.at("tool-output-" + std::to_string(++runs) + ".txt");
    // TRUE makes the handle inheritable. The tool gets it only because CreateProcessW is also told
    // to let handles be inherited; either one alone is not enough.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    UniqueHandle out(CreateFileW(to_wide(out_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) {
        ADD_FAILURE() << "cannot create " << out_path << ": " << GetLastError();
        return result;
    }
    // The program's path is quoted in case the folder has spaces; callers quote the paths within
    // their arguments themselves. The string is not const because CreateProcessW may write into
    // the command line buffer.
    std::wstring command = L"\"" + e2e::bin_folder() + L"\\tavolin-file.exe\" " + to_wide(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With this flag all three standard handles are taken from the structure. Output and errors
    // share one file, so tests find error messages in the same text.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out.get();
    startup.hStdError = out.get();
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "cannot start the tool: " << GetLastError();
        return result;
    }
    UniqueHandle process_handle(process.hProcess);
    // CreateProcessW hands over a thread handle too; it is owned here only so that it gets closed.
    UniqueHandle thread_handle(process.hThread);
    // Waits at most 60 seconds, so a tool that hangs fails its test and does not block the whole
    // run.
    if (WaitForSingleObject(process_handle.get(), 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process_handle.get(), &result.code);
    }
    // Closed before reading, since a handle open for writing would clash with a reader that does
    // not share writing.
    out.reset();
    result.out = e2e::read_file(to_wide(out_path)).value_or("");
    return result;
}

TEST_F(Win32Files, TheToolChecksGoodAndDamagedFiles) {
    // The name reaches the tool as UTF-16 and back to UTF-8 unharmed.
    const std::string good = folder_.at("gut \xC3\xBC.txt");
    put(good, text_of(old_));
    put(data_, damaged_);

    ToolResult result = run_tool(folder_, "check \"" + good + "\"");
    EXPECT_EQ(result.code, static_cast<DWORD>(file_tool_ok)) << result.out;
    // The whole output must match, its single LF included. The count of 2 comes from the two
    // undated tasks of old_.
    EXPECT_EQ(result.out, good + ": loads: 2 tasks, 0 linked copies, 0 coloured days\n");

    result = run_tool(folder_, "check \"" + data_ + "\"");
    EXPECT_EQ(result.code, static_cast<DWORD>(file_tool_damaged)) << result.out;
    EXPECT_NE(result.out.find(": damaged"), std::string::npos) << result.out;

    result = run_tool(folder_, "check \"" + folder_.at("absent.txt") + "\"");
    EXPECT_EQ(result.code, static_cast<DWORD>(file_tool_cannot_read)) << result.out;
    EXPECT_NE(result.out.find(": missing: "), std::string::npos) << result.out;

    // print gives the bytes unchanged, LF line ends included.
    result = run_tool(folder_, "print \"" + good + "\"");
    EXPECT_EQ(result.code, static_cast<DWORD>(file_tool_ok));
    EXPECT_EQ(result.out, text_of(old_));
}

// Both exports reach standard output and a file byte for byte (their CR LF
// not doubled), a target with a non-ASCII name included.
TEST_F(Win32Files, TheToolExportsToStandardOutputAndToAFile) {
    // The comma here, and the line break and semicolon in the prompt below, are characters that
    // the export formats must quote or escape; the second text goes beyond ASCII.
    Data data = data_with({"Milch, Eier", "日本語 🎉"});
    const std::int32_t copied = data.store.tasks_of_area(AreaKey::undated()).front().id;
    data.store.assign_group(copied, 1);
    data.store.add_task(AreaKey::of_day(20447), end_of_list, "Milch, Eier", true, 1);
    data.store.set_task_prompt(copied, "erste Zeile\nzweite; Zeile");
    put(data_, text_of(data));
    // The expected exports are built from the file as read back, not from the store in memory, so
    // the test and the tool start from the same loaded data. The store below is a reference into
    // this outcome.
    const DataFileOutcome outcome = read_data_file(files_, data_);
    ASSERT_TRUE(std::holds_alternative<LoadedData>(outcome));
    const TaskStore& store = std::get<LoadedData>(outcome).store;

    struct Case {
        const char* format;
        std::string expected;
    };
    for (const Case& c : {Case{"ics", write_calendar_text(store)}, Case{"csv", write_csv_text(store)}}) {
        SCOPED_TRACE(c.format);
        ToolResult result = run_tool(folder_, std::string("export ") + c.format + " \"" + data_ + "\"");
        EXPECT_EQ(result.code, static_cast<DWORD>(file_tool_ok));
        // Exact equality also rules out any message mixed into the exported bytes.
        EXPECT_EQ(result.out, c.expected);

        const std::string target = folder_.at(std::string("Aufgaben \xC3\xBC.") + c.format);
        result = run_tool(folder_, std::string("export ") + c.format + " \"" + data_ + "\" \"" + target + "\"");
        EXPECT_EQ(result.code, static_cast<DWORD>(file_tool_ok)) << result.out;
        // With a target named, standard output carries only this report. The 3 tasks are the two
        // undated ones and the one on day 20447.
        EXPECT_EQ(result.out, data_ + ": exported 3 tasks to " + target + "\n");
        EXPECT_EQ(contents(target), c.expected);
    }

    put(data_, damaged_);
    const ToolResult result = run_tool(folder_, "export ics \"" + data_ + "\" \"" + folder_.at("no.ics") + "\"");
    EXPECT_EQ(result.code, static_cast<DWORD>(file_tool_damaged)) << result.out;
    EXPECT_EQ(contents(folder_.at("no.ics")), "<none>");
}

}  // namespace
