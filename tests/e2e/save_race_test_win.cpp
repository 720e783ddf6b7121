// Another program puts its versions of the data file in place while Tavolin
// saves again and again: a sync client writes a file beside it and renames it
// over the data file at random moments, some of them the moment our temporary
// file appears. No version may be lost: each one's own task ends in the data
// file, taken or merged with ours, and none is set aside.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int version_count = 50;
const AreaKey list = AreaKey::undated();

std::string their_text(int n) { return "Theirs " + std::to_string(n); }

// The task texts of the data file.
std::set<std::string> texts_kept(const PortableCopy& copy) {
    std::set<std::string> texts;
    const std::optional<std::string> bytes = read_file(copy.data_path());
    if (!bytes) return texts;
    auto read = read_data_text(*bytes);
    if (const auto* loaded = std::get_if<LoadedData>(&read)) {
        for (const Task& task : loaded->store.tasks_of_area(list)) texts.insert(task.text);
    }
    return texts;
}

int kept_copies(const PortableCopy& copy) {
    int count = 0;
    for (const std::wstring& name : folder_entries(copy.folder.path())) {
        if (name.find(L".conflict") != std::wstring::npos) ++count;
    }
    return count;
}

TEST(SaveRace, EveryVersionPutInPlaceDuringSavesIsMergedIntoTheDataFile) {
    prepare_to_drive_panel();
    const Settings settings = english_panel_settings();
    TaskStore ours;
    for (const char* text : {"Water the plants", "Pay rent", "Call Anna", "Buy milk"}) {
        ours.add_task(list, end_of_list, text, false, 0);
    }
    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND panel = nullptr;
    ASSERT_TRUE(start_until_visible(copy, program, write_data_text(settings, ours), panel));
    const std::wstring data = copy->data_path();
    const std::wstring temporary = data + L"." + std::to_wstring(program.id()) + L".tmp";
    RECT r{};
    GetWindowRect(panel, &r);

    std::atomic<bool> stop_ticking{false}, stop_boxes{false};
    std::atomic<int> boxes{0};  // message boxes seen, each counted once
    // Quick ticks of the done marks (rows 26 DIP high from y 54), each a save.
    std::thread ticker([&] {
        std::mt19937 random(7);
        for (int row = 0; !stop_ticking; row = (row + 1) % 4) {
            const int x = r.left + 29, y = r.top + 54 + 26 * row + 13;
            left_down(x, y);
            left_up(x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 40)(random)));
        }
    });
    // The messages about kept copies are answered as a user would.
    std::thread answerer([&] {
        std::set<HWND> seen;
        while (!stop_boxes) {
            if (auto box = wait_for_message_box(program.id(), 100ms)) {
                if (seen.insert(box->dialog).second) ++boxes;
                press_visible_button(box->dialog);
            }
        }
    });

    const unsigned seed = 0x5EED;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const std::wstring incoming = copy->folder.file(L"incoming.part");
    int put = 0;
    for (int n = 1; n <= version_count; ++n) {
        // Half of them the moment our temporary file appears, the others at
        // any moment.
        if (n % 2 == 1) {
            const Clock::time_point give_up = Clock::now() + 500ms;
            while (!file_exists(temporary) && Clock::now() < give_up) {
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(random)));
        }
        // Their version: what they last synced, with a task of their own.
        std::optional<LoadedData> base;
        ASSERT_TRUE(within(2s, [&] {
            const std::optional<std::string> bytes = read_file(data);
            if (!bytes) return false;
            auto read = read_data_text(*bytes);
            if (auto* loaded = std::get_if<LoadedData>(&read)) base = std::move(*loaded);
            return base.has_value();
        })) << "the data file could not be read";
        base->store.add_task(list, end_of_list, their_text(n), false, 0);
        ASSERT_TRUE(write_file(incoming, write_data_text(base->settings, base->store)));
        ASSERT_TRUE(within(2s, [&] {
            return MoveFileExW(incoming.c_str(), data.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
        })) << GetLastError();
        ++put;
    }
    stop_ticking = true;
    ticker.join();

    // Every version shows up once the program has looked and saved.
    const auto all_kept = [&] {
        const std::set<std::string> texts = texts_kept(*copy);
        for (int n = 1; n <= put; ++n) {
            if (!texts.count(their_text(n))) return false;
        }
        return true;
    };
    const bool settled = within(20s, all_kept);
    const std::set<std::string> texts = texts_kept(*copy);
    int kept = 0;
    std::string lost;
    for (int n = 1; n <= put; ++n) {
        if (texts.count(their_text(n))) {
            ++kept;
        } else {
            lost.append(" ").append(std::to_string(n));
        }
    }
    // Every version could be read: none was set aside, and no message came.
    EXPECT_EQ(kept_copies(*copy), 0);
    EXPECT_TRUE(no_message_box_within(program.id(), 500ms));
    stop_boxes = true;
    answerer.join();
    std::printf("%d of %d versions kept (%d kept copies, %d messages answered)\n", kept, put, kept_copies(*copy),
                boxes.load());
    EXPECT_TRUE(settled) << "lost:" << lost;
    EXPECT_EQ(kept, put) << "lost:" << lost;
    EXPECT_EQ(boxes.load(), 0);
    // Our own tasks are all still there.
    for (const char* text : {"Water the plants", "Pay rent", "Call Anna", "Buy milk"}) EXPECT_TRUE(texts.count(text));
    if (const auto refused = refused_loans(program.id())) {
        EXPECT_EQ(*refused, 0u);
    }
    program.terminate();
    EXPECT_FALSE(program.running());
}

}  // namespace
