// A save meets a data file that another program holds open for a moment: the
// replacing and the rename are tried again after short waits, on a clock
// of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "memory_file_system.h"
#include "model/data_store.h"

namespace {

using std::chrono::milliseconds;

const std::string data_path = "D:/Tavolin/Tavolin-data.txt";
const std::string temporary = data_path + ".0.tmp";
const std::string backup = data_path + ".bak";

// Which call a holder of the data file keeps out: replacing it (the data file
// is there), the first save's rename to its name (it is not), or creating the
// temporary file.
enum class Blocks { Replace, Rename, CreateTemporary };

// The in-memory files with a holder of one call's file until a time on the
// test's clock, which moves only while the save waits.
class HeldFiles : public MemoryFileSystem {
public:
    Blocks blocks = Blocks::Replace;
    milliseconds held_for{0};
    milliseconds now{0};
    std::vector<milliseconds> waits;
    int replaces = 0, renames = 0;

    void pause(milliseconds period) {
        waits.push_back(period);
        now += period;
    }

    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& path) override {
        if (blocks == Blocks::CreateTemporary && held()) return held_error();
        return MemoryFileSystem::create_file(path);
    }
    std::optional<IoError> replace_file(const std::string& replacement, const std::string& replaced,
                                        const std::string& backup_path) override {
        ++replaces;
        if (blocks == Blocks::Replace && held()) return held_error();
        return MemoryFileSystem::replace_file(replacement, replaced, backup_path);
    }
    std::optional<IoError> rename_to_new_name(const std::string& from, const std::string& to) override {
        ++renames;
        if (blocks == Blocks::Rename && held()) return held_error();
        return MemoryFileSystem::rename_to_new_name(from, to);
    }

private:
    bool held() const { return now < held_for; }
    static IoError held_error() { return IoError{false, 32, "The file is in use.", true}; }
};

struct Case {
    const char* name;
    Blocks blocks;
    int held_ms;
    std::optional<SaveStep> failed_step;  // none: the save succeeds
    std::vector<int> waits_ms;
};

const Case cases[] = {
    // Let go before the first new try: one wait.
    {"replace held 5 ms", Blocks::Replace, 5, std::nullopt, {20}},
    {"replace held 25 ms", Blocks::Replace, 25, std::nullopt, {20, 40}},
    {"replace held 200 ms", Blocks::Replace, 200, std::nullopt, {20, 40, 80, 160}},
    {"rename held 200 ms", Blocks::Rename, 200, std::nullopt, {20, 40, 80, 160}},
    // Let go by the last new try, half a second after the first.
    {"replace held 500 ms", Blocks::Replace, 500, std::nullopt, {20, 40, 80, 160, 200}},
    {"rename held 500 ms", Blocks::Rename, 500, std::nullopt, {20, 40, 80, 160, 200}},
    // Held past the last wait: the save fails after five new tries.
    {"replace held 501 ms", Blocks::Replace, 501, SaveStep::Replace, {20, 40, 80, 160, 200}},
    {"replace held 5 s", Blocks::Replace, 5000, SaveStep::Replace, {20, 40, 80, 160, 200}},
    {"rename held 5 s", Blocks::Rename, 5000, SaveStep::Rename, {20, 40, 80, 160, 200}},
    // Only the replacing and the rename wait; the temporary file is the save's own.
    {"temporary file held", Blocks::CreateTemporary, 200, SaveStep::CreateTemporary, {}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HeldDataFile : public ::testing::TestWithParam<Case> {};

TEST_P(HeldDataFile, IsWaitedOutOrFailsTheSaveCleanly) {
    const Case& c = GetParam();
    HeldFiles files;
    files.blocks = c.blocks;
    files.held_for = milliseconds{c.held_ms};
    // The rename is the first save's: no data file is there yet.
    const bool first_save = c.blocks == Blocks::Rename;
    if (!first_save) files.files[data_path] = "old data";
    files.files[backup] = "older data";
    Settings settings;
    TaskStore store;
    store.add_task(AreaKey::undated(), end_of_list, "new task", false, 0);

    const auto failure = save_data_file(files, data_path, settings, store, [&](milliseconds m) { files.pause(m); });

    std::vector<milliseconds> expected_waits;
    for (int ms : c.waits_ms) expected_waits.emplace_back(ms);
    EXPECT_EQ(files.waits, expected_waits);
    if (!c.failed_step) {
        ASSERT_FALSE(failure.has_value()) << save_step_name(failure->step);
        EXPECT_EQ(files.files.at(data_path), write_data_text(settings, store));
        EXPECT_EQ(files.files.at(backup), first_save ? "older data" : "old data");
        EXPECT_EQ(files.files.count(temporary), 0u);
        return;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, *c.failed_step);
    EXPECT_TRUE(failure->error.held);
    EXPECT_EQ(failure->error.code, 32u);
    EXPECT_EQ(files.files.count(data_path), first_save ? 0u : 1u);
    if (!first_save) {
        EXPECT_EQ(files.files.at(data_path), "old data");
    }
    // A failed save leaves the backup as it was.
    EXPECT_EQ(files.files.at(backup), "older data");
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldDataFile, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& param_info) {
                             std::string name;
                             for (const char* p = param_info.param.name; *p; ++p) {
                                 if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))
                                     name += *p;
                             }
                             return name;
                         });

// A held replacing is tried again on its own: the temporary file is written
// once, and nothing else is tried.
TEST(HeldDataFile, OnlyTheHeldStepIsTriedAgain) {
    HeldFiles files;
    files.held_for = milliseconds{50};
    files.files[data_path] = "old data";
    EXPECT_TRUE(save_data(files, data_path, Settings{}, TaskStore{}, [&](milliseconds m) { files.pause(m); }));
    EXPECT_EQ(files.replaces, 3);  // at 0, 20 and 60 ms
    EXPECT_EQ(files.renames, 0);
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "create " + temporary), 1);
}

// An error that is not a hold (a full disk, no permission) fails at once.
TEST(HeldDataFile, OtherErrorsAreNotWaitedFor) {
    for (const std::string& call :
         {"replace " + temporary + " " + data_path + " " + backup, "rename-new " + temporary + " " + data_path}) {
        SCOPED_TRACE(call);
        MemoryFileSystem files;
        const bool first_save = call.rfind("rename-new", 0) == 0;
        if (!first_save) files.files[data_path] = "old data";
        files.failing.insert(call);
        int pauses = 0;
        EXPECT_FALSE(save_data(files, data_path, Settings{}, TaskStore{}, [&](milliseconds) { ++pauses; }));
        EXPECT_EQ(pauses, 0);
        EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), call), 1);
        EXPECT_EQ(files.files.count(data_path), first_save ? 0u : 1u);
        if (!first_save) {
            EXPECT_EQ(files.files.at(data_path), "old data");
        }
    }
}

}  // namespace
