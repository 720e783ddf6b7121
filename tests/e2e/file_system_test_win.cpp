// Saving and loading with recovery through the Win32 backend on a real file
// system, each test in its own temporary folder; and tavolin-file.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "model/data_store.h"
#include "model/file_tool.h"
#include "platform/unique_handle_win.h"
#include "platform/utf_win.h"

namespace {

bool path_exists(const std::string& path) { return e2e::file_exists(to_wide(path)); }

// The shared temporary folder, with the UTF-8 paths the file seam takes.
class Folder {
public:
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

Data data_with(std::initializer_list<const char*> texts) {
    Data data;
    for (const char* text : texts) data.store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return data;
}

std::string text_of(const Data& data) { return write_data_text(data.settings, data.store); }

std::vector<std::string> task_texts(const TaskStore& store) {
    std::vector<std::string> texts;
    for (const Task& task : store.tasks_of_area(AreaKey::undated())) texts.push_back(task.text);
    return texts;
}

class Win32Files : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        data_ = folder_.at("Tavolin-data.txt");
    }
    void put(const std::string& path, const std::string& bytes) { ASSERT_TRUE(e2e::write_file(to_wide(path), bytes)); }
    std::string contents(const std::string& path) { return e2e::read_file(to_wide(path)).value_or("<none>"); }
    // Holds the file open so that others cannot open it (share mode 0) or
    // cannot rename it (no FILE_SHARE_DELETE).
    UniqueHandle hold(const std::string& path, DWORD share) {
        UniqueHandle file(CreateFileW(to_wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(file.valid()) << GetLastError();
        return file;
    }
    RecoveryOutcome load() { return load_with_recovery(files_, data_); }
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
    const std::string damaged_ = text_of(data_with({"cut short"})).substr(0, 40);
};

TEST_F(Win32Files, FirstSaveMakesTheDataFileAndTheSecondTheBackup) {
    ASSERT_TRUE(save_data(files_, data_, old_.settings, old_.store));
    EXPECT_EQ(contents(data_), text_of(old_));
    EXPECT_FALSE(path_exists(data_ + ".bak"));
    EXPECT_FALSE(path_exists(data_ + ".tmp"));
    ASSERT_TRUE(save_data(files_, data_, new_.settings, new_.store));
    EXPECT_EQ(contents(data_), text_of(new_));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
}

TEST_F(Win32Files, DataFileLoaded) {
    put(data_, text_of(old_));
    put(data_ + ".bak", damaged_);
    const auto outcome = load();
    EXPECT_EQ(loaded(outcome).message, LoadMessage::None);
    EXPECT_EQ(task_texts(loaded(outcome).store), task_texts(old_.store));
}

TEST_F(Win32Files, NothingThereIsAFirstStart) {
    const auto outcome = load();
    EXPECT_TRUE(loaded(outcome).first_start);
    EXPECT_EQ(loaded(outcome).message, LoadMessage::None);
}

TEST_F(Win32Files, MissingFolderIsAFirstStartToo) {
    data_ = folder_.at("not-made\\Tavolin-data.txt");
    EXPECT_TRUE(loaded(load()).first_start);
}

TEST_F(Win32Files, MissingDataFileWithABackupLoadsTheBackup) {
    put(data_ + ".bak", text_of(old_));
    const auto outcome = load();
    EXPECT_EQ(loaded(outcome).message, LoadMessage::BackupLoaded);
    EXPECT_EQ(task_texts(loaded(outcome).store), task_texts(old_.store));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
}

TEST_F(Win32Files, MissingDataFileWithADamagedBackupStartsANewList) {
    put(data_ + ".bak", damaged_);
    const auto outcome = load();
    EXPECT_EQ(loaded(outcome).message, LoadMessage::NewListStarted);
    EXPECT_TRUE(loaded(outcome).store.areas().empty());
    EXPECT_EQ(contents(data_ + ".bak"), damaged_);
}

TEST_F(Win32Files, DamagedDataFileIsSetAsideAndTheBackupLoaded) {
    put(data_, damaged_);
    put(data_ + ".bak", text_of(old_));
    const auto outcome = load();
    EXPECT_EQ(loaded(outcome).message, LoadMessage::BackupLoaded);
    EXPECT_EQ(task_texts(loaded(outcome).store), task_texts(old_.store));
    EXPECT_FALSE(path_exists(data_));
    EXPECT_EQ(contents(data_ + ".corrupt1"), damaged_);
    EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
}

TEST_F(Win32Files, DamagedDataFileWithoutAGoodBackupStartsANewList) {
    for (bool backup_there : {false, true}) {
        SCOPED_TRACE(backup_there ? "damaged backup" : "no backup");
        Folder own;
        ASSERT_TRUE(own.made());
        data_ = own.at("Tavolin-data.txt");
        put(data_, damaged_);
        if (backup_there) put(data_ + ".bak", damaged_ + "x");
        const auto outcome = load();
        EXPECT_EQ(loaded(outcome).message, LoadMessage::NewListStarted);
        EXPECT_TRUE(loaded(outcome).store.areas().empty());
        EXPECT_EQ(contents(data_ + ".corrupt1"), damaged_);
        EXPECT_EQ(path_exists(data_ + ".bak"), backup_there);
    }
}

TEST_F(Win32Files, LockedDataFileStopsStartUpAndChangesNothing) {
    put(data_, text_of(old_));
    put(data_ + ".bak", text_of(new_));
    UniqueHandle lock = hold(data_, 0);
    const auto outcome = load();
    ASSERT_TRUE(std::holds_alternative<CouldNotRead>(outcome));
    const IoError& error = std::get<CouldNotRead>(outcome).error;
    EXPECT_FALSE(error.missing);
    EXPECT_EQ(error.code, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(error.message.empty());
    EXPECT_NE(error.message.back(), '\n');
    lock.reset();
    EXPECT_EQ(contents(data_), text_of(old_));
    EXPECT_FALSE(path_exists(data_ + ".corrupt1"));
}

TEST_F(Win32Files, LockedBackupStopsStartUpAndNothingIsRenamed) {
    for (bool data_there : {false, true}) {
        SCOPED_TRACE(data_there ? "damaged data file" : "no data file");
        Folder own;
        ASSERT_TRUE(own.made());
        data_ = own.at("Tavolin-data.txt");
        if (data_there) put(data_, damaged_);
        put(data_ + ".bak", text_of(old_));
        UniqueHandle lock = hold(data_ + ".bak", 0);
        const auto outcome = load();
        ASSERT_TRUE(std::holds_alternative<CouldNotRead>(outcome));
        EXPECT_EQ(std::get<CouldNotRead>(outcome).error.code, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
        lock.reset();
        EXPECT_EQ(path_exists(data_), data_there);
        EXPECT_FALSE(path_exists(data_ + ".corrupt1"));
    }
}

// Readable but not renamable: the holder does not share deletion.
TEST_F(Win32Files, DamagedDataFileThatCannotBeSetAsideStopsStartUp) {
    put(data_, damaged_);
    put(data_ + ".bak", text_of(old_));
    UniqueHandle lock = hold(data_, FILE_SHARE_READ);
    const auto outcome = load();
    lock.reset();
    ASSERT_TRUE(std::holds_alternative<CouldNotRead>(outcome));
    EXPECT_FALSE(std::get<CouldNotRead>(outcome).error.message.empty());
    EXPECT_EQ(contents(data_), damaged_);
    EXPECT_FALSE(path_exists(data_ + ".corrupt1"));
}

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
    put(data_ + ".bak", text_of(data_with({"older"})));
    const std::wstring blocker = to_wide(data_ + ".tmp");
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    const auto failure = save_data_file(files_, data_, new_.settings, new_.store);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::CreateTemporary);
    EXPECT_FALSE(failure->error.missing);
    EXPECT_FALSE(failure->error.message.empty());
    EXPECT_EQ(contents(data_), text_of(old_));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(data_with({"older"})));

    ASSERT_TRUE(RemoveDirectoryW(blocker.c_str()));
    EXPECT_TRUE(save_data(files_, data_, new_.settings, new_.store));
    EXPECT_EQ(contents(data_), text_of(new_));
    EXPECT_EQ(contents(data_ + ".bak"), text_of(old_));
}

TEST_F(Win32Files, PathsBeyondAsciiWork) {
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
    for (const std::string& path : {folder_.at("absent.txt"), folder_.at("no-folder\\absent.txt")}) {
        auto read = files_.read_whole_file(path);
        ASSERT_TRUE(std::holds_alternative<IoError>(read));
        EXPECT_TRUE(std::get<IoError>(read).missing) << std::get<IoError>(read).code;
        EXPECT_EQ(files_.exists(path), Existence::Absent);
    }
}

// tavolin-file.exe run as a user would, its output caught in a file.
struct ToolResult {
    DWORD code = 0xFFFFFFFF;
    std::string out;
};

ToolResult run_tool(const Folder& folder, const std::string& arguments) {
    static int runs = 0;
    ToolResult result;
    const std::string out_path = folder.at("tool-output-" + std::to_string(++runs) + ".txt");
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    UniqueHandle out(CreateFileW(to_wide(out_path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) {
        ADD_FAILURE() << "cannot create " << out_path << ": " << GetLastError();
        return result;
    }
    std::wstring command = L"\"" + e2e::bin_folder() + L"\\tavolin-file.exe\" " + to_wide(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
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
    UniqueHandle thread_handle(process.hThread);
    if (WaitForSingleObject(process_handle.get(), 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process_handle.get(), &result.code);
    }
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

}  // namespace
