// The panel under a user's pointer: ticking, dragging tasks within the list
// and onto a day, deleting one copy, the wheel and the scroll indicator,
// resizing by an edge and the splitter, moving by the header, maximizing,
// Escape during a drag, a failed save, the task menu, and "Copy prompt". Each test drives the real program
// with SendInput and reads its data file back.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "dates/civil_date.h"
#include "desktop_support.h"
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

// Waits until the condition holds, 5 s at most.
bool wait_until(const std::function<bool()>& condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition()) return true;
        pause(50ms);
    }
    return condition();
}

// The English calendar starts its weeks on Sunday.
DayNumber first_shown(DayNumber today) { return first_shown_day(today, ui_text_record(0).week_starts_sunday != 0, 0); }

const AreaKey list = AreaKey::undated();

std::vector<std::string> texts_of(const TaskStore& store, AreaKey area) {
    std::vector<std::string> texts;
    for (const Task& task : store.tasks_of_area(area)) texts.push_back(task.text);
    return texts;
}

// A 900 x 520 panel, side by side, the list 230 DIP wide. The list's rows
// are 26 DIP high from y 54, 18-224 DIP across: the done mark at the left
// (18-40), the text, and the row's buttons at the right (the first 203-220).
// The seven day cells start at x 238, each (650 - 36) / 7 DIP wide, 6 apart,
// their rows from y 102.
constexpr float row_top = 54, row_height = 26;
constexpr float day_left = 238, day_width = (650.0f - 36) / 7, day_gap = 6;

RECT primary_work_area() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Whether the window's thread is in the system's move or size loop.
bool in_move_loop(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMOVESIZE) != 0;
}

// The window's thread held still, as a busy program is, until release: the
// input sent meanwhile waits in its queue, and the program meets it all at
// once (the moves merged into one).
class HeldStill {
public:
    explicit HeldStill(HWND window)
        : thread_(OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(window, nullptr))) {
        held_ = thread_.get() != nullptr && SuspendThread(thread_.get()) != static_cast<DWORD>(-1);
    }
    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;
    ~HeldStill() { release(); }
    bool held() const { return held_; }
    void release() {
        if (held_) ResumeThread(thread_.get());
        held_ = false;
    }

private:
    UniqueHandle thread_;
    bool held_ = false;
};

class Gestures : public PanelTest {
protected:
    std::int32_t add(AreaKey area, const char* text, std::int32_t group = 0) {
        return *store.add_task(area, end_of_list, text, false, group);
    }

    void start() {
        written = write_data_text(settings, store);
        ASSERT_TRUE(start_until_visible(copy, program, written, panel));
    }

    RECT window_rect() const {
        RECT r{};
        GetWindowRect(panel, &r);
        return r;
    }
    int width() const { return window_rect().right - window_rect().left; }
    // The width once it is the expected one (the window may be resized just
    // after the save that asked for it), 2 s at most.
    int width_when(int expected) const {
        for (int i = 0; i < 40 && width() != expected; ++i) pause(50ms);
        return width();
    }

    // A panel point in DIP, in screen pixels.
    POINT at(float x, float y) const { return screen_point(x, y); }
    POINT list_row(int index, float dy = 13) const { return at(120, row_top + row_height * index + dy); }
    POINT day_cell(int k, float y) const { return at(day_left + k * (day_width + day_gap) + day_width / 2, y); }
    POINT day_row_mark(int k, int index) const {
        return at(day_left + k * (day_width + day_gap) + 11, 102 + row_height * index + 13);
    }

    void click(POINT p) { left_click(p, 50ms); }

    // The data file as the program last saved it.
    std::optional<LoadedData> saved() const { return saved_data(copy->data_path()); }
    // Waits until the saved file satisfies the check (5 s at most).
    std::optional<LoadedData> saved_when(const std::function<bool(const LoadedData&)>& check) const {
        std::optional<LoadedData> data;
        for (int i = 0; i < 100; ++i) {
            data = saved();
            if (data && check(*data)) return data;
            pause(50ms);
        }
        return data;
    }
    bool file_unchanged() const { return read_file(copy->data_path()) == written; }

    // A panel that fills the work area.
    void start_full_size() {
        const RECT work = primary_work_area();
        settings.size = {work.right - work.left, work.bottom - work.top};
        settings.position = PointI{work.left, work.top};
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_EQ(width(), work.right - work.left);
    }

    // The panel took its restore size and moved with the pointer, which
    // ended at `to` and is still on its header.
    void expect_restored_under(POINT to) const {
        const auto on_header = [&](const RECT& r) {
            return to.x > r.left && to.x < r.right && to.y > r.top && to.y < r.top + 48;
        };
        // Saved once when it took the restore size, and again where the move
        // ends. A busy program may still be on its way there (the move loop
        // not yet ended, or not yet begun): the window's place that counts is
        // the one with the pointer on the header and the loop over.
        const auto data = saved_when([&](const LoadedData& d) {
            const RECT r = window_rect();
            return !in_move_loop(panel) && on_header(r) && d.settings.size.width == 1040 &&
                   d.settings.position == PointI{r.left, r.top};
        });
        ASSERT_TRUE(data);
        // The centred 1040 x 460 DIP rectangle, moved with the pointer.
        EXPECT_EQ(data->settings.size, (SizeI{1040, 460}));
        const RECT r = window_rect();
        EXPECT_EQ(r.right - r.left, 1040);
        EXPECT_EQ(r.bottom - r.top, 460);
        EXPECT_TRUE(on_header(r)) << r.left << "," << r.top << " " << to.x << "," << to.y;
        EXPECT_EQ(data->settings.position, (PointI{r.left, r.top}));
        EXPECT_FALSE(data->settings.restore_rect);
    }

    std::string written;
};

TEST_F(Gestures, TickingATaskMarksItDoneAndSavesAtOnce) {
    add(list, "Buy milk");
    add(list, "Call Anna");
    start();
    click(at(29, row_top + row_height + 13));
    const auto data = saved_when([](const LoadedData& d) { return d.store.tasks_of_area(list).at(1).done; });
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->store.tasks_of_area(list).at(1).done);
    EXPECT_FALSE(data->store.tasks_of_area(list).at(0).done);
}

TEST_F(Gestures, DraggingTheFirstOfThreeBetweenTheOthersReordersThem) {
    add(list, "A");
    add(list, "B");
    add(list, "C");
    start();
    // Into the upper half of the third row: before it.
    drag(list_row(0), list_row(2, 6));
    const auto data = saved_when([](const LoadedData& d) { return texts_of(d.store, list).at(0) == "B"; });
    ASSERT_TRUE(data);
    EXPECT_EQ(texts_of(data->store, list), (std::vector<std::string>{"B", "A", "C"}));
}

// A running task drag as the user sees it, in each theme at 100 % and 150 %.
struct DragLooks {
    const char* name;
    Theme theme;
    DWORD dpi;
};
const DragLooks drag_looks[] = {
    {"dark", Theme::Dark, 96},      {"blue", Theme::Blue, 96},      {"light", Theme::Light, 96},
    {"dark_150", Theme::Dark, 144}, {"blue_150", Theme::Blue, 144}, {"light_150", Theme::Light, 144},
};

class DragLook : public Gestures, public ::testing::WithParamInterface<DragLooks> {
protected:
    void SetUp() override {
        Gestures::SetUp();
        set_log_pixels(GetParam().dpi);
        scale = static_cast<float>(GetParam().dpi) / 96.0f;
        settings.theme = GetParam().theme;
    }
    void TearDown() override {
        if (pressed) left_up(held.x, held.y);
        set_log_pixels(96);
    }

    const Palette& palette() const { return theme_palette(GetParam().theme); }
    Rgb background() const { return rgb_of(palette().background); }
    Rgb over_background(Colour c) const { return blend(c.rgb, c.opacity, background()); }

    // Presses at from and moves to to in steps, keeping the button down.
    void drag_and_hold(POINT from, POINT to) {
        move_pointer(from.x, from.y);
        pause(150ms);
        left_down(from.x, from.y);
        pressed = true;
        pause(100ms);
        for (int i = 1; i <= 20; ++i) {
            move_pointer(from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20);
            pause(15ms);
        }
        held = to;
    }
    // The panel's pixel at a DIP point of a shot of the panel.
    Rgb pixel(const ScreenShot& shot, float x, float y) const {
        return shot.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    // A shot of the panel once it shows what the check needs (3 s at most).
    ScreenShot shot_when(const std::function<bool(const ScreenShot&)>& shows) const {
        ScreenShot shot = ScreenShot::capture(window_rect());
        for (int i = 0; i < 30 && !shows(shot); ++i) {
            pause(100ms);
            shot = ScreenShot::capture(window_rect());
        }
        return shot;
    }
    // Once the DIP point shows the colour.
    ScreenShot shot_when(float x, float y, Rgb expected) const {
        return shot_when([&](const ScreenShot& shot) { return colour_distance(pixel(shot, x, y), expected) <= 3; });
    }
    // Once the frame painted for the pointer's last place shows: the DIP point
    // in the colour the drag gives it, and the dragged card beside the pointer.
    // A frame painted while the pointer was still on its way may show the one
    // without the other.
    ScreenShot shot_when(float x, float y, Rgb expected, Rgb card) const {
        return shot_when([&](const ScreenShot& shot) {
            return colour_distance(pixel(shot, x, y), expected) <= 3 &&
                   colour_distance(card_body(shot, held), card) <= 3;
        });
    }
    void save_shot(const ScreenShot& shot, const char* what) const {
        const std::wstring folder = screenshot_folder();
        if (!folder.empty()) shot.save_bmp(folder + L"\\drag-" + widen(what) + L"-" + widen(GetParam().name) + L".bmp");
    }
    // A DIP box of the shot, in shot pixels.
    RECT box(float left, float top, float right, float bottom) const {
        return {static_cast<LONG>(left * scale), static_cast<LONG>(top * scale), static_cast<LONG>(right * scale),
                static_cast<LONG>(bottom * scale)};
    }
    // The dragged card's body left of its text: 4 DIP in from its left edge,
    // half way down; the card lies 10 DIP right of and 8 below the pointer, 28 high.
    Rgb card_body(const ScreenShot& shot, POINT pointer) const {
        const RECT r = window_rect();
        const float x = static_cast<float>(pointer.x - r.left) / scale,
                    y = static_cast<float>(pointer.y - r.top) / scale;
        return pixel(shot, x + 14, y + 22);
    }

    bool pressed = false;
    POINT held{};
};

TEST_P(DragLook, OntoADay) {
    add(list, "Water the plants");
    add(list, "Pay rent");
    ASSERT_NO_FATAL_FAILURE(start());
    const Rgb card = over_background(palette().card);
    const Rgb highlighted = over_background({palette().accent.rgb, 0.3f});
    const float cell_x = day_left + 3 * (day_width + day_gap) + day_width / 2;
    const POINT to = day_cell(3, 200);
    drag_and_hold(list_row(0), to);
    const Rgb dragged = blend(palette().drag_card, 0.97f, highlighted);
    const ScreenShot shot = shot_when(cell_x, 480, highlighted, dragged);
    save_shot(shot, "day");
    // The day under the pointer is highlighted; its neighbour is not.
    EXPECT_LE(colour_distance(pixel(shot, cell_x, 480), highlighted), 3);
    EXPECT_LE(colour_distance(pixel(shot, cell_x + day_width + day_gap, 480), card), 3);
    // The dragged card follows the pointer, right of and below it, over the highlight.
    EXPECT_LE(colour_distance(card_body(shot, to), dragged), 3);
    // The drop line lies across the top of the empty day's rows, where its "+ add" row is.
    const float cell_left = day_left + 3 * (day_width + day_gap);
    EXPECT_LE(colour_distance(pixel(shot, cell_left + 12, 102), rgb_of(palette().accent.rgb)), 3);
    EXPECT_LE(colour_distance(pixel(shot, cell_left + day_width - 12, 102), rgb_of(palette().accent.rgb)), 3);
    // The list task stays as it is, since the drop copies it: its text is not faded.
    const RECT text = box(44, row_top + 4, 150, row_top + row_height - 4);
    EXPECT_GT(shot.count_near(text, rgb_of(palette().primary_text.rgb), 24), 0);
}

TEST_P(DragLook, BetweenListRows) {
    add(list, "Water the plants");
    add(list, "Pay rent");
    add(list, "Call Anna");
    ASSERT_NO_FATAL_FAILURE(start());
    const Rgb highlighted = over_background({palette().accent.rgb, 0.16f});
    // Into the upper half of the third row: the line on the border of the second and third.
    const POINT to = list_row(2, 6);
    drag_and_hold(list_row(0), to);
    const float line_y = row_top + 2 * row_height;
    const Rgb dragged = blend(palette().drag_card, 0.97f, highlighted);
    const ScreenShot shot = shot_when(30, line_y, rgb_of(palette().accent.rgb), dragged);
    save_shot(shot, "list");
    EXPECT_LE(colour_distance(pixel(shot, 30, line_y), rgb_of(palette().accent.rgb)), 3);
    // Across the list up to the dragged card, which lies over it right of the pointer.
    EXPECT_LE(colour_distance(pixel(shot, 110, line_y), rgb_of(palette().accent.rgb)), 3);
    // Nowhere else in the list: not at the border above.
    EXPECT_GT(colour_distance(pixel(shot, 30, line_y - row_height), rgb_of(palette().accent.rgb)), 3);
    // The list under the pointer is highlighted, below its last row.
    EXPECT_LE(colour_distance(pixel(shot, 120, 300), highlighted), 3);
    EXPECT_LE(colour_distance(card_body(shot, to), dragged), 3);
    // The dragged task's own row is faded: none of its text at full strength.
    const RECT text = box(44, row_top + 4, 150, row_top + row_height - 4);
    EXPECT_EQ(shot.count_near(text, rgb_of(palette().primary_text.rgb), 24), 0);
}

TEST_P(DragLook, BetweenADaysRows) {
    const DayNumber day = first_shown(local_today()) + 3;
    add(list, "Water the plants");
    add(AreaKey::of_day(day), "Dentist");
    add(AreaKey::of_day(day), "Gym");
    ASSERT_NO_FATAL_FAILURE(start());
    const Rgb accent = rgb_of(palette().accent.rgb);
    const float cell_left = day_left + 3 * (day_width + day_gap);
    // Into the upper half of the day's second row: the line between its two rows.
    const POINT to = at(cell_left + 20, 102 + row_height + 6);
    drag_and_hold(list_row(0), to);
    const float line_y = 102 + row_height;
    const Rgb dragged = blend(palette().drag_card, 0.97f, over_background({palette().accent.rgb, 0.3f}));
    const ScreenShot shot = shot_when(cell_left + 12, line_y, accent, dragged);
    save_shot(shot, "day-rows");
    EXPECT_LE(colour_distance(pixel(shot, cell_left + 12, line_y), accent), 3);
    EXPECT_GT(colour_distance(pixel(shot, cell_left + 12, line_y + row_height), accent), 3);
    EXPECT_GT(colour_distance(pixel(shot, cell_left + 12, 102), accent), 3);
    EXPECT_LE(colour_distance(card_body(shot, to), dragged), 3);
}

TEST_P(DragLook, ALongTasksCardStaysInsideThePanelAtItsRightEdge) {
    add(list, "Write the quarterly report for the board with every figure of the year checked twice");
    ASSERT_NO_FATAL_FAILURE(start());
    const POINT to = day_cell(6, 200);
    drag_and_hold(list_row(0), to);
    const Rgb card = blend(palette().drag_card, 0.97f, background());
    const ScreenShot shot = shot_when(893, 222, card);
    save_shot(shot, "long");
    // Along the card's middle: one trimmed line of at most 220 DIP with its
    // margins, kept 4 DIP in from the panel's right edge (896).
    float first = -1, last = -1;
    for (float x = 600; x < 900; x += 1 / scale) {
        if (colour_distance(pixel(shot, x, 222), card) > 3) continue;
        if (first < 0) first = x;
        last = x;
    }
    EXPECT_GE(first, 896 - 240 - 1);
    EXPECT_LE(first, 896 - 200);
    EXPECT_GE(last, 895 - 1 / scale);
    EXPECT_LT(last, 896);
    EXPECT_LE(colour_distance(pixel(shot, 898, 222), background()), 3);
}

INSTANTIATE_TEST_SUITE_P(Looks, DragLook, ::testing::ValuesIn(drag_looks),
                         [](const ::testing::TestParamInfo<DragLooks>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST_F(Gestures, DroppingATaskJustBelowItselfChangesAndSavesNothing) {
    add(list, "A");
    add(list, "B");
    start();
    drag(list_row(0, 4), list_row(0, 22));
    pause(800ms);
    EXPECT_TRUE(file_unchanged());
}

TEST_F(Gestures, AListTaskDroppedOnADayGetsALinkedCopyAndTickingTheCopyTicksBoth) {
    add(list, "Water the plants");
    start();
    const DayNumber day = first_shown(local_today()) + 3;
    drag(list_row(0), day_cell(3, 300));
    const auto copied =
        saved_when([&](const LoadedData& d) { return !d.store.tasks_of_area(AreaKey::of_day(day)).empty(); });
    ASSERT_TRUE(copied);
    ASSERT_EQ(texts_of(copied->store, list), (std::vector<std::string>{"Water the plants"}));
    ASSERT_EQ(texts_of(copied->store, AreaKey::of_day(day)), (std::vector<std::string>{"Water the plants"}));
    const std::int32_t group = copied->store.tasks_of_area(list).at(0).group;
    EXPECT_NE(group, 0);
    EXPECT_EQ(copied->store.tasks_of_area(AreaKey::of_day(day)).at(0).group, group);

    click(day_row_mark(3, 0));
    const auto ticked = saved_when([](const LoadedData& d) { return d.store.tasks_of_area(list).at(0).done; });
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(ticked->store.tasks_of_area(list).at(0).done);
    EXPECT_TRUE(ticked->store.tasks_of_area(AreaKey::of_day(day)).at(0).done);
}

TEST_F(Gestures, TheDeleteButtonRemovesOneCopyOnly) {
    const DayNumber day = first_shown(local_today()) + 2;
    add(list, "Pay rent", 1);
    add(AreaKey::of_day(day), "Pay rent", 1);
    start();
    // The button is there while the row is hovered.
    const POINT row = list_row(0);
    move_pointer(row.x, row.y);
    pause(400ms);
    click(at(211, row_top + 13));
    const auto data = saved_when([](const LoadedData& d) { return d.store.tasks_of_area(list).empty(); });
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->store.tasks_of_area(list).empty());
    EXPECT_EQ(texts_of(data->store, AreaKey::of_day(day)), (std::vector<std::string>{"Pay rent"}));
}

// The system's wheel-scroll lines for one test, set as the control panel
// sets them (in the profile, for programs started afterwards), and put back.
class WheelLinesFor {
public:
    explicit WheelLinesFor(UINT lines) {
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &before_, 0);
        set_ = SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, SPIF_UPDATEINIFILE) != FALSE;
    }
    WheelLinesFor(const WheelLinesFor&) = delete;
    WheelLinesFor& operator=(const WheelLinesFor&) = delete;
    ~WheelLinesFor() { SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, before_, nullptr, SPIF_UPDATEINIFILE); }
    bool set() const { return set_; }

private:
    UINT before_ = 3;
    bool set_ = false;
};

// The list's first shown task, found by ticking its done mark: the text of the
// task that the save marks done.
std::optional<std::string> ticked_text(const std::optional<LoadedData>& data) {
    if (!data) return std::nullopt;
    for (const Task& task : data->store.tasks_of_area(AreaKey::undated())) {
        if (task.done) return task.text;
    }
    return std::nullopt;
}

// The list of 40 tasks shows 15 rows (54 ... 444 DIP, above its footer at
// 458); a page is those 15.
TEST_F(Gestures, ANotchScrollsTheSystemsWheelLinesAndPartsOfANotchAddUp) {
    const WheelLinesFor lines(3);
    ASSERT_TRUE(lines.set());
    for (int i = 0; i < 40; ++i) add(list, ("Task " + std::to_string(i)).c_str());
    start();
    const POINT over = list_row(3);
    move_pointer(over.x, over.y);
    pause(200ms);
    // Two sixths of a notch make one row of three; a notch three more.
    wheel(over.x, over.y, -WHEEL_DELTA / 6);
    wheel(over.x, over.y, -WHEEL_DELTA / 6);
    wheel(over.x, over.y, -WHEEL_DELTA);
    // The messages are met in order: the click ticks the first row shown then.
    click(at(29, row_top + 13));
    const auto data = saved_when([](const LoadedData& d) { return ticked_text(d).has_value(); });
    EXPECT_EQ(ticked_text(data), "Task 4");
}

TEST_F(Gestures, WithTheOneScreenSettingANotchScrollsAPage) {
    const WheelLinesFor lines(WHEEL_PAGESCROLL);
    ASSERT_TRUE(lines.set());
    for (int i = 0; i < 40; ++i) add(list, ("Task " + std::to_string(i)).c_str());
    start();
    const POINT over = list_row(3);
    move_pointer(over.x, over.y);
    pause(200ms);
    wheel(over.x, over.y, -WHEEL_DELTA);
    click(at(29, row_top + 13));
    const auto data = saved_when([](const LoadedData& d) { return ticked_text(d).has_value(); });
    EXPECT_EQ(ticked_text(data), "Task 15");
}

// The indicator's thumb, 3 DIP wide right of the rows (224.5 ... 227.5), runs
// down a track from 56 to 456 DIP; 15 of 40 rows make it 150 DIP long. Dragged
// past the bottom, it shows the last 15 rows: the first shown is task 25.
TEST_F(Gestures, DraggingTheScrollIndicatorsThumbScrollsTheList) {
    for (int i = 0; i < 40; ++i) add(list, ("Task " + std::to_string(i)).c_str());
    start();
    const Rgb under = blend(0xFFFFFF, 0.05f, rgb_of(0x151515));
    const Rgb thumb = blend(0xC4C8D0, 0.55f, under);
    const RECT top_half{static_cast<LONG>(225 * scale), static_cast<LONG>(70 * scale), static_cast<LONG>(227 * scale),
                        static_cast<LONG>(190 * scale)};
    const RECT bottom_half{static_cast<LONG>(225 * scale), static_cast<LONG>(320 * scale),
                           static_cast<LONG>(227 * scale), static_cast<LONG>(440 * scale)};
    const auto thumb_pixels = [&](const RECT& box) {
        return ScreenShot::capture(window_rect()).count_near(box, thumb, 12);
    };
    ASSERT_TRUE(wait_until([&] { return thumb_pixels(top_half) > 100; })) << "no thumb at the top of the list";
    EXPECT_EQ(thumb_pixels(bottom_half), 0);

    drag(at(226, 100), at(226, 500));
    ASSERT_TRUE(wait_until([&] { return thumb_pixels(bottom_half) > 100; })) << "the thumb did not follow";
    EXPECT_EQ(thumb_pixels(top_half), 0);
    if (!screenshot_folder().empty()) e2e::save_shot(ScreenShot::capture(window_rect()), L"scroll-indicator");
    click(at(29, row_top + 13));
    const auto data = saved_when([](const LoadedData& d) { return ticked_text(d).has_value(); });
    EXPECT_EQ(ticked_text(data), "Task 25");
    // The tasks kept their order: the press on the indicator dragged no task.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->store.tasks_of_area(list).at(1).text, "Task 1");
}

TEST_F(Gestures, DraggingTheBottomRightCornerResizesThePanelAndSavesTheSize) {
    start();
    const RECT before = window_rect();
    // The panel sits at the screen's right edge: narrower and taller.
    drag(at(898, 518), at(798, 578));
    const auto data = saved_when([](const LoadedData& d) { return d.settings.size.width != 900; });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->settings.size, (SizeI{800, 580}));
    EXPECT_EQ(data->settings.position, (PointI{before.left, before.top}));
    EXPECT_EQ(width(), 800);
    EXPECT_EQ(window_rect().bottom - window_rect().top, 580);
}

TEST_F(Gestures, DraggingTheLeftEdgeStopsAtTheMinimumWidth) {
    start();
    const RECT before = window_rect();
    drag(at(1, 300), at(700, 300));
    const auto data = saved_when([](const LoadedData& d) { return d.settings.size.width != 900; });
    ASSERT_TRUE(data);
    // Narrower than the list beside seven columns of 80 DIP, the automatic
    // layout stacks the list, and the stacked panel is at least 620 DIP wide;
    // its right edge stays.
    EXPECT_EQ(data->settings.size.width, 620);
    EXPECT_EQ(window_rect().right, before.right);
    EXPECT_EQ(window_rect().left, before.right - 620);
}

TEST_F(Gestures, DraggingTheSplitterWidensTheListAndSavesItsWidth) {
    start();
    drag(at(234, 300), at(284, 310));
    const auto data = saved_when([](const LoadedData& d) { return d.settings.list_width != 230; });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->settings.list_width, 280);
    // At most the panel's width less 616 DIP for seven columns of 80 DIP.
    drag(at(284, 300), at(600, 300));
    const auto widest = saved_when([](const LoadedData& d) { return d.settings.list_width != 280; });
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->settings.list_width, 284);
}

TEST_F(Gestures, DraggingEmptyHeaderSpaceMovesThePanel) {
    start();
    const RECT before = window_rect();
    drag(at(450, 24), at(350, 124));
    const auto data =
        saved_when([&](const LoadedData& d) { return d.settings.position && d.settings.position->x != before.left; });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->settings.position, (PointI{before.left - 100, before.top + 100}));
    EXPECT_EQ(window_rect().left, before.left - 100);
    EXPECT_EQ(data->settings.size, (SizeI{900, 520}));
}

TEST_F(Gestures, DraggingTheHeaderOfAFullSizePanelTakesItsRestoreSizeUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(start_full_size());
    const POINT from = at(450, 24);
    const POINT to{from.x - 100, from.y + 100};
    drag(from, to);
    expect_restored_under(to);
}

// The whole drag is over before the program sees its press: the drag starts
// where the pointer already is, and the move loop finds no move left to make.
TEST_F(Gestures, ADragTheBusyProgramSeesOnlyOnceItIsOverStillEndsUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(start_full_size());
    const POINT from = at(450, 24);
    const POINT to{from.x - 100, from.y + 100};
    move_pointer(from.x, from.y);
    {
        HeldStill busy(panel);
        ASSERT_TRUE(busy.held());
        drag(from, to);
    }
    expect_restored_under(to);
}

TEST_F(Gestures, ADoubleClickOnEmptyHeaderSpaceMaximizesAndASecondRestores) {
    start();
    const RECT before = window_rect();
    auto double_click = [&] {
        const POINT header = at(450, 20);
        move_pointer(header.x, header.y);
        pause(200ms);
        for (int i = 0; i < 2; ++i) {
            left_down(header.x, header.y);
            left_up(header.x, header.y);
        }
    };
    double_click();
    for (int i = 0; i < 50 && !IsZoomed(panel); ++i) pause(50ms);
    EXPECT_TRUE(IsZoomed(panel));
    pause(300ms);
    double_click();
    for (int i = 0; i < 50 && IsZoomed(panel); ++i) pause(50ms);
    EXPECT_FALSE(IsZoomed(panel));
    pause(300ms);
    const RECT after = window_rect();
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(Gestures, HeaderButtonsChangeThePeriodAndCollapseTheCalendar) {
    start();
    const RECT before = window_rect();
    // The period chips "7", "14", "21", "30" lie at 454-484, 488-518, ... on a 900-DIP panel.
    click(at(503, 24));
    const auto period = saved_when([](const LoadedData& d) { return d.settings.period_days == 14; });
    ASSERT_TRUE(period);
    EXPECT_EQ(period->settings.period_days, 14);
    // The calendar's button (42-68 DIP): the list alone, 230 + 12 DIP wide, where the panel was.
    click(at(55, 24));
    const auto collapsed = saved_when([](const LoadedData& d) { return d.settings.view == ViewMode::ListOnly; });
    ASSERT_TRUE(collapsed);
    EXPECT_EQ(width_when(242), 242);
    EXPECT_EQ(window_rect().left, before.left);
    // Again: both, at the saved width, pulled back into the work area.
    click(at(55, 24));
    const auto both = saved_when([](const LoadedData& d) { return d.settings.view == ViewMode::Both; });
    ASSERT_TRUE(both);
    EXPECT_EQ(width_when(900), 900);
    EXPECT_EQ(window_rect().left, before.left);
}

TEST_F(Gestures, EscapeCancelsATaskDrag) {
    add(list, "A");
    add(list, "B");
    start();
    const POINT from = list_row(0);
    const POINT to = day_cell(4, 300);
    move_pointer(from.x, from.y);
    pause(150ms);
    left_down(from.x, from.y);
    pause(100ms);
    for (int i = 1; i <= 20; ++i) {
        move_pointer(from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20);
        pause(15ms);
    }
    pause(200ms);
    press_key(VK_ESCAPE);
    pause(200ms);
    left_up(to.x, to.y);
    pause(800ms);
    EXPECT_TRUE(file_unchanged());
}

TEST_F(Gestures, AFailedSaveShowsInTheHeaderUntilASaveSucceeds) {
    add(list, "A");
    add(list, "B");
    start();
    // "Could not save!" in the error colour where the header's caption is.
    const RECT caption{246, 8, 560, 40};
    const Rgb error = rgb_of(0xFF9A90);
    auto error_pixels = [&] { return ScreenShot::capture(window_rect()).count_near(caption, error, 24); };
    auto error_shown_within = [&](bool shown) {
        for (int i = 0; i < 50 && (error_pixels() > 0) != shown; ++i) pause(100ms);
        return (error_pixels() > 0) == shown;
    };
    EXPECT_EQ(error_pixels(), 0);
    {
        // Another program holds the data file, sharing nothing.
        HANDLE held = CreateFileW(copy->data_path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        click(at(29, row_top + 13));
        EXPECT_TRUE(error_shown_within(true));
        CloseHandle(held);
    }
    EXPECT_TRUE(file_unchanged());
    // The next change is saved whole, the first tick with it, and the line goes.
    click(at(29, row_top + row_height + 13));
    const auto data = saved_when([](const LoadedData& d) { return d.store.tasks_of_area(list).at(1).done; });
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->store.tasks_of_area(list).at(0).done);
    EXPECT_TRUE(data->store.tasks_of_area(list).at(1).done);
    EXPECT_TRUE(error_shown_within(false));
}

void key(WORD vk) {
    press_key(vk);
    pause(150ms);
}

TEST_F(Gestures, TheTaskMenusColourSubmenuIsChosenWithTheKeyboard) {
    const DayNumber day = first_shown(local_today()) + 1;
    add(list, "Renew passport", 4);
    add(AreaKey::of_day(day), "Renew passport", 4);
    start();
    right_click(list_row(0));
    ASSERT_TRUE(wait_for_menus(program.id(), 1)) << "no task menu";
    // "Edit", "Prompt", "Color", "Delete": the third opens the colours, the
    // first of them hot; "Red", "Yellow", "Green".
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_RIGHT);
    ASSERT_TRUE(wait_for_menus(program.id(), 2)) << "the colour submenu did not open";
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_RETURN);
    ASSERT_TRUE(wait_for_menus(program.id(), 0));
    const auto data =
        saved_when([](const LoadedData& d) { return d.store.tasks_of_area(list).at(0).colour == TaskColour::Green; });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->store.tasks_of_area(list).at(0).colour, TaskColour::Green);
    // The whole copy group takes the colour.
    EXPECT_EQ(data->store.tasks_of_area(AreaKey::of_day(day)).at(0).colour, TaskColour::Green);
}

TEST_F(Gestures, TheTaskMenusEditOpensTheEditorOnTheTask) {
    add(list, "Buy milk");
    start();
    right_click(list_row(0));
    ASSERT_TRUE(wait_for_menus(program.id(), 1)) << "no task menu";
    key(VK_DOWN);
    key(VK_RETURN);
    ASSERT_TRUE(wait_for_menus(program.id(), 0));
    HWND editor = nullptr;
    for (int i = 0; i < 60 && editor == nullptr; ++i) {
        for (HWND window : top_level_windows(program.id(), L"TavolinEdit")) {
            if (IsWindowVisible(window)) editor = window;
        }
        if (editor == nullptr) pause(50ms);
    }
    ASSERT_NE(editor, nullptr) << "no editor opened";
    // Over the task's row.
    RECT r{};
    GetWindowRect(editor, &r);
    const POINT row = list_row(0);
    EXPECT_TRUE(row.y >= r.top && row.y <= r.bottom) << r.top << "-" << r.bottom << " " << row.y;
    key(VK_ESCAPE);
}

TEST_F(Gestures, AClickOnThePanelWhileAMenuIsOpenClosesItAndActsThere) {
    add(list, "Buy milk");
    add(list, "Call Anna");
    start();
    right_click(list_row(1));
    ASSERT_TRUE(wait_for_menus(program.id(), 1)) << "no task menu";
    // The first task's done mark.
    click(at(29, row_top + 13));
    EXPECT_TRUE(wait_for_menus(program.id(), 0)) << "the menu stayed open";
    const auto data = saved_when([](const LoadedData& d) { return d.store.tasks_of_area(list).at(0).done; });
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->store.tasks_of_area(list).at(0).done);
    EXPECT_FALSE(data->store.tasks_of_area(list).at(1).done);
    EXPECT_EQ(data->store.tasks_of_area(list).at(1).colour, TaskColour::None);
}

std::optional<std::wstring> clipboard_text() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(nullptr)) break;
        if (attempt == 99) return std::nullopt;
        pause(10ms);
    }
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST_F(Gestures, CopyPromptPutsThePromptOnTheClipboardAndShowsCopiedForAMoment) {
    const std::int32_t id = add(list, "Draft the report");
    store.set_task_prompt(id, "Summarise the quarter\nin five points");
    start();
    // The copy button shows while a task has a prompt; "Copied" is its check
    // mark in the accent colour.
    // It stands second from the right, where it stays as the row is hovered.
    const RECT button{184, 58, 201, 75};
    const Rgb accent = rgb_of(0x7AB8FF);
    auto accent_pixels = [&] { return ScreenShot::capture(window_rect()).count_near(button, accent, 40); };
    EXPECT_EQ(accent_pixels(), 0);
    click(at(192, row_top + 13));
    std::optional<std::wstring> text;
    for (int i = 0; i < 50 && text != L"Summarise the quarter\r\nin five points"; ++i) {
        pause(20ms);
        text = clipboard_text();
    }
    EXPECT_EQ(text, L"Summarise the quarter\r\nin five points");
    move_pointer(5, GetSystemMetrics(SM_CYSCREEN) - 5);
    pause(200ms);
    EXPECT_GT(accent_pixels(), 0);
    pause(1500ms);
    EXPECT_EQ(accent_pixels(), 0);
    // Nothing about the task changed, so nothing was saved.
    EXPECT_TRUE(file_unchanged());
}

}  // namespace
