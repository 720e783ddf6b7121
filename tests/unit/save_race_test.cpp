// Another program puts its version in place (written beside, renamed over,
// as sync clients do) at each moment of one of our saves: every version is
// kept: merged into the data file, in a ".conflict" copy or in what we
// reloaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_file_system.h"
#include "model/conflict_copy_names.h"
#include "model/data_file.h"
#include "model/data_store.h"
#include "state/app_state.h"
#include "state/data_file_sync.h"
#include "state/save_all.h"
#include "state/save_queue.h"

namespace {

const std::string path = "data/Tavolin-data.txt";
const std::string backup = path + ".bak";

std::string file_with(const std::vector<std::string>& texts) {
    TaskStore store;
    for (const std::string& text : texts) store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    return write_data_text(Settings{}, store);
}

// The in-memory files, replacing in one step (as the Win32 backend does) or
// through the seam's two renames (as the POSIX backend does).
class RaceFiles : public MemoryFileSystem {
public:
    bool two_renames = false;
    std::optional<IoError> replace_file(const std::string& replacement, const std::string& replaced,
                                        const std::string& backup_path) override {
        if (two_renames) return FileSystem::replace_file(replacement, replaced, backup_path);
        return MemoryFileSystem::replace_file(replacement, replaced, backup_path);
    }
};

// How the saves are written: at once, or posted to the writer's queue and
// carried out by it, their outcomes taken afterwards.
struct Way {
    bool two_renames = false;
    bool queued = false;
};

struct Race {
    RaceFiles files;
    SaveQueue queue;
    AppState app;
    int announced = 0;
    static inline Race* current = nullptr;

    explicit Race(Way way) {
        current = this;
        files.two_renames = way.two_renames;
        app.data_path = path;
        app.files = &files;
        if (way.queued) app.save_queue = &queue;
        app.data_file_stamp = no_data_file;
        app.announce_kept_copy = [](WindowHandle) { ++current->announced; };
        app.store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
        save();
        app.store.add_task(AreaKey::undated(), end_of_list, "Ours", false, 0);
        files.calls.clear();
    }

    // A save as the program makes it: posted and written by the writer
    // when there is a queue, its outcome then taken.
    void save() {
        save_all(app);
        while (write_next_save(queue, files)) {
        }
        for (SaveOutcome& outcome : queue.take_outcomes()) (void)take_save_outcome(app, std::move(outcome));
    }

    // The watch's looks after the save, as the notification brings them.
    void look_until_settled() {
        for (int look = 0; look < 5; ++look) {
            const DataFileLook result = look_at_data_file(app, false);
            if (result.effects.save) save();
            if (!result.look_again && !result.effects.save) return;
        }
    }

    // Whether their version is still here: its own task in what we hold
    // (merged or reloaded), or the whole version in a copy beside the data
    // file.
    bool holds(const std::string& task_text) const {
        for (const Task& task : app.store.tasks_of_area(AreaKey::undated())) {
            if (task.text == task_text) return true;
        }
        return false;
    }
    bool kept(const std::string& theirs, const std::string& their_task) const {
        if (holds(their_task)) return true;
        for (const auto& [name, bytes] : files.files) {
            // The next save replaces the backup; the shared version is no
            // place a user looks in.
            if (name == backup || name == kept_base_name(path)) continue;
            if (bytes == theirs) return true;
        }
        return false;
    }
};

// The calls of one save that meets no other program.
std::vector<std::string> calls_of_a_save(Way way) {
    Race race(way);
    race.save();
    EXPECT_FALSE(race.app.save_failed);
    return race.files.calls;
}

class VersionDuringASave : public testing::TestWithParam<Way> {};

TEST_P(VersionDuringASave, IsKeptWhicheverCallItComesBefore) {
    const Way way = GetParam();
    const std::vector<std::string> calls = calls_of_a_save(way);
    ASSERT_GT(calls.size(), 3u);
    const std::string theirs = file_with({"Buy milk", "Call Ana"});
    // Landing before call n, for each n, and after the last.
    for (std::size_t before = 1; before <= calls.size() + 1; ++before) {
        SCOPED_TRACE(before <= calls.size() ? "before " + calls[before - 1] : std::string("after the save"));
        Race race(way);
        race.files.before_call = [&](const std::string&) {
            if (race.files.calls.size() == before) race.files.files[path] = theirs;
        };
        race.save();
        race.files.before_call = nullptr;
        if (before > calls.size()) race.files.files[path] = theirs;
        race.look_until_settled();

        EXPECT_TRUE(race.kept(theirs, "Call Ana"));
        // A version we can read is merged, never set aside.
        EXPECT_TRUE(race.holds("Call Ana"));
        // Ours is not lost either: it is the data file, or it is still to be
        // saved.
        const std::string ours = write_data_text(race.app.settings, race.app.store);
        EXPECT_TRUE(race.files.files.count(path) == 1 && race.files.files.at(path) == ours) << race.files.files[path];
        // Each kept copy was announced.
        int copies = 0;
        for (const auto& entry : race.files.files) {
            if (entry.first.find(".conflict") != std::string::npos) ++copies;
        }
        EXPECT_EQ(race.announced, copies);
        EXPECT_EQ(race.app.kept_copies.size(), static_cast<std::size_t>(copies));
    }
}

INSTANTIATE_TEST_SUITE_P(Replacing, VersionDuringASave,
                         testing::Values(Way{false, false}, Way{true, false}, Way{false, true}, Way{true, true}),
                         [](const testing::TestParamInfo<Way>& param_info) {
                             return std::string(param_info.param.two_renames ? "ThroughTwoRenames" : "InOneStep") +
                                    (param_info.param.queued ? "ByTheWriter" : "AtOnce");
                         });

// A version of theirs that lands between the two renames is not replaced:
// the second rename refuses the taken name, the save fails, and the watch
// keeps theirs aside before ours is saved again.
TEST(VersionDuringASave, BetweenTheTwoRenamesFailsTheSaveWithoutLoss) {
    Race race(Way{true, false});
    const std::string theirs = file_with({"Call Ana"});
    const std::string temporary = temporary_path(race.files, path);
    race.files.before_call = [&](const std::string& call) {
        if (call == "rename-new " + temporary + " " + path) race.files.files[path] = theirs;
    };
    race.save();
    race.files.before_call = nullptr;
    EXPECT_TRUE(race.app.save_failed);
    EXPECT_EQ(race.files.files.at(path), theirs);
    race.look_until_settled();
    EXPECT_FALSE(race.app.save_failed);
    EXPECT_TRUE(race.kept(theirs, "Call Ana"));
}

}  // namespace
