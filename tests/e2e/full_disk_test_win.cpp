// Saving on a volume that is nearly full, through the Win32 file system: a
// save that runs out of room fails and leaves the data file and the backup
// exactly as they were; one that fits replaces the data file, and the backup
// holds the version it replaced, never a copy cut short. The volume is a
// small one the test bench maps as a drive (TAVOLIN_SMALL_VOLUME, for
// example "T:\" on a tmpfs of 88 KiB); without it the test is skipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "e2e_support.h"
#include "model/data_file.h"
#include "model/data_store.h"
#include "platform/utf_win.h"

using namespace e2e;

namespace {

const AreaKey list = AreaKey::undated();

std::string text_with(const char* word, int tasks) {
    TaskStore store;
    for (int i = 0; i < tasks; ++i) {
        store.add_task(list, end_of_list, std::string(word) + " " + std::to_string(i) + std::string(60, 'x'), false, 0);
    }
    return write_data_text(Settings{}, store);
}

std::optional<std::uint64_t> free_bytes(const std::wstring& folder) {
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) return std::nullopt;
    return available.QuadPart;
}

struct FullDiskCase {
    const char* name;
    std::uint64_t left_free;  // after the data file and the backup
    bool saves;               // the new version fits
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, NeverDamagesTheDataFileOrTheBackup) {
    const char* volume = std::getenv("TAVOLIN_SMALL_VOLUME");
    if (volume == nullptr || *volume == 0) {
        GTEST_SKIP() << "no small volume is mapped (TAVOLIN_SMALL_VOLUME names one, e.g. a tmpfs of 88 KiB as T:)";
    }
    const FullDiskCase& c = GetParam();
    const std::string folder = volume;
    const std::string data = folder + "\\Tavolin-data.txt";
    const std::string backup = data + ".bak";
    const std::wstring filler = to_wide(folder + "\\filler.bin");
    FileSystem& files = system_file_system();
    const std::string older = text_with("older", 100);
    const std::string old = text_with("old", 120);
    const std::string next = text_with("new", 150);
    ASSERT_TRUE(write_file(to_wide(data), old));
    ASSERT_TRUE(write_file(to_wide(backup), older));
    const std::optional<std::uint64_t> room = free_bytes(to_wide(folder));
    ASSERT_TRUE(room);
    ASSERT_GT(*room, c.left_free) << "the volume is too full for the case";
    ASSERT_TRUE(write_file(filler, std::string(static_cast<std::size_t>(*room - c.left_free), 'f')));

    const std::optional<SaveFailure> failure = save_data_text(files, data, next);
    EXPECT_EQ(!failure, c.saves) << (failure ? save_step_name(failure->step) : "saved");
    if (failure) {
        EXPECT_EQ(read_file(to_wide(data)), old);
        EXPECT_EQ(read_file(to_wide(backup)), older);
    } else {
        EXPECT_EQ(read_file(to_wide(data)), next);
        EXPECT_EQ(read_file(to_wide(backup)), old);
    }
    // What the next start loads is a whole version, not the backup's.
    RecoveryOutcome outcome = load_with_recovery(files, data);
    ASSERT_TRUE(std::holds_alternative<LoadedWithRecovery>(outcome));
    EXPECT_EQ(std::get<LoadedWithRecovery>(outcome).message, LoadMessage::None);

    DeleteFileW(filler.c_str());
    DeleteFileW(to_wide(temporary_path(files, data)).c_str());
    DeleteFileW(to_wide(data).c_str());
    DeleteFileW(to_wide(backup).c_str());
}

// The new text is about 18 KiB, the data file about 14 KiB (each task with
// its identity line): with 24 KiB left the temporary file fits but a copy of
// the data file beside it would not.
INSTANTIATE_TEST_SUITE_P(Rooms, FullDisk,
                         testing::Values(FullDiskCase{"NoRoom", 0, false}, FullDiskCase{"TooLittle", 4096, false},
                                         FullDiskCase{"RoomForTheNewFileOnly", 24576, true}),
                         [](const testing::TestParamInfo<FullDiskCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
