// The program ended abruptly while it saves, again and again: a user ticks
// tasks and changes the period, and the process is terminated at a random
// moment inside a save (the temporary file has appeared, the replacing has not
// yet been seen). After each kill the folder is loaded with the program's own
// recovery over the Win32 file system, and what it yields must be a content
// the program was asked to save: the one before the save that was cut short
// or the one that save was writing. The kills come in parts that can run
// side by side, each with its own program and folder. The random delays come
// from a printed seed (TAVOLIN_KILL_SEED chooses another; part N takes the
// seed plus N) so that a failing run can be replayed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "e2e_support.h"
#include "model/data_file.h"
#include "model/data_store.h"
#include "panel_support.h"
#include "pointer_support.h"

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int part_count = 2;
constexpr int kill_count = 50 / part_count;  // in each part
constexpr std::uint32_t default_seed = 0x5A7E;

std::uint32_t chosen_seed() {
    if (const char* text = std::getenv("TAVOLIN_KILL_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
    return default_seed;
}

const AreaKey list = AreaKey::undated();

// A 900 x 520 panel, side by side: the list's rows are 26 DIP high from y 54,
// their done marks at x 18-40; the period chips "7", "14", "21" and "30" sit
// in the header at y 8-40, 30 DIP wide from x 454, 34 apart.
constexpr int row_count = 4;
constexpr float row_top = 54, row_height = 26;
constexpr std::array<std::int32_t, 4> periods{7, 14, 21, 30};

// One press a user makes that saves at once: a done mark or a period chip.
struct Action {
    bool period = false;
    std::int32_t value = 0;  // the row, or the period's days
    bool operator==(const Action&) const = default;
};

struct Content {
    Settings settings;
    TaskStore store;
};

std::string text_of(const Content& content) { return write_data_text(content.settings, content.store); }

// What the program holds after the action.
Content after(Content content, const Action& action) {
    if (action.period) {
        content.settings.period_days = action.value;
    } else {
        content.store.toggle_done(content.store.tasks_of_area(list).at(static_cast<std::size_t>(action.value)).id);
    }
    return content;
}

std::optional<Content> content_of(std::string_view text) {
    auto read = read_data_text(text);
    auto* data = std::get_if<LoadedData>(&read);
    if (data == nullptr) return std::nullopt;
    return Content{std::move(data->settings), std::move(data->store)};
}

// Waits without sleeping, so that the kill can land at any microsecond.
void spin_until(Clock::time_point moment) {
    while (Clock::now() < moment) {
    }
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// How the save in progress was found after the kill.
struct KillCounts {
    int temporary_partial = 0;   // the temporary file not yet fully written
    int temporary_complete = 0;  // written, not yet renamed (flush, copy to the backup, rename)
    int after_rename = 0;        // no temporary file: the save had finished
    int backup_damaged = 0;      // the copy to the backup was cut short
    int loaded_old = 0;
    int loaded_new = 0;  // a content asked for after the last one seen saved
    int loaded_from_backup = 0;
};

class KillDuringSave : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        prepare_to_drive_panel();
        copy = make_portable_copy();
        data_path = to_utf8(copy->data_path());
        content.settings = english_panel_settings();
        for (const char* text : {"Water the plants", "Pay rent", "Call Anna", "Buy milk"}) {
            content.store.add_task(list, end_of_list, text, false, 0);
        }
        ASSERT_TRUE(write_file(copy->data_path(), text_of(content)));
    }

    RECT window_rect() const {
        RECT r{};
        GetWindowRect(panel, &r);
        return r;
    }

    POINT place_of(const Action& action) const {
        const RECT r = window_rect();
        if (action.period) {
            const auto index = std::find(periods.begin(), periods.end(), action.value) - periods.begin();
            return {r.left + 469 + 34 * static_cast<LONG>(index), r.top + 24};
        }
        return {r.left + 29, r.top + static_cast<LONG>(row_top + row_height * static_cast<float>(action.value) + 13)};
    }

    // A press and release at the place, in one go.
    void press(const Action& action) const {
        const POINT p = place_of(action);
        left_down(p.x, p.y);
        left_up(p.x, p.y);
    }

    // Starts the program and waits for its panel to show.
    bool start(Process& program) {
        if (!program.start(copy->exe)) return false;
        // Each writer's temporary file carries its process id.
        temporary = copy->data_path() + L"." + std::to_wstring(program.id()) + L".tmp";
        panel = wait_for_window(program.id(), L"TavolinPanel");
        if (panel == nullptr) return false;
        for (int i = 0; i < 400; ++i) {
            const RECT r = window_rect();
            if (IsWindowVisible(panel) && r.right - r.left > 10) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Presses the action until the data file holds its result (the first
    // press may come before the panel takes input; a period chip pressed
    // twice gives the same result). Also measures how long the temporary
    // file of that save existed, as seen from here. The data file is read
    // when a save has been seen to end, or now and then, so that the reads
    // seldom meet the rename.
    bool settle(const Action& action, const Content& expected, Clock::duration& save_window) {
        const std::optional<std::string> wanted = text_of(expected);
        for (int attempt = 0; attempt < 20; ++attempt) {
            press(action);
            const Clock::time_point end = Clock::now() + 300ms;
            Clock::time_point next_look = Clock::now() + 30ms;
            std::optional<Clock::time_point> appeared;
            while (Clock::now() < end) {
                const bool present = exists(temporary);
                if (present && !appeared) appeared = Clock::now();
                bool look = !present && Clock::now() >= next_look;
                if (!present && appeared) {
                    save_window = Clock::now() - *appeared;
                    appeared.reset();
                    look = true;
                }
                if (look) {
                    if (read_file(copy->data_path()) == wanted) return true;
                    next_look = Clock::now() + 30ms;
                }
            }
        }
        return false;
    }

    std::unique_ptr<PortableCopy> copy;
    std::string data_path;
    std::wstring temporary;
    Content content;
    HWND panel = nullptr;
};

TEST_P(KillDuringSave, EveryKillLeavesTheOldOrTheNewContentLoadable) {
    const std::uint32_t seed = chosen_seed() + static_cast<std::uint32_t>(GetParam());
    std::printf("part %d: seed %u (TAVOLIN_KILL_SEED=%u replays the delays)\n", GetParam(), seed, chosen_seed());
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    KillCounts counts;
    Clock::duration save_window = 1ms;
    std::vector<Clock::duration> save_windows;
    const Clock::time_point began = Clock::now();
    for (int kill = 0; kill < kill_count; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " of seed " + std::to_string(seed));
        Process program;
        ASSERT_TRUE(start(program)) << "the panel did not show";

        // A first change that is seen saved: from here on the data file
        // holds a content the program has written, and input reaches it.
        Action first{true, periods[static_cast<std::size_t>(pick(0, 3))]};
        if (first.value == content.settings.period_days) first.value = first.value == 7 ? 30 : 7;
        content = after(content, first);
        ASSERT_TRUE(settle(first, content, save_window)) << "the first change was not saved";
        save_windows.push_back(save_window);

        // A few quick presses, each a different place from the one before.
        std::vector<Action> burst;
        Action previous = first;
        for (int i = pick(1, 4); i > 0; --i) {
            Action next;
            do {
                next = pick(0, 2) == 0 ? Action{true, periods[static_cast<std::size_t>(pick(0, 3))]}
                                       : Action{false, pick(0, row_count - 1)};
            } while (next == previous);
            burst.push_back(next);
            previous = next;
        }
        std::vector<int> gaps;
        for (std::size_t i = 0; i < burst.size(); ++i) gaps.push_back(pick(0, 25));
        // The save to cut short (counted by the temporary file appearing), and
        // where in it: a fraction of the last save's length, up to a little past it.
        const int target_save = pick(1, static_cast<int>(burst.size()));
        const double fraction = std::uniform_real_distribution<double>(0.0, 1.25)(random);

        std::vector<std::string> candidates{text_of(content)};
        Content asked = content;
        for (const Action& action : burst) {
            asked = after(asked, action);
            candidates.push_back(text_of(asked));
        }

        std::atomic<bool> stop{false};
        std::thread presser([&] {
            for (std::size_t i = 0; i < burst.size() && !stop; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(gaps[i]));
                press(burst[i]);
            }
        });
        int appearances = 0;
        bool present = false;
        const Clock::time_point give_up = Clock::now() + 2s;
        while (Clock::now() < give_up) {
            const bool now_present = exists(temporary);
            if (now_present && !present && ++appearances == target_save) break;
            present = now_present;
        }
        spin_until(Clock::now() + std::chrono::duration_cast<Clock::duration>(save_window * fraction));
        program.terminate();
        stop = true;
        presser.join();
        ASSERT_FALSE(program.running()) << "the program did not end";

        // What the kill left behind.
        const std::optional<std::string> left = read_file(temporary);
        if (!left) {
            ++counts.after_rename;
        } else if (std::find(candidates.begin(), candidates.end(), *left) != candidates.end()) {
            ++counts.temporary_complete;
        } else {
            ++counts.temporary_partial;
        }
        if (const auto backup = read_file(copy->data_path() + L".bak"); backup && !content_of(*backup)) {
            ++counts.backup_damaged;
        }

        // The program's own recovery, as the next start runs it.
        RecoveryOutcome outcome = load_with_recovery(system_file_system(), data_path);
        auto* loaded = std::get_if<LoadedWithRecovery>(&outcome);
        ASSERT_NE(loaded, nullptr) << "nothing loadable: " << std::get<CouldNotRead>(outcome).error.message;
        ASSERT_FALSE(loaded->first_start);
        ASSERT_NE(loaded->message, LoadMessage::NewListStarted) << "the data file and the backup were both lost";
        if (loaded->message == LoadMessage::BackupLoaded) ++counts.loaded_from_backup;
        Content recovered{std::move(loaded->settings), std::move(loaded->store)};
        const auto found = std::find(candidates.begin(), candidates.end(), text_of(recovered));
        ASSERT_NE(found, candidates.end()) << "loaded a content never asked for:\n" << text_of(recovered);
        if (found == candidates.begin()) {
            ++counts.loaded_old;
        } else {
            ++counts.loaded_new;
        }
        content = std::move(recovered);
        // The next save replaces a temporary file left behind; it is removed
        // here only so that the next round sees its own save begin.
        DeleteFileW(temporary.c_str());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf(
        "%d kills in %.1f s: %d with the temporary file partly written, %d with it complete but not yet renamed, "
        "%d after the rename; %d with a damaged backup\n",
        kill_count, seconds, counts.temporary_partial, counts.temporary_complete, counts.after_rename,
        counts.backup_damaged);
    std::nth_element(save_windows.begin(), save_windows.begin() + save_windows.size() / 2, save_windows.end());
    std::printf(
        "a save's temporary file lived %lld us (the median seen)\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(save_windows[save_windows.size() / 2]).count()));
    std::printf("loaded: %d the content last seen saved, %d a later one the presses asked for; %d from the backup\n",
                counts.loaded_old, counts.loaded_new, counts.loaded_from_backup);
    const int mid_save = counts.temporary_partial + counts.temporary_complete;
    RecordProperty("mid_save_kills", mid_save);
    // Kills that all missed the saves would prove nothing.
    EXPECT_GT(mid_save, 0) << "no kill landed inside a save";
}

INSTANTIATE_TEST_SUITE_P(Parts, KillDuringSave, ::testing::Range(0, part_count));

}  // namespace
