// The POSIX backend against the real file system, each test in its own folder;
// and the tavolin-file tool as a program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "model/data_store.h"
#include "model/file_tool.h"
#include "recovery_cases.h"
#include "string_sink.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so folder_ is fresh while files_ refers to
// the system backend the tests share. put() and contents() use standard streams, so the backend is
// checked against something other than itself.
class PosixFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six trailing X's and overwrites them in place, so the pattern must be
        // writable and is stored only after the call.
        std::string pattern = (fs::temp_directory_path() / "tavolin-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // With the error_code overload a failed removal cannot throw out of TearDown and fail a
        // test that passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string at(const std::string& name) const { return (folder_ / name).string(); }
    // The temporary stream closes at the end of the statement, so the next call can already read
    // the bytes. Earlier content is dropped.
    static void put(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so absence is checked through
    // exists() instead.
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // ASSERT macros cannot be used in a function with a result. A wrong alternative is recorded as
    // a failure and a default IoError lets the test go on.
    static IoError error_of(const std::variant<std::string, IoError>& result) {
        EXPECT_TRUE(std::holds_alternative<IoError>(result));
        return std::holds_alternative<IoError>(result) ? std::get<IoError>(result) : IoError{};
    }

    FileSystem& files_ = system_file_system();
    fs::path folder_;
};

TEST_F(PosixFiles, WritesFlushesClosesAndReadsBack) {
    const std::string file = at("a.txt");
    // Longer than the 12 bytes written below, so a file not emptied on creation would keep a tail
    // and fail the last comparison.
    put(file, "an earlier, longer content that must go");
    auto created = files_.create_file(file);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OutputFile>>(created));
    auto& output = *std::get<std::unique_ptr<OutputFile>>(created);
    for (std::string_view part : {"first ", "second"}) {
        auto written = output.write_some(part);
        ASSERT_TRUE(std::holds_alternative<std::size_t>(written));
        EXPECT_EQ(std::get<std::size_t>(written), part.size());
    }
    EXPECT_FALSE(output.flush().has_value());
    EXPECT_FALSE(output.close().has_value());
    auto read = files_.read_whole_file(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "first second");
}

TEST_F(PosixFiles, ReadsAFileLargerThanOneBuffer) {
    const std::string file = at("big.txt");
    std::string bytes;
    for (int i = 0; i < 50000; ++i) bytes += std::to_string(i) + '\n';
    put(file, bytes);
    auto read = files_.read_whole_file(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), bytes);
}

TEST_F(PosixFiles, MissingFilesAndFoldersAreMissingWithTheSystemsText) {
    put(at("plain"), "x");
    // No such name, no such folder, and a plain file where a folder is needed. The last gives
    // ENOTDIR rather than ENOENT, and both must count as missing.
    for (const std::string& path : {at("absent"), at("no-folder/file"), at("plain/child")}) {
        SCOPED_TRACE(path);
        const IoError error = error_of(files_.read_whole_file(path));
        EXPECT_TRUE(error.missing);
        EXPECT_EQ(error.message, std::strerror(static_cast<int>(error.code)));
        EXPECT_EQ(files_.exists(path), Existence::Absent);
    }
    auto created = files_.create_file(at("no-folder/file"));
    ASSERT_TRUE(std::holds_alternative<IoError>(created));
    EXPECT_TRUE(std::get<IoError>(created).missing);
}

TEST_F(PosixFiles, AFolderIsUnreadableNotMissing) {
    fs::create_directory(at("folder"));
    // On Linux a folder can be opened for reading and only the read itself fails, with EISDIR;
    // this must not be taken for absence.
    const IoError error = error_of(files_.read_whole_file(at("folder")));
    EXPECT_FALSE(error.missing);
    EXPECT_EQ(error.code, static_cast<std::uint32_t>(EISDIR));
    EXPECT_EQ(files_.exists(at("folder")), Existence::Exists);
    auto created = files_.create_file(at("folder"));
    ASSERT_TRUE(std::holds_alternative<IoError>(created));
    EXPECT_FALSE(std::get<IoError>(created).missing);
}

TEST_F(PosixFiles, CopyAndRenameReplaceTheTarget) {
    put(at("from"), "new");
    // The target is longer than the source, so leftovers of a copy that did not cut it would show.
    put(at("to"), "old and longer");
    EXPECT_FALSE(files_.copy_file(at("from"), at("to")).has_value());
    EXPECT_EQ(contents(at("to")), "new");
    EXPECT_EQ(contents(at("from")), "new");

    put(at("other"), "renamed");
    EXPECT_FALSE(files_.rename_file(at("other"), at("to")).has_value());
    EXPECT_EQ(contents(at("to")), "renamed");
    EXPECT_EQ(files_.exists(at("other")), Existence::Absent);

    // A copy that emptied the target before finding its source absent would lose "renamed" here.
    auto error = files_.copy_file(at("absent"), at("to"));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->missing);
    EXPECT_EQ(contents(at("to")), "renamed");
}

// Another program's version renamed into place with our size and, within
// the volume clock's tick, our last-write time is still told apart: it is
// another file of the volume. Our own file renamed into place is the same.
TEST_F(PosixFiles, FactsTellAVersionRenamedInPlaceFromOurs) {
    const std::string data = at("data.txt"), ours = at("ours.tmp"), theirs = at("theirs.tmp");
    // Both texts are 14 bytes long, so the size cannot tell the two files apart.
    put(ours, "ours: 12 bytes");
    // Taken under the temporary name: a rename keeps the file's identity, size and last-write
    // time, so these facts must still hold under the final name.
    const FileFacts written = files_.file_facts(ours);
    ASSERT_FALSE(files_.rename_file(ours, data).has_value());
    EXPECT_TRUE(same_file_facts(files_.file_facts(data), written));

    put(theirs, "them: 12 bytes");
    struct stat mine {};
    ASSERT_EQ(::stat(data.c_str(), &mine), 0);
    // utimensat takes the access time first and the last-write time second, to the nanosecond. It
    // has to come after put(), since writing sets a new last-write time.
    const timespec times[2] = {mine.st_atim, mine.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, theirs.c_str(), times, 0), 0);
    // Until this rename both files exist at once, so the volume cannot have given them the same
    // identity.
    ASSERT_FALSE(files_.rename_file(theirs, data).has_value());
    const FileFacts now = files_.file_facts(data);
    EXPECT_EQ(now.size, written.size);
    EXPECT_EQ(now.last_write, written.last_write);
    EXPECT_FALSE(same_file_facts(now, written));
}

TEST_F(PosixFiles, RenameToNewNameNeverReplaces) {
    put(at("damaged"), "now");
    put(at("taken"), "before");
    // The error alone is not enough: both files must also keep their names and contents.
    auto error = files_.rename_to_new_name(at("damaged"), at("taken"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, static_cast<std::uint32_t>(EEXIST));
    EXPECT_EQ(contents(at("taken")), "before");
    EXPECT_EQ(contents(at("damaged")), "now");

    EXPECT_FALSE(files_.rename_to_new_name(at("damaged"), at("free")).has_value());
    EXPECT_EQ(contents(at("free")), "now");
    EXPECT_EQ(files_.exists(at("damaged")), Existence::Absent);
}

TEST_F(PosixFiles, SavesAndRecoversOnTheRealFileSystem) {
    const std::string data = at("Tavolin-data.txt");
    Settings settings;
    TaskStore store;
    store.add_task(AreaKey::undated(), end_of_list, "first", false, 0);
    ASSERT_TRUE(save_data(files_, data, settings, store));
    EXPECT_EQ(files_.exists(data + ".bak"), Existence::Absent);
    // Kept now because the second save moves this version to the backup name.
    const std::string first = contents(data);

    store.add_task(AreaKey::undated(), end_of_list, "second", false, 0);
    ASSERT_TRUE(save_data(files_, data, settings, store));
    EXPECT_EQ(contents(data + ".bak"), first);
    EXPECT_EQ(contents(data), write_data_text(settings, store));
    EXPECT_EQ(files_.exists(temporary_path(files_, data)), Existence::Absent);

    // Not a data text, so loading has to fall back on the backup from the second save. That holds
    // only "first", hence the single task. The damaged file is moved to ".corrupt1", and loading
    // writes no new data file in its place.
    put(data, "damaged");
    auto outcome = load_with_recovery(files_, data);
    ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
    EXPECT_EQ(std::get<LoadedWithRecovery>(outcome).message, LoadMessage::BackupLoaded);
    EXPECT_EQ(std::get<LoadedWithRecovery>(outcome).store.tasks_of_area(AreaKey::undated()).size(), 1u);
    EXPECT_EQ(contents(data + ".corrupt1"), "damaged");
    EXPECT_EQ(files_.exists(data), Existence::Absent);
}

// A folder standing where the temporary file goes: the save fails and
// leaves the data file and the backup as they were.
TEST_F(PosixFiles, ASaveThatCannotCreateItsTemporaryFileChangesNothing) {
    const std::string data = at("Tavolin-data.txt");
    put(data, "data");
    put(data + ".bak", "backup");
    fs::create_directory(temporary_path(files_, data));
    // save_data_file names the step that failed, where save_data only tells success from failure.
    auto failure = save_data_file(files_, data, Settings{}, TaskStore{});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, SaveStep::CreateTemporary);
    EXPECT_EQ(contents(data), "data");
    EXPECT_EQ(contents(data + ".bak"), "backup");
    // With the obstacle gone the same save succeeds, and the old data replaces the old backup.
    fs::remove(temporary_path(files_, data));
    EXPECT_TRUE(save_data(files_, data, Settings{}, TaskStore{}));
    EXPECT_EQ(contents(data + ".bak"), "data");
}

TEST_F(PosixFiles, TheToolResealsAFileOnDisk) {
    const std::string data = at("hand-edited.txt");
    TaskStore store;
    store.add_task(AreaKey::undated(), end_of_list, "edited", false, 0);
    std::string text = write_data_text(Settings{}, store);
    // Everything from the last "end" tag on is replaced, so the tasks stay as written and only the
    // closing line differs from what write_data_text gives.
    text.replace(text.rfind("end\t"), std::string::npos, "end\t1\n");
    put(data, text);
    StringSink out, err;
    EXPECT_EQ(run_file_tool({"reseal", data}, files_, out, err), file_tool_ok) << err.text;
    EXPECT_EQ(contents(data), write_data_text(Settings{}, store));
    // The text as edited, closing line included, survives as the backup.
    EXPECT_EQ(contents(data + ".bak"), text);
}

// The shared recovery cases on the real file system, each in its own folder.
// The tests run with any rights, as root too, so the failures come from what
// no right overrides: a folder where a file is expected cannot be read
// (EISDIR), and a data file whose name leaves no room for ".corrupt1" within
// the longest name the folder allows cannot be set aside (ENAMETOOLONG).
class PosixBackEnd : public RecoveryBackEnd {
public:
    // A constructor cannot use ASSERT macros, so a failed mkdtemp is only recorded.
    PosixBackEnd() {
        std::string pattern = (fs::temp_directory_path() / "tavolin-recovery-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    ~PosixBackEnd() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    FileSystem& files() override { return system_file_system(); }
    std::string data_path(bool setting_aside_fails) override {
        if (!setting_aside_fails) return (folder_ / "Tavolin-data.txt").string();
        // With a limit of 255 the name gets 247 characters: ".bak" makes 251, which fits, and
        // ".corrupt1" makes 256, which does not.
        const long longest = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
        // pathconf gives -1 on failure or when there is no limit; the length below needs a real
        // one.
        EXPECT_GT(longest, 9);
        // ".bak" and ".tmp" still fit, ".corrupt1" is one too many.
        return (folder_ / std::string(static_cast<std::size_t>(longest) - 8, 'd')).string();
    }
    void put(const std::string& path, const std::string& bytes) override {
        std::ofstream(path, std::ios::binary) << bytes;
        // An ofstream that cannot open its file stays silent, so the result is checked here.
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
    }
    // Returns the same mark that listing() gives for a folder, so an expected listing can be
    // compared directly.
    std::string make_unreadable(const std::string& path) override {
        fs::remove(path);
        EXPECT_TRUE(fs::create_directory(path)) << path;
        return folder_entry;
    }
    // Nothing is left to block: the long name from data_path(true) already makes the rename fail.
    // This only checks that the case uses such a name.
    void block_setting_aside(const std::string& path) override {
        EXPECT_GT((fs::path(path).filename().string() + ".corrupt1").size(),
                  static_cast<std::size_t>(::pathconf(folder_.c_str(), _PC_NAME_MAX)));
    }
    // Keyed by full path, so the order in which the folder is iterated does not matter. Subfolders
    // appear as a mark, without their contents.
    std::map<std::string, std::string> listing() override {
        std::map<std::string, std::string> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            const std::string path = entry.path().string();
            if (entry.is_directory()) {
                entries[path] = folder_entry;
            } else {
                std::ifstream in(path, std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                entries[path] = bytes.str();
            }
        }
        return entries;
    }
    void expect_unreadable_error(const IoError& error) override {
        EXPECT_FALSE(error.missing);
        EXPECT_EQ(error.code, static_cast<std::uint32_t>(EISDIR));
        EXPECT_EQ(error.message, std::strerror(EISDIR));
    }
    void expect_setting_aside_error(const IoError& error) override {
        EXPECT_FALSE(error.missing);
        EXPECT_EQ(error.code, static_cast<std::uint32_t>(ENAMETOOLONG));
        EXPECT_EQ(error.message, std::strerror(ENAMETOOLONG));
    }

private:
    fs::path folder_;
};

class PosixRecovery : public testing::TestWithParam<RecoveryCase> {};

TEST_P(PosixRecovery, FollowsTheTable) {
    // Built in the test body, so each case starts with an empty folder and the destructor removes
    // it even after a failed assertion.
    PosixBackEnd back_end;
    run_recovery_case(back_end, GetParam());
}

// GoogleTest needs the names from recovery_case_name to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PosixRecovery, testing::ValuesIn(recovery_cases()), recovery_case_name);

#if defined(TAVOLIN_TOOL_PATH)
// The built program: its exit codes as a shell sees them.
TEST_F(PosixFiles, TheToolProgramExitsWithItsCodes) {
    const std::string good = at("good.txt");
    put(good, write_data_text(Settings{}, TaskStore{}));
    put(at("damaged.txt"), "TAVOLIN 1\n");
    // Expected codes: 0 for success, 1 for a damaged file, 2 for an absent file or no command at
    // all. Paths are in single quotes because a shell splits the line.
    const struct {
        std::string args;
        int code;
    } runs[] = {
        {"check '" + good + "'", 0},
        {"print '" + good + "'", 0},
        {"check '" + at("damaged.txt") + "'", 1},
        {"check '" + at("absent.txt") + "'", 2},
        {"", 2},
    };
    for (const auto& run : runs) {
        const std::string command = std::string(TAVOLIN_TOOL_PATH) + " " + run.args + " >/dev/null 2>&1";
        // std::system returns a wait status, not the exit code, so it is unpacked with the W
        // macros. A program the shell cannot find gives 127 and fails the comparison.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), run.code) << command;
    }
}
#endif

}  // namespace
