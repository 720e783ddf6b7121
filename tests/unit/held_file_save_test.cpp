// A save meets a data file that another program holds open for a moment: the
// backup copy and the rename are tried again after short waits, on a clock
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
const std::string temporary = data_path + ".tmp";
const std::string backup = data_path + ".bak";

// Which call a holder of the data file keeps out: opening it (so the backup
// copy cannot read it) or replacing it (so the rename cannot).
enum class Blocks { Copy, Rename, CreateTemporary };

// The in-memory files with a holder of one call's file until a time on the
// test's clock, which moves only while the save waits.
class HeldFiles : public MemoryFileSystem {
public:
    Blocks blocks = Blocks::Copy;
    milliseconds held_for{0};
    milliseconds now{0};
    std::vector<milliseconds> waits;
    int copies = 0, renames = 0;

    void pause(milliseconds period) {
        waits.push_back(period);
        now += period;
    }

    std::variant<std::unique_ptr<OutputFile>, IoError> create_file(const std::string& path) override {
        if (blocks == Blocks::CreateTemporary && held()) return held_error();
        return MemoryFileSystem::create_file(path);
    }
    std::optional<IoError> copy_file(const std::string& from, const std::string& to) override {
        ++copies;
        if (blocks == Blocks::Copy && held()) return held_error();
        return MemoryFileSystem::copy_file(from, to);
    }
    std::optional<IoError> rename_file(const std::string& from, const std::string& to) override {
        ++renames;
        if (blocks == Blocks::Rename && held()) return held_error();
        return MemoryFileSystem::rename_file(from, to);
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
    {"copy held 5 ms", Blocks::Copy, 5, std::nullopt, {20}},
    {"copy held 25 ms", Blocks::Copy, 25, std::nullopt, {20, 40}},
    {"copy held 200 ms", Blocks::Copy, 200, std::nullopt, {20, 40, 80, 160}},
    {"rename held 200 ms", Blocks::Rename, 200, std::nullopt, {20, 40, 80, 160}},
    // Let go by the last new try, half a second after the first.
    {"copy held 500 ms", Blocks::Copy, 500, std::nullopt, {20, 40, 80, 160, 200}},
    {"rename held 500 ms", Blocks::Rename, 500, std::nullopt, {20, 40, 80, 160, 200}},
    // Held past the last wait: the save fails after five new tries.
    {"copy held 501 ms", Blocks::Copy, 501, SaveStep::CopyToBackup, {20, 40, 80, 160, 200}},
    {"copy held 5 s", Blocks::Copy, 5000, SaveStep::CopyToBackup, {20, 40, 80, 160, 200}},
    {"rename held 5 s", Blocks::Rename, 5000, SaveStep::Rename, {20, 40, 80, 160, 200}},
    // Only the copy and the rename wait; the temporary file is the save's own.
    {"temporary file held", Blocks::CreateTemporary, 200, SaveStep::CreateTemporary, {}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HeldDataFile : public ::testing::TestWithParam<Case> {};

TEST_P(HeldDataFile, IsWaitedOutOrFailsTheSaveCleanly) {
    const Case& c = GetParam();
    HeldFiles files;
    files.blocks = c.blocks;
    files.held_for = milliseconds{c.held_ms};
    files.files[data_path] = "old data";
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
        EXPECT_EQ(files.files.at(backup), "old data");
        EXPECT_EQ(files.files.count(temporary), 0u);
        return;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, *c.failed_step);
    EXPECT_TRUE(failure->error.held);
    EXPECT_EQ(failure->error.code, 32u);
    EXPECT_EQ(files.files.at(data_path), "old data");
    // The backup was refreshed only when the failing step came after it.
    EXPECT_EQ(files.files.at(backup), *c.failed_step == SaveStep::Rename ? "old data" : "older data");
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

// A held copy is tried again on its own: the temporary file is written once,
// and the rename follows once the copy went through.
TEST(HeldDataFile, OnlyTheHeldStepIsTriedAgain) {
    HeldFiles files;
    files.held_for = milliseconds{50};
    files.files[data_path] = "old data";
    EXPECT_TRUE(save_data(files, data_path, Settings{}, TaskStore{}, [&](milliseconds m) { files.pause(m); }));
    EXPECT_EQ(files.copies, 3);  // at 0, 20 and 60 ms
    EXPECT_EQ(files.renames, 1);
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "create " + temporary), 1);
}

// An error that is not a hold (a full disk, no permission) fails at once.
TEST(HeldDataFile, OtherErrorsAreNotWaitedFor) {
    for (const std::string& call : {"copy " + data_path + " " + backup, "rename " + temporary + " " + data_path}) {
        SCOPED_TRACE(call);
        MemoryFileSystem files;
        files.files[data_path] = "old data";
        files.failing.insert(call);
        int pauses = 0;
        EXPECT_FALSE(save_data(files, data_path, Settings{}, TaskStore{}, [&](milliseconds) { ++pauses; }));
        EXPECT_EQ(pauses, 0);
        EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), call), 1);
        EXPECT_EQ(files.files.at(data_path), "old data");
    }
}

}  // namespace
