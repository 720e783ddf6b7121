// The panel as a user meets it: where it appears, how it looks in each theme
// and at 150 %, hover and tooltips under the pointer, closing, and the delayed
// save after a resize.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dates/civil_date.h"
#include "desktop_support.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "platform/gdi_objects_win.h"
#include "render/drawing_resources_win.h"
#include "render/paint_surface_win.h"
#include "render/panel_layout.h"
#include "render/panel_paint.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

struct ThemeLook {
    const char* name;
    Theme theme;
    std::uint32_t background, card_rgb;
    float card_opacity;
    std::uint32_t accent, yellow;
};
// The background, card, accent and yellow of the three themes.
const ThemeLook themes[] = {
    {"dark", Theme::Dark, 0x151515, 0xFFFFFF, 0.05f, 0x7AB8FF, 0xFFC45C},
    {"blue", Theme::Blue, 0x14161B, 0xFFFFFF, 0.05f, 0x7AB8FF, 0xFFC45C},
    {"light", Theme::Light, 0xF1F1F0, 0xFFFFFF, 0.75f, 0x2468C8, 0x9A6200},
};
constexpr std::uint32_t dark_tooltip = 0x262626;  // the dark theme's tooltip background
constexpr std::uint32_t dark_hover = 0xFFFFFF;    // the dark theme's hover colour, at 0.08

// The English calendar starts its weeks on Sunday.
DayNumber first_shown(DayNumber today) { return first_shown_day(today, ui_text_record(0).week_starts_sunday != 0, 0); }

RECT primary_work_area() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Moves the pointer like a user: one absolute move over the primary screen.
void move_pointer(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = static_cast<LONG>((y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

void add(TaskStore& store, AreaKey area, const char* text, TaskColour colour = TaskColour::None, bool done = false,
         const char* prompt = "") {
    const auto id = store.add_task(area, end_of_list, text, done, 0);
    if (!id) return;
    if (colour != TaskColour::None) store.set_task_colour(*id, colour);
    if (*prompt != 0) store.set_task_prompt(*id, prompt);
}

// A week as a user has it: short and long texts, colours, done tasks, a
// prompt, a busy day. The coloured day (index `coloured`) stays empty.
void add_sample_tasks(TaskStore& store, DayNumber today, DayNumber first, int coloured) {
    const AreaKey list = AreaKey::undated();
    add(store, list, "Buy milk");
    add(store, list, "Call the plumber about the kitchen sink before the weekend");
    add(store, list, "Draft the quarterly report", TaskColour::None, false,
        "Summarise the fourth quarter in five bullet points");
    add(store, list, "Book flights", TaskColour::None, true);
    add(store, list, "Renew passport", TaskColour::Red);
    add(store, list, "Plan the hike with Sara and Tom", TaskColour::Green);
    add(store, AreaKey::of_day(today), "Team stand-up 9:30");
    add(store, AreaKey::of_day(today), "Review pull requests", TaskColour::Purple);
    for (int k = 0; k < 7; ++k) {
        const DayNumber day = first + k;
        if (k == coloured || day == today) continue;
        if (k % 3 == 0) add(store, AreaKey::of_day(day), "Dentist 14:00", TaskColour::Yellow);
        if (k % 2 == 0) add(store, AreaKey::of_day(day), "Pick up the parcel at the post office");
        if (k == 5) {
            for (const char* text : {"Gym", "Call mum", "Water the plants", "Pay rent", "Laundry", "Read"}) {
                add(store, AreaKey::of_day(day), text, TaskColour::None, text[0] == 'G');
            }
        }
    }
}

class Panel : public PanelTest {
protected:
    RECT window_rect() const {
        RECT r{};
        GetWindowRect(panel, &r);
        return r;
    }
    ScreenShot shoot() const { return ScreenShot::capture(window_rect()); }
    // Shoots until the colour at a DIP point is near the expected one (a paint
    // can take a while on a busy machine), or 5 s have passed.
    ScreenShot shoot_when(float x, float y, Rgb expected) const {
        ScreenShot shot = shoot();
        for (int i = 0; i < 50 && colour_distance(at_dip(shot, x, y), expected) > 3; ++i) {
            pause(100ms);
            shot = shoot();
        }
        return shot;
    }
    Rgb at_dip(const ScreenShot& shot, float x, float y) const {
        return shot.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    RECT dip_box(float l, float t, float r, float b) const {
        return {static_cast<LONG>(l * scale), static_cast<LONG>(t * scale), static_cast<LONG>(r * scale),
                static_cast<LONG>(b * scale)};
    }
};

// What the program computes for these settings and this size (in English,
// today), measured with the real fonts: the geometry or a whole paint's map.
class Measured {
public:
    Measured(const Settings& settings, float width, float height) : settings_(settings) {
        view_.width = width;
        view_.height = height;
        view_.today = local_today();
        view_.texts = &english_;
        DrawingResourcesResult made = create_drawing_resources(english_);
        resources_ = std::move(made.resources);
        if (!resources_) {
            ADD_FAILURE() << "no drawing resources: " << std::hex << made.error;
            return;
        }
        paint_ = begin_paint(*resources_, slot_, static_cast<int>(width), static_cast<int>(height), 1.0f);
        if (!paint_) ADD_FAILURE() << "no paint to measure with";
    }

    PanelLayout layout() {
        PanelLayout layout;
        if (paint_) {
            EXPECT_EQ(compute_panel_layout(*paint_, settings_, view_, english_, layout), draw_ok);
        }
        return layout;
    }
    PanelHitMap hit_map(const TaskStore& store) {
        PanelHitMap map;
        if (paint_) {
            EXPECT_EQ(paint_panel(*paint_, settings_, store, view_, map), draw_ok);
        }
        return map;
    }

private:
    const Settings& settings_;
    const UiText& english_ = ui_text_record(0);
    PanelView view_;
    std::unique_ptr<DrawingResources> resources_;
    RenderTargetSlot slot_;
    std::unique_ptr<Paint> paint_;
};

PanelLayout layout_of(const Settings& settings, float width, float height) {
    return Measured(settings, width, height).layout();
}

TEST_F(Panel, AppearsTopRightOfTheWorkAreaAtItsSavedSize) {
    start();
    const RECT work = primary_work_area();
    const RECT r = window_rect();
    EXPECT_EQ(r.right, work.right - 24);
    EXPECT_EQ(r.top, work.top + 24);
    EXPECT_EQ(r.right - r.left, 900);
    EXPECT_EQ(r.bottom - r.top, 520);
    wchar_t title[64] = {};
    GetWindowTextW(panel, title, 64);
    EXPECT_STREQ(title, L"Planner");
    EXPECT_TRUE(GetWindowLongW(panel, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(GetWindowLongW(panel, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

class PanelTheme : public Panel, public ::testing::WithParamInterface<ThemeLook> {};

TEST_P(PanelTheme, BackgroundCardColouredDayAndTodayChip) {
    const ThemeLook& theme = GetParam();
    settings.theme = theme.theme;
    const DayNumber today = local_today();
    const DayNumber first = first_shown(today);
    // Colour a day of the shown week that is not today.
    const int coloured = today == first ? 1 : 0;
    store.set_day_colour(first + coloured, TaskColour::Yellow);
    add_sample_tasks(store, today, first, coloured);
    start();
    const ScreenShot shot = shoot();
    ASSERT_GT(shot.width(), 0);
    save_shot(shot, std::wstring(L"panel-") + widen(theme.name));

    const Rgb background = rgb_of(theme.background);
    const Rgb card = blend(theme.card_rgb, theme.card_opacity, background);
    // Empty header space, below the header's controls.
    EXPECT_LE(colour_distance(at_dip(shot, 450, 44), background), 3);
    // The empty lower part of the list card.
    EXPECT_LE(colour_distance(at_dip(shot, 120, 480), card), 3);
    // The lower part of the coloured day.
    const PanelLayout layout = layout_of(settings, 900, 520);
    ASSERT_EQ(layout.cells.size(), 7u);
    const RectF cell = layout.cells[static_cast<std::size_t>(coloured)].cell;
    EXPECT_LE(
        colour_distance(at_dip(shot, (cell.left + cell.right) / 2, cell.bottom - 12), blend(theme.yellow, 0.15f, card)),
        3);
    // Today's chip in the accent colour: most of its box.
    const RectF today_cell = layout.cells[static_cast<std::size_t>(today - first)].cell;
    const RECT chip = dip_box(today_cell.left + 6, today_cell.top + 6, today_cell.left + 34, today_cell.top + 26);
    const int chip_pixels = (chip.right - chip.left) * (chip.bottom - chip.top);
    EXPECT_GT(shot.count_near(chip, rgb_of(theme.accent), 8), chip_pixels / 2);
}

INSTANTIATE_TEST_SUITE_P(Themes, PanelTheme, ::testing::ValuesIn(themes),
                         [](const ::testing::TestParamInfo<ThemeLook>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST_F(Panel, HoveringARowHighlightsItAndShowsItsButtons) {
    store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    store.add_task(AreaKey::undated(), end_of_list, "Call Anna", false, 0);
    start();
    const Rgb card = blend(0xFFFFFF, 0.05f, rgb_of(0x151515));
    const Rgb hover = blend(dark_hover, 0.08f, card);
    // The first row is 18-224 x 54-80; its delete and prompt buttons are plated
    // at 201-220 and 182-201 (y 58-75) while hovered.
    const ScreenShot before = shoot();
    EXPECT_LE(colour_distance(at_dip(before, 150, 77), card), 3);
    EXPECT_LE(colour_distance(at_dip(before, 202, 66), card), 3);

    const POINT row = screen_point(120, 67);
    move_pointer(row.x, row.y);
    const ScreenShot after = shoot_when(150, 77, hover);
    save_shot(after, L"panel-hover");
    EXPECT_LE(colour_distance(at_dip(after, 150, 77), hover), 3);
    EXPECT_LE(colour_distance(at_dip(after, 202, 66), rgb_of(dark_tooltip)), 3);
    EXPECT_LE(colour_distance(at_dip(after, 183, 66), rgb_of(dark_tooltip)), 3);
    // The second row stays as it was.
    EXPECT_LE(colour_distance(at_dip(after, 150, 103), card), 3);

    // Leaving the panel takes the highlight away.
    move_pointer(5, GetSystemMetrics(SM_CYSCREEN) - 5);
    const ScreenShot left = shoot_when(150, 77, card);
    EXPECT_LE(colour_distance(at_dip(left, 150, 77), card), 3);
    EXPECT_LE(colour_distance(at_dip(left, 202, 66), card), 3);
}

// The cursor the panel chose for the pointer's place, read through the
// panel thread's input state.
HCURSOR cursor_at(HWND panel, POINT p) {
    move_pointer(p.x, p.y);
    pause(400ms);
    const DWORD panel_thread = GetWindowThreadProcessId(panel, nullptr);
    const DWORD own_thread = GetCurrentThreadId();
    AttachThreadInput(own_thread, panel_thread, TRUE);
    HCURSOR cursor = GetCursor();
    AttachThreadInput(own_thread, panel_thread, FALSE);
    return cursor;
}

// The bits of a cursor's bitmap (mask, then colour when it has one) and its hot spot.
std::vector<std::uint8_t> cursor_image(HCURSOR cursor) {
    std::vector<std::uint8_t> image;
    ICONINFO info{};
    if (cursor == nullptr || !GetIconInfo(cursor, &info)) return image;
    image.push_back(static_cast<std::uint8_t>(info.xHotspot));
    image.push_back(static_cast<std::uint8_t>(info.yHotspot));
    // GetIconInfo makes copies of the two bitmaps for its caller.
    const UniqueGdiObject<HBITMAP> mask(info.hbmMask);
    const UniqueGdiObject<HBITMAP> colour(info.hbmColor);
    for (HBITMAP bitmap : {mask.get(), colour.get()}) {
        if (bitmap == nullptr) continue;
        BITMAP header{};
        GetObjectW(bitmap, sizeof(header), &header);
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(header.bmWidthBytes) * header.bmHeight);
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        image.insert(image.end(), bits.begin(), bits.end());
    }
    return image;
}

// Cursor handles are the process's own on some systems: compare the pictures.
bool same_cursor(HCURSOR shown, LPCWSTR system_cursor) {
    const std::vector<std::uint8_t> expected = cursor_image(LoadCursorW(nullptr, system_cursor));
    return !expected.empty() && cursor_image(shown) == expected;
}

TEST_F(Panel, CursorShowsWhatAPressWouldDo) {
    store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    start();
    struct Case {
        float x, y;
        LPCWSTR cursor;
    };
    const Case cases[] = {
        {3, 200, IDC_SIZEWE},    // left edge
        {3, 10, IDC_SIZENWSE},   // top-left corner
        {3, 510, IDC_SIZENESW},  // bottom-left corner
        {450, 20, IDC_SIZEALL},  // empty header space moves the panel
        {120, 67, IDC_HAND},     // a task row
        {120, 300, IDC_ARROW},   // the empty list card
        {234, 300, IDC_SIZEWE},  // the splitter beside the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        const HCURSOR shown = cursor_at(panel, screen_point(c.x, c.y));
        if (cursor_image(shown).empty()) {
            GTEST_SKIP()
                << "the panel's cursor cannot be read from another process here (Wine keeps cursors per process)";
        }
        EXPECT_TRUE(same_cursor(shown, c.cursor));
    }
}

TEST_F(Panel, CannotBeMadeSmallerThanItsLayoutNeeds) {
    start();
    ASSERT_TRUE(SetWindowPos(panel, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE));
    const RECT r = window_rect();
    // Side by side: 280 DIP high, and as wide as the stacked panel it turns
    // into, whose seven day columns keep 80 DIP: 12 + 7 x 80 + 6 x 6 + 12.
    EXPECT_EQ(r.right - r.left, 620);
    EXPECT_EQ(r.bottom - r.top, 280);
}

TEST_F(Panel, PinButtonShowsItsTooltip) {
    start();
    // The pin button is 26 wide with its right edge 108 DIP from the panel's right.
    const float pin_centre = 900 - 121;
    const ScreenShot before = shoot();
    EXPECT_LE(colour_distance(at_dip(before, pin_centre, 43.5f), rgb_of(0x151515)), 3);
    const POINT pin = screen_point(pin_centre, 24);
    move_pointer(pin.x, pin.y);
    const ScreenShot after = shoot_when(pin_centre, 43.5f, rgb_of(dark_tooltip));
    save_shot(after, L"panel-tooltip");
    EXPECT_LE(colour_distance(at_dip(after, pin_centre, 43.5f), rgb_of(dark_tooltip)), 3);
}

TEST_F(Panel, ClosingThePanelEndsTheProgram) {
    start();
    ASSERT_TRUE(post_close(panel));
    EXPECT_EQ(program.wait_exit(10s), std::optional<DWORD>(0));
}

std::optional<Settings> saved_settings(const std::wstring& path) {
    const auto text = read_file(path);
    if (!text) return std::nullopt;
    const auto loaded = read_data_text(*text);
    if (const auto* data = std::get_if<LoadedData>(&loaded)) return data->settings;
    return std::nullopt;
}

TEST_F(Panel, ResizingSavesTheNewSizeShortlyAfter) {
    start();
    const RECT r = window_rect();
    ASSERT_TRUE(SetWindowPos(panel, nullptr, r.left - 100, r.top, 1000, 600, SWP_NOZORDER | SWP_NOACTIVATE));
    // The panel has taken the new size (the call waits for its WM_SIZE), but
    // the save is still 400 ms away.
    const auto at_once = read_file(copy->data_path());
    ASSERT_TRUE(at_once);
    EXPECT_EQ(*at_once, write_data_text(settings, store));
    std::optional<Settings> saved;
    for (int i = 0; i < 60 && !(saved && saved->size.width == 1000); ++i) {
        pause(50ms);
        saved = saved_settings(copy->data_path());
    }
    ASSERT_TRUE(saved && saved->size.width == 1000) << "the new size was not saved";
    EXPECT_EQ(saved->size, (SizeI{1000, 600}));
    EXPECT_EQ(saved->position, (PointI{r.left - 100, r.top}));
    // The panel was painted at its new size and is still there.
    const RECT now = window_rect();
    EXPECT_EQ(now.right - now.left, 1000);
    EXPECT_EQ(now.bottom - now.top, 600);
}

TEST_F(Panel, AMovePartlyOffTheScreenIsPulledBackWhenItEnds) {
    start();
    const RECT work = primary_work_area();
    // Dragged so that half of it hangs over the right edge...
    ASSERT_TRUE(SetWindowPos(panel, nullptr, work.right - 450, work.top + 100, 0, 0,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE));
    EXPECT_EQ(window_rect().left, work.right - 450);
    // ...and let go: the panel comes back entirely into the work area, and its place is saved.
    SendMessageW(panel, WM_EXITSIZEMOVE, 0, 0);
    const RECT r = window_rect();
    EXPECT_EQ(r.left, work.right - 900);
    EXPECT_EQ(r.top, work.top + 100);
    EXPECT_EQ(r.right - r.left, 900);
    // The save's file work is the writer's: its place reaches the disk shortly after.
    std::optional<Settings> saved;
    const PointI pulled_back{work.right - 900, work.top + 100};
    EXPECT_TRUE(within(5s, [&] {
        saved = saved_settings(copy->data_path());
        return saved && saved->position == pulled_back;
    })) << "the pulled-back place was not saved";
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->position, pulled_back);
    EXPECT_EQ(saved->size, (SizeI{900, 520}));
}

void click_twice() {
    INPUT clicks[4]{};
    for (int i = 0; i < 4; ++i) {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    SendInput(4, clicks, sizeof(INPUT));
}

TEST_F(Panel, DoubleClickOnAColumnDividerEvensTheColumns) {
    settings.column_weights = {200, 100, 100, 100, 100, 100, 100};
    start();
    // The first divider, where the layout of these settings puts it.
    const std::vector<HitRegion> dividers = column_splitter_regions(layout_of(settings, 900, 520));
    ASSERT_EQ(dividers.size(), 6u);
    const RectF first_divider = dividers[0].rect;
    const POINT divider = screen_point((first_divider.left + first_divider.right) / 2, 300);
    move_pointer(divider.x, divider.y);
    pause(300ms);
    click_twice();
    std::optional<Settings> saved;
    for (int i = 0; i < 60 && !(saved && saved->column_weights[0] == 100); ++i) {
        pause(50ms);
        saved = saved_settings(copy->data_path());
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->column_weights, (std::array<std::int32_t, 7>{100, 100, 100, 100, 100, 100, 100}));
}

// Presenting moves and sizes the window, and the system sends WM_MOVE,
// WM_SIZE and WM_GETMINMAXINFO at once: none of them may find the program's
// state lent out, or the work it would do is left undone.
TEST_F(Panel, NoMessageFindsTheStateTakenWhenShownResizedMovedOrHovered) {
#if !defined(TAVOLIN_COUNT_REFUSED_LOANS)
    GTEST_SKIP() << "the program is built without the loan count (configure with -DTAVOLIN_COUNT_REFUSED_LOANS=ON)";
#endif
    store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    start();
    const std::optional<std::uint64_t> none{0};
    EXPECT_EQ(refused_loans(program.id()), none) << "shown";

    const RECT shown = window_rect();
    ASSERT_TRUE(SetWindowPos(panel, nullptr, shown.left - 100, shown.top, 1000, 600, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(refused_loans(program.id()), none) << "resized";

    // Moved half off the screen and let go: the panel pulls itself back.
    const RECT work = primary_work_area();
    ASSERT_TRUE(SetWindowPos(panel, nullptr, work.right - 500, work.top + 80, 0, 0,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE));
    SendMessageW(panel, WM_EXITSIZEMOVE, 0, 0);
    ASSERT_EQ(window_rect().left, work.right - 1000) << "the move did not end as expected";
    EXPECT_EQ(refused_loans(program.id()), none) << "moved";

    const Rgb card = blend(0xFFFFFF, 0.05f, rgb_of(0x151515));
    const Rgb hover = blend(dark_hover, 0.08f, card);
    const POINT row = screen_point(120, 67);
    move_pointer(row.x, row.y);
    ASSERT_LE(colour_distance(at_dip(shoot_when(150, 77, hover), 150, 77), hover), 3) << "the row is not highlighted";
    move_pointer(5, GetSystemMetrics(SM_CYSCREEN) - 5);
    ASSERT_LE(colour_distance(at_dip(shoot_when(150, 77, card), 150, 77), card), 3) << "the highlight stayed";
    EXPECT_EQ(refused_loans(program.id()), none) << "hovered";
}

// The 30-day view at the panel's first size, with the real fonts: a day with
// two tasks shows its first, and a region of the day still counts the other.
TEST(PanelMeasure, ThirtyDaysAtTheFirstSizeShowEachDaysFirstTask) {
    Settings settings;
    settings.period_days = 30;
    TaskStore store;
    const DayNumber today = local_today();
    for (const char* text : {"Dentist", "Buy stamps"}) {
        ASSERT_TRUE(store.add_task(AreaKey::of_day(today), end_of_list, text, false, 0));
    }
    const PanelHitMap map =
        Measured(settings, static_cast<float>(settings.size.width), static_cast<float>(settings.size.height))
            .hit_map(store);
    std::vector<std::uint64_t> rows;
    for (const RowSlot& slot : map.row_slots()) {
        if (slot.area == AreaKey::of_day(today)) rows.push_back(slot.row);
    }
    EXPECT_EQ(rows, std::vector<std::uint64_t>{0});
    bool counted = false;
    for (const HitRegion& region : map.regions()) {
        counted = counted ||
                  (region.kind == HitKind::DayFooter && region.a == static_cast<std::uint32_t>(today) && region.b == 1);
    }
    EXPECT_TRUE(counted) << "no footer region scrolls the day on to its second task";
}

// Weights that give six columns nothing: the columns keep a minimum width,
// every day's task is laid out (a prompt takes more of the narrow room), and
// the panel shows, header and all.
TEST_F(Panel, ColumnsWithoutWeightAreShownWithTheHeader) {
    settings.column_weights = {1, 0, 0, 0, 0, 0, 0};
    const DayNumber today = local_today();
    const DayNumber first = first_shown(today);
    for (int k = 0; k < 7; ++k) {
        add(store, AreaKey::of_day(first + k), "Pick up the parcel", TaskColour::None, false,
            k % 2 == 0 ? "a prompt" : "");
    }
    start();
    const RECT r = window_rect();
    EXPECT_EQ(r.right - r.left, 900);
    EXPECT_EQ(r.bottom - r.top, 520);
    const Rgb background = rgb_of(0x151515);
    const Rgb active_chip = blend(0xFFFFFF, 0.18f, background);
    const ScreenShot shot = shoot_when(25, 34, active_chip);
    save_shot(shot, L"panel-narrow-columns");
    // Both view toggles are on, below their icons; the header's empty band; a
    // narrow day's card.
    EXPECT_LE(colour_distance(at_dip(shot, 25, 34), active_chip), 3);
    EXPECT_LE(colour_distance(at_dip(shot, 55, 34), active_chip), 3);
    EXPECT_LE(colour_distance(at_dip(shot, 450, 44), background), 3);
    const PanelLayout layout = layout_of(settings, 900, 520);
    ASSERT_EQ(layout.cells.size(), 7u);
    const RectF narrow = layout.cells[6].cell;
    EXPECT_GE(narrow.width(), min_column_width);
    EXPECT_LE(colour_distance(at_dip(shot, (narrow.left + narrow.right) / 2, narrow.bottom - 8),
                              blend(0xFFFFFF, 0.05f, background)),
              3);
}

// The pixels of a box of the shot (in its pixels), row by row.
std::vector<int> pixels_in(const ScreenShot& shot, RECT box) {
    std::vector<int> out;
    for (LONG y = box.top; y < box.bottom; ++y) {
        for (LONG x = box.left; x < box.right; ++x) {
            const Rgb p = shot.at(x, y);
            out.push_back(p.r * 65536 + p.g * 256 + p.b);
        }
    }
    return out;
}

// In English, list tasks in Korean, Japanese and Chinese show their own
// glyphs: two rows of different characters of one script never look alike,
// as rows of "missing" signs would.
TEST_F(Panel, TasksInOtherScriptsReadInAnEnglishPanel) {
    const char* rows[] = {
        "\uAC00\uB098\uB2E4\uB77C",  // 가나다라
        "\uB9C8\uBC14\uC0AC\uC544",  // 마바사아
        "\u3042\u3044\u3046\u3048",  // あいうえ
        "\u304B\u304D\u304F\u3051",  // かきくけ
        "\u4E2D\u6587\u4EFB\u52A1",  // 中文任务
        "\u4F1A\u8BAE\u51C6\u5907",  // 会议准备
        "Mixed: \uD68C\uC758 \u4F1A\u8B70 meeting",
    };
    for (const char* text : rows) add(store, AreaKey::undated(), text);
    start();
    const Rgb card = blend(0xFFFFFF, 0.05f, rgb_of(0x151515));
    const ScreenShot shot = shoot_when(120, 480, card);
    save_shot(shot, L"panel-scripts");
    // The rows of the list where the paint puts them; the text starts 24 DIP
    // into a row and its first line takes the row's middle.
    const PanelHitMap map = Measured(settings, 900, 520).hit_map(store);
    std::vector<RectF> row_rects;
    for (const RowSlot& slot : map.row_slots()) {
        if (slot.area == AreaKey::undated()) row_rects.push_back(slot.rect);
    }
    ASSERT_GE(row_rects.size(), 6u);
    const auto row_text = [&](std::size_t row) {
        const RectF rect = row_rects[row];
        return pixels_in(shot, dip_box(rect.left + 24, rect.top + 4, rect.left + 92, rect.top + 22));
    };
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        const std::vector<int> first = row_text(2 * static_cast<std::size_t>(pair));
        const std::vector<int> second = row_text(2 * static_cast<std::size_t>(pair) + 1);
        EXPECT_TRUE(first != second) << "two different texts look the same";
        int ink = 0;
        for (const int p : first) ink += colour_distance(rgb_of(static_cast<std::uint32_t>(p)), card) > 40;
        EXPECT_GT(ink, 20);
    }
}

// At 144 DPI: its own DPI for the program, put back to 96 at the end.
class PanelAt150 : public Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        set_log_pixels(144);
        scale = 1.5f;
    }
    void TearDown() override { set_log_pixels(96); }
};

TEST_F(PanelAt150, IsOneAndAHalfTimesItsDipSize) {
    const DayNumber today = local_today();
    const DayNumber first = first_shown(today);
    add_sample_tasks(store, today, first, today == first ? 1 : 0);
    start();
    const RECT work = primary_work_area();
    const RECT r = window_rect();
    EXPECT_EQ(r.right - r.left, 1350);
    EXPECT_EQ(r.bottom - r.top, 780);
    EXPECT_EQ(r.right, work.right - 36);
    EXPECT_EQ(r.top, work.top + 36);
    const ScreenShot shot = shoot();
    save_shot(shot, L"panel-150");
    const RECT gap = dip_box(12, 41, 888, 47);
    EXPECT_EQ(shot.count_near(gap, rgb_of(0x151515), 3), (gap.right - gap.left) * (gap.bottom - gap.top));
    const Rgb card = blend(0xFFFFFF, 0.05f, rgb_of(0x151515));
    EXPECT_LE(colour_distance(at_dip(shot, 450, 44), rgb_of(0x151515)), 3);
    EXPECT_LE(colour_distance(at_dip(shot, 120, 480), card), 3);
}

}  // namespace

namespace {

TEST_F(Panel, JapaneseTextsKeepToTheirPlaces) {
    settings.language = "ja";
    const DayNumber today = local_today();
    add(store, AreaKey::undated(), "牛乳を買う");
    add(store, AreaKey::undated(), "週末までに台所の流しについて配管工に電話する", TaskColour::Red);
    add(store, AreaKey::undated(), "四半期報告書の下書き", TaskColour::None, false, "第4四半期の数字を要約する");
    add(store, AreaKey::of_day(today), "チームの朝会 9:30");
    add(store, AreaKey::of_day(today), "プルリクエストのレビュー", TaskColour::Purple);
    start();
    const std::wstring title = widen(ui_text_record(5).text(TextId::PanelTitle));
    wchar_t shown[64] = {};
    GetWindowTextW(panel, shown, 64);
    EXPECT_EQ(std::wstring(shown), title);
    const ScreenShot shot = shoot();
    save_shot(shot, L"panel-ja");
    // Nothing spills into the gap between the header and the cards.
    const RECT gap = dip_box(12, 41, 888, 47);
    EXPECT_EQ(shot.count_near(gap, rgb_of(0x151515), 3), (gap.right - gap.left) * (gap.bottom - gap.top));
}

}  // namespace
