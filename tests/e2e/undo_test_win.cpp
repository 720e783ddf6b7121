// Undo under a user's pointer and keyboard: a task deleted with its row's
// button comes back with a click on the header's "Undo" chip, a drag is
// taken back with Ctrl + Z and done again with Ctrl + Y, and each time the
// data file is the very file it was before. The chip's screenshot is saved
// for the documentation.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dates/civil_date.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/palettes.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

DayNumber first_shown(DayNumber today) { return first_shown_day(today, ui_text_record(0).week_starts_sunday != 0, 0); }

const AreaKey list = AreaKey::undated();

// A 900 x 520 panel, side by side, the list 230 DIP wide: list rows 26 DIP
// high from y 54 with the delete button at x 203-220 of a hovered row; the
// day cells from x 238, (650 - 36) / 7 wide and 6 apart. The caption's room
// ends at x 446, left of the period chips, and the "Undo" chip takes its
// right end, y 11-37.
constexpr float row_top = 54, row_height = 26;
constexpr float day_left = 238, day_width = (650.0f - 36) / 7, day_gap = 6;
constexpr float chip_right = 446, chip_top = 11, chip_bottom = 37;

class Undo : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings.position = PointI{60, 60};
        day = first_shown(local_today()) + 2;
        store.add_task(list, end_of_list, "Water the plants", false, 0);
        store.add_task(list, end_of_list, "Pay rent", false, 1);
        store.add_task(AreaKey::of_day(day), end_of_list, "Pay rent", false, 1);
        const std::optional<std::int32_t> call = store.add_task(list, end_of_list, "Call the bank", false, 0);
        store.set_task_prompt(*call, "Ask about the\nstanding order");
        store.set_task_colour(*call, TaskColour::Green);
        store.set_day_colour(day, TaskColour::Yellow);
    }

    void start() {
        ASSERT_TRUE(start_until_visible(copy, program, write_data_text(settings, store), panel));
        before = read_file(copy->data_path());
        ASSERT_TRUE(before);
    }

    RECT window_rect() const {
        RECT r{};
        GetWindowRect(panel, &r);
        return r;
    }
    POINT at(float x, float y) const { return screen_point(x, y); }
    POINT list_row(int index, float dy = 13) const { return at(120, row_top + row_height * index + dy); }
    POINT day_cell(int k, float y) const { return at(day_left + k * (day_width + day_gap) + day_width / 2, y); }
    POINT undo_chip() const { return at(chip_right - 18, (chip_top + chip_bottom) / 2); }

    void click(POINT p) { left_click(p, 50ms); }
    // Hovers a list row so its buttons show, then presses its delete button.
    void delete_list_row(int index) {
        const POINT row = list_row(index);
        move_pointer(row.x, row.y);
        pause(400ms);
        click(at(211, row_top + row_height * index + 13));
    }
    void ctrl_and(WORD key, bool shift = false) {
        press_together(shift ? std::vector<WORD>{VK_CONTROL, VK_SHIFT, key} : std::vector<WORD>{VK_CONTROL, key});
    }

    std::optional<std::string> file() const { return read_file(copy->data_path()); }
    bool file_changes_from(const std::optional<std::string>& bytes) const {
        return within(5s, [&] { return file() && file() != bytes; });
    }
    bool file_becomes(const std::optional<std::string>& bytes) const {
        return within(5s, [&] { return file() == bytes; });
    }

    // Pixels of the chip's box (with a margin) in the accent colour of the dark theme.
    int accent_pixels_in_chip() const {
        const ScreenShot shot = ScreenShot::capture(window_rect());
        const RECT box{static_cast<LONG>(chip_right - 70), static_cast<LONG>(chip_top), static_cast<LONG>(chip_right),
                       static_cast<LONG>(chip_bottom)};
        return shot.count_near(box, rgb_of(theme_palette(Theme::Dark).accent.rgb), 40);
    }

    DayNumber day = 0;
    std::optional<std::string> before;
};

TEST_F(Undo, TheChipAfterADeleteBringsTheTaskBackAndTheFileIsAsItWas) {
    start();
    EXPECT_EQ(accent_pixels_in_chip(), 0) << "a chip before any delete";
    // The task with a linked copy: only this copy goes, and it comes back in its group.
    delete_list_row(1);
    ASSERT_TRUE(file_changes_from(before)) << "the delete was not saved";
    ASSERT_TRUE(within(2s, [&] { return accent_pixels_in_chip() > 10; })) << "no \"Undo\" chip after the delete";
    {
        const ScreenShot shot = ScreenShot::capture(window_rect());
        const std::wstring folder = screenshot_folder();
        if (!folder.empty()) shot.save_bmp(folder + L"\\undo-chip.bmp");
    }
    click(undo_chip());
    ASSERT_TRUE(file_becomes(before)) << "the undo did not give back the same file";
    EXPECT_TRUE(within(2s, [&] { return accent_pixels_in_chip() == 0; })) << "the chip stayed after its use";
    EXPECT_EQ(refused_loans(program.id()), std::optional<std::uint64_t>(0));
}

TEST_F(Undo, TheChipGoesAfterFiveSecondsAndAClickThereThenChangesNothing) {
    start();
    delete_list_row(0);
    ASSERT_TRUE(file_changes_from(before));
    ASSERT_TRUE(within(2s, [&] { return accent_pixels_in_chip() > 10; }));
    const std::optional<std::string> deleted = file();
    EXPECT_TRUE(within(7s, [&] { return accent_pixels_in_chip() == 0; })) << "the chip did not go";
    click(undo_chip());
    pause(600ms);
    EXPECT_EQ(file(), deleted);
}

TEST_F(Undo, CtrlZAfterADragGivesBackTheFileAndCtrlYDoesTheDragAgain) {
    start();
    // From the list onto a day: a linked copy there.
    drag(list_row(0), day_cell(3, 110));
    ASSERT_TRUE(file_changes_from(before)) << "the drop was not saved";
    const std::optional<std::string> dropped = file();
    pause(300ms);
    ctrl_and('Z');
    ASSERT_TRUE(file_becomes(before)) << "Ctrl + Z did not give back the same file";
    ctrl_and('Y');
    ASSERT_TRUE(file_becomes(dropped)) << "Ctrl + Y did not do the drop again";
    ctrl_and('Z');
    ASSERT_TRUE(file_becomes(before));
    ctrl_and('Z', true);
    ASSERT_TRUE(file_becomes(dropped)) << "Ctrl + Shift + Z did not do the drop again";
    EXPECT_EQ(refused_loans(program.id()), std::optional<std::uint64_t>(0));
}

TEST_F(Undo, CtrlZInTheEditorBelongsToTheEditor) {
    start();
    // A plain click edits the task; Ctrl + Z there changes no task.
    click(list_row(0));
    HWND editor = nullptr;
    ASSERT_TRUE(within(3s, [&] {
        for (HWND window : top_level_windows(program.id(), L"TavolinEdit")) {
            if (IsWindowVisible(window)) editor = window;
        }
        return editor != nullptr;
    })) << "no editor";
    ctrl_and('Z');
    pause(300ms);
    press_key(VK_ESCAPE);
    ASSERT_TRUE(within(3s, [&] { return !IsWindowVisible(editor) || !IsWindow(editor); }));
    pause(300ms);
    EXPECT_EQ(file(), before);
}

}  // namespace
