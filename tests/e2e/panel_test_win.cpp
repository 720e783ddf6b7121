// The panel as a user meets it: where it appears, how it looks in each theme
// and at 150 %, hover and tooltips under the pointer, closing, and the delayed
// save after a resize.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/ui_text.h"
#include "dates/civil_date.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "screen_support.h"

using namespace e2e;

namespace {

struct Theme {
    const char* name;
    std::uint32_t index;
    std::uint32_t background, card_rgb;
    float card_opacity;
    std::uint32_t accent, yellow;
};
// Entries 24, 14/15, 10 and 1 of the three palettes.
const Theme themes[] = {
    {"dark", 0, 0x151515, 0xFFFFFF, 0.05f, 0x7AB8FF, 0xFFC45C},
    {"blue", 1, 0x14161B, 0xFFFFFF, 0.05f, 0x7AB8FF, 0xFFC45C},
    {"light", 2, 0xF1F1F0, 0xFFFFFF, 0.75f, 0x2468C8, 0x9A6200},
};
constexpr std::uint32_t dark_tooltip = 0x262626;  // entry 25, dark
constexpr std::uint32_t dark_hover = 0xFFFFFF;    // entry 18, at 0.08

// The English calendar starts its weeks on Sunday.
DayNumber first_shown(DayNumber today) { return first_shown_day(today, ui_text_record(0).week_starts_sunday != 0, 0); }

DayNumber local_today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return days_from_civil(now.wYear, now.wMonth, now.wDay);
}

RECT primary_work_area() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

void set_log_pixels(DWORD dpi) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
    RegCloseKey(key);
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

void add(TaskStore& store, AreaKey area, const char* text, std::uint32_t colour = 0, bool done = false,
         const char* prompt = "") {
    const auto id = store.add_task(area, end_of_list, text, done, 0);
    if (!id) return;
    if (colour != 0) store.set_task_colour(*id, colour);
    if (*prompt != 0) store.set_task_prompt(*id, prompt);
}

// A week as a user has it: short and long texts, colours, done tasks, a
// prompt, a busy day. The coloured day (index `coloured`) stays empty.
void add_sample_tasks(TaskStore& store, DayNumber today, DayNumber first, int coloured) {
    const AreaKey list = AreaKey::undated();
    add(store, list, "Buy milk");
    add(store, list, "Call the plumber about the kitchen sink before the weekend");
    add(store, list, "Draft the quarterly report", 0, false, "Summarise the fourth quarter in five bullet points");
    add(store, list, "Book flights", 0, true);
    add(store, list, "Renew passport", 1);
    add(store, list, "Plan the hike with Sara and Tom", 3);
    add(store, AreaKey::of_day(today), "Team stand-up 9:30");
    add(store, AreaKey::of_day(today), "Review pull requests", 4);
    for (int k = 0; k < 7; ++k) {
        const DayNumber day = first + k;
        if (k == coloured || day == today) continue;
        if (k % 3 == 0) add(store, AreaKey::of_day(day), "Dentist 14:00", 2);
        if (k % 2 == 0) add(store, AreaKey::of_day(day), "Pick up the parcel at the post office");
        if (k == 5) {
            for (const char* text : {"Gym", "Call mum", "Water the plants", "Pay rent", "Laundry", "Read"}) {
                add(store, AreaKey::of_day(day), text, 0, text[0] == 'G');
            }
        }
    }
}

class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        // Keep the pointer away from where the panel appears.
        move_pointer(5, GetSystemMetrics(SM_CYSCREEN) - 5);
        settings.size = {900, 520};
        settings.lang = "en";
    }

    // Starts the program on the prepared data and waits for the panel to be shown at its size.
    void start() {
        copy = make_portable_copy();
        ASSERT_TRUE(write_file(copy->data_path(), write_data_text(settings, store)));
        ASSERT_TRUE(program.start(copy->exe));
        panel = wait_for_window(program.id(), L"TavolinPanel");
        ASSERT_NE(panel, nullptr) << "no panel window";
        for (int i = 0; i < 100 && !(IsWindowVisible(panel) && window_rect().right - window_rect().left > 10); ++i) {
            pause(50ms);
        }
        ASSERT_TRUE(IsWindowVisible(panel));
        pause(500ms);  // let the display show the presented image
    }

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
    // A panel point in DIP, in screen pixels.
    POINT screen_point(float x, float y) const {
        const RECT r = window_rect();
        return {r.left + static_cast<LONG>(x * scale), r.top + static_cast<LONG>(y * scale)};
    }
    Rgb at_dip(const ScreenShot& shot, float x, float y) const {
        return shot.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    RECT dip_box(float l, float t, float r, float b) const {
        return {static_cast<LONG>(l * scale), static_cast<LONG>(t * scale), static_cast<LONG>(r * scale),
                static_cast<LONG>(b * scale)};
    }
    void save_shot(const ScreenShot& shot, const std::wstring& name) const {
        const std::wstring folder = screenshot_folder();
        if (!folder.empty()) shot.save_bmp(folder + L"\\" + name + L".bmp");
    }

    Settings settings;
    TaskStore store;
    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND panel = nullptr;
    float scale = 1.0f;
};

// The calendar's columns on a side-by-side panel with equal weights and a 7-day period.
struct DayCellBox {
    float left, top, right, bottom;
};
DayCellBox day_cell(const Settings& s, float w, float h, int k) {
    const float x0 = static_cast<float>(s.list) + 8;
    const float cw = (w - 12) - x0;
    const float column = 100 * (cw - 36) / 700;
    const float left = x0 + k * (column + 6);
    const float top = 48 + 24;
    return {left, top, left + column, top + ((h - 12) - top + 6) - 6};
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

class PanelTheme : public Panel, public ::testing::WithParamInterface<Theme> {};

TEST_P(PanelTheme, BackgroundCardColouredDayAndTodayChip) {
    const Theme& theme = GetParam();
    settings.theme = theme.index;
    const DayNumber today = local_today();
    const DayNumber first = first_shown(today);
    // Colour a day of the shown week that is not today.
    const int coloured = today == first ? 1 : 0;
    store.set_day_colour(first + coloured, 2);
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
    const DayCellBox cell = day_cell(settings, 900, 520, coloured);
    EXPECT_LE(
        colour_distance(at_dip(shot, (cell.left + cell.right) / 2, cell.bottom - 12), blend(theme.yellow, 0.15f, card)),
        3);
    // Today's chip in the accent colour: most of its box.
    const DayCellBox today_cell = day_cell(settings, 900, 520, static_cast<int>(today - first));
    const RECT chip = dip_box(today_cell.left + 6, today_cell.top + 6, today_cell.left + 34, today_cell.top + 26);
    const int chip_pixels = (chip.right - chip.left) * (chip.bottom - chip.top);
    EXPECT_GT(shot.count_near(chip, rgb_of(theme.accent), 8), chip_pixels / 2);
}

INSTANTIATE_TEST_SUITE_P(Themes, PanelTheme, ::testing::ValuesIn(themes),
                         [](const ::testing::TestParamInfo<Theme>& param_info) {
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
    for (HBITMAP bitmap : {info.hbmMask, info.hbmColor}) {
        if (bitmap == nullptr) continue;
        BITMAP header{};
        GetObjectW(bitmap, sizeof(header), &header);
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(header.bmWidthBytes) * header.bmHeight);
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        image.insert(image.end(), bits.begin(), bits.end());
        DeleteObject(bitmap);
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
    // Side by side: 510 x 280 DIP at the least.
    EXPECT_EQ(r.right - r.left, 510);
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
    EXPECT_EQ(saved->pos, (PointI{r.left - 100, r.top}));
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
    const std::optional<Settings> saved = saved_settings(copy->data_path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pos, (PointI{work.right - 900, work.top + 100}));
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
    settings.cols = {200, 100, 100, 100, 100, 100, 100};
    start();
    // Column 0 takes 200 / 800 of the 614 DIP the seven columns share; its
    // divider lies 7 DIP left to 1 DIP right of column 1's left edge.
    const float column1_left = static_cast<float>(settings.list) + 8 + 200.0f * 614 / 800 + 6;
    const POINT divider = screen_point(column1_left - 3, 300);
    move_pointer(divider.x, divider.y);
    pause(300ms);
    click_twice();
    std::optional<Settings> saved;
    for (int i = 0; i < 60 && !(saved && saved->cols[0] == 100); ++i) {
        pause(50ms);
        saved = saved_settings(copy->data_path());
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cols, (std::array<std::int32_t, 7>{100, 100, 100, 100, 100, 100, 100}));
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
    settings.lang = "ja";
    const DayNumber today = local_today();
    add(store, AreaKey::undated(), "牛乳を買う");
    add(store, AreaKey::undated(), "週末までに台所の流しについて配管工に電話する", 1);
    add(store, AreaKey::undated(), "四半期報告書の下書き", 0, false, "第4四半期の数字を要約する");
    add(store, AreaKey::of_day(today), "チームの朝会 9:30");
    add(store, AreaKey::of_day(today), "プルリクエストのレビュー", 4);
    start();
    const std::wstring title = widen(ui_text_record(5).text(36));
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
