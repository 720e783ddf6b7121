// The popup menus as a user meets them: the settings menu opened from its
// button, walked with the keyboard and closed with Escape; closed by a click
// on the panel (which then acts there) or in another program; its looks in
// the three themes and at 150 %; and a day coloured from the day menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "dates/civil_date.h"
#include "desktop_support.h"
#include "e2e_support.h"
#include "menu/menu_contents.h"
#include "menu/menu_geometry.h"
#include "menu/menu_measure_win.h"
#include "menu/menu_paint.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/paint_surface_win.h"
#include "render/palettes.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

void move_pointer(POINT p) { e2e::move_pointer(p.x, p.y); }

void click(POINT p, bool right = false) {
    if (right) {
        right_click(p);
    } else {
        left_click(p);
    }
}

// Each key with a pause after it, for the menu to follow.
void press_key(WORD key) {
    e2e::press_key(key);
    pause(150ms);
}

struct ThemeLooks {
    const char* name;
    Theme index;
    std::uint32_t menu_background, popup_border;
    std::uint32_t active_chip;
    float active_chip_opacity;
};
// Entries 25, 26 and 20/21 of the three palettes.
const ThemeLooks themes[] = {
    {"dark", Theme::Dark, 0x262626, 0x8A8A8A, 0xFFFFFF, 0.18f},
    {"blue", Theme::Blue, 0x21242C, 0x7D8AA8, 0x7AB8FF, 0.28f},
    {"light", Theme::Light, 0xFFFFFF, 0x7E7E7A, 0x000000, 0.13f},
};

class Menu : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings.position = PointI{100, 100};
    }

    POINT settings_button() const { return e2e::settings_button(panel, scale); }

    std::vector<HWND> menus() const { return open_menus(program.id()); }
    // Waits until exactly `count` menu levels are shown.
    bool wait_for_menus(std::size_t count, std::chrono::milliseconds timeout = 5s) const {
        return e2e::wait_for_menus(program.id(), count, timeout);
    }
    // The level window whose rectangle starts furthest right (a submenu opens right of its parent).
    HWND deepest_menu() const {
        HWND found = nullptr;
        for (HWND window : menus()) {
            if (found == nullptr || rect_of(window).left > rect_of(found).left) found = window;
        }
        return found;
    }
    HWND root_menu() const {
        HWND found = nullptr;
        for (HWND window : menus()) {
            if (found == nullptr || rect_of(window).left < rect_of(found).left) found = window;
        }
        return found;
    }

    // The colour at a DIP point of a menu window.
    Rgb menu_pixel(HWND menu, float x, float y) const {
        const ScreenShot shot = ScreenShot::capture(rect_of(menu));
        return shot.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    // Waits until the colour at a DIP point of the menu is near the expected one.
    Rgb menu_pixel_when(HWND menu, float x, float y, Rgb expected) const {
        Rgb seen = menu_pixel(menu, x, y);
        for (int i = 0; i < 30 && colour_distance(seen, expected) > 3; ++i) {
            pause(100ms);
            seen = menu_pixel(menu, x, y);
        }
        return seen;
    }
    void open_from_button() { ASSERT_TRUE(open_settings_menu(panel, program.id(), scale)); }
};

TEST_F(Menu, SettingsButtonOpensALayeredTopmostMenuBelowIt) {
    start();
    open_from_button();
    const HWND menu = menus().front();
    // Its visible top-left is 3 DIP under the button's left edge; the
    // window has a 10-DIP margin around it for the shadow.
    const RECT r = rect_of(menu);
    EXPECT_EQ(r.left, 100 + 736 - 10);
    EXPECT_EQ(r.top, 100 + 37 + 3 - 10);
    // 10 settings items: 9 x 28 + 9 + 10 DIP tall, and the margin.
    EXPECT_EQ(r.bottom - r.top, 9 * 28 + 9 + 10 + 20);
    const LONG_PTR ex_style = GetWindowLongPtrW(menu, GWL_EXSTYLE);
    for (const LONG_PTR style :
         std::initializer_list<LONG_PTR>{WS_EX_LAYERED, WS_EX_NOACTIVATE, WS_EX_TOPMOST, WS_EX_TOOLWINDOW}) {
        EXPECT_TRUE(ex_style & style) << std::hex << style;
    }
    wchar_t class_name[32] = {};
    GetClassNameW(menu, class_name, 32);
    EXPECT_STREQ(class_name, L"TavolinMenu");
    // The panel stays where it was and nothing was saved.
    press_key(VK_ESCAPE);
    ASSERT_TRUE(wait_for_menus(0));
    EXPECT_EQ(read_file(copy->data_path()), write_data_text(settings, store));
}

TEST_F(Menu, TheKeyboardWalksTheItemsAndSubmenusAndEscapeCloses) {
    start();
    open_from_button();
    const HWND root = menus().front();
    const Rgb body = rgb_of(0x262626);
    const Rgb hot = blend(0xFFFFFF, 0.18f, body);
    // Left of the texts, inside each item's highlight: items at 15, 43, 71 DIP.
    EXPECT_LE(colour_distance(menu_pixel(root, 25, 20), body), 3);
    press_key(VK_DOWN);
    EXPECT_LE(colour_distance(menu_pixel_when(root, 25, 20, hot), hot), 3) << "the first item is not hot";
    press_key(VK_DOWN);
    EXPECT_LE(colour_distance(menu_pixel_when(root, 25, 48, hot), hot), 3) << "the second item is not hot";
    EXPECT_LE(colour_distance(menu_pixel(root, 25, 20), body), 3);
    // "Background opacity" opens its submenu with its first item hot.
    press_key(VK_RIGHT);
    ASSERT_TRUE(wait_for_menus(2)) << "the submenu did not open";
    const HWND submenu = deepest_menu();
    ASSERT_NE(submenu, root);
    // Level with the parent item, 2 DIP right of the parent's visible edge.
    EXPECT_EQ(rect_of(submenu).left, rect_of(root).right - 10 - 10 + 2);
    EXPECT_EQ(rect_of(submenu).top + 15, rect_of(root).top + 43);
    EXPECT_LE(colour_distance(menu_pixel_when(submenu, 25, 20, hot), hot), 3);
    // Up wraps to the last percentage.
    press_key(VK_UP);
    EXPECT_LE(colour_distance(menu_pixel_when(submenu, 25, 15 + 4 * 28 + 5, hot), hot), 3);
    press_key(VK_LEFT);
    ASSERT_TRUE(wait_for_menus(1)) << "left did not close the submenu";
    // Up twice from the second item: over the separator to "Exit".
    press_key(VK_UP);
    press_key(VK_UP);
    EXPECT_LE(colour_distance(menu_pixel_when(root, 25, 15 + 8 * 28 + 9 + 5, hot), hot), 3);
    press_key(VK_ESCAPE);
    ASSERT_TRUE(wait_for_menus(0)) << "escape did not close the menu";
    EXPECT_TRUE(program.running());
    EXPECT_EQ(read_file(copy->data_path()), write_data_text(settings, store));
}

TEST_F(Menu, AClickOnThePanelClosesTheMenu) {
    start();
    open_from_button();
    // The empty list card.
    click(screen_point(120, 300));
    EXPECT_TRUE(wait_for_menus(0)) << "the menu stayed open";
    EXPECT_TRUE(program.running());
}

TEST_F(Menu, TheSettingsButtonAgainClosesTheMenuWithoutReopeningIt) {
    start();
    open_from_button();
    click(settings_button());
    ASSERT_TRUE(wait_for_menus(0)) << "the menu stayed open";
    pause(700ms);
    EXPECT_TRUE(menus().empty()) << "the closing click opened the menu again";
}

TEST_F(Menu, ARightClickInTheHeaderWhileOpenActsOnThePanel) {
    start();
    open_from_button();
    const RECT first = rect_of(menus().front());
    // The right press closes this menu; the release then reaches the panel,
    // which opens the settings menu at the pointer.
    const POINT header = screen_point(420, 24);
    click(header, true);
    const auto opened_at_pointer = [&] {
        const std::vector<HWND> shown = menus();
        return shown.size() == 1 && rect_of(shown.front()).left == header.x - 10;
    };
    for (int i = 0; i < 60 && !opened_at_pointer(); ++i) pause(50ms);
    ASSERT_TRUE(opened_at_pointer()) << "no menu at the pointer";
    const RECT second = rect_of(menus().front());
    EXPECT_NE(second.left, first.left);
    EXPECT_EQ(second.top, header.y - 10);
    press_key(VK_ESCAPE);
    EXPECT_TRUE(wait_for_menus(0));
}

// A plain window of this test's own, so of another program than the menu's.
class OtherProgramWindow {
public:
    explicit OtherProgramWindow(RECT area) {
        thread_ = std::thread([this, area] {
            WNDCLASSW window_class{};
            window_class.lpfnWndProc = DefWindowProcW;
            window_class.hInstance = GetModuleHandleW(nullptr);
            window_class.lpszClassName = L"MenuTestOther";
            window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            RegisterClassW(&window_class);
            window_ = CreateWindowExW(0, L"MenuTestOther", L"Other", WS_POPUP | WS_VISIBLE, area.left, area.top,
                                      area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
            thread_id_ = GetCurrentThreadId();
            ready_ = true;
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            if (window_ != nullptr) DestroyWindow(window_);
        });
        while (!ready_) pause(10ms);
    }
    ~OtherProgramWindow() {
        PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND window() const { return window_; }

private:
    std::thread thread_;
    std::atomic<bool> ready_{false};
    DWORD thread_id_ = 0;
    HWND window_ = nullptr;
};

TEST_F(Menu, AClickInAnotherProgramClosesTheMenu) {
    start();
    const OtherProgramWindow other({1300, 700, 1600, 900});
    ASSERT_NE(other.window(), nullptr);
    pause(300ms);
    open_from_button();
    click({1450, 800});
    EXPECT_TRUE(wait_for_menus(0)) << "the menu stayed open";
    EXPECT_TRUE(program.running());
}

// A menu level as the program paints it, off-screen: premultiplied pixels.
std::vector<std::uint32_t> paint_level_pixels(const DrawingResources& resources, const MenuItems& items,
                                              std::optional<std::size_t> hot, const Palette& palette, RECT window,
                                              float scale) {
    RenderTargetSlot slot;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    std::vector<std::uint32_t> pixels;
    std::unique_ptr<Paint> paint = begin_paint(resources, slot, width, height, scale);
    if (!paint) return pixels;
    const SizeF size{static_cast<float>(width) / scale, static_cast<float>(height) / scale};
    if (paint_menu_level(*paint, palette, items, size, hot) != draw_ok) return pixels;
    if (FAILED(end_paint_to_pixels(std::move(paint), pixels))) pixels.clear();
    return pixels;
}

RECT relative(RECT r, const RECT& area) {
    return {r.left - area.left, r.top - area.top, r.right - area.left, r.bottom - area.top};
}

class MenuTheme : public Menu, public ::testing::WithParamInterface<ThemeLooks> {};

TEST_P(MenuTheme, BorderBodyAndHighlightInTheThemesColours) {
    const ThemeLooks& theme = GetParam();
    settings.theme = theme.index;
    start();
    // The panel as it is under the open menu: without the settings button's
    // tooltip, which steps aside for the menu.
    const RECT p = rect_of(panel);
    const RECT area{p.left + 560, p.top, p.left + 1140, p.top + 360};
    const ScreenShot before = ScreenShot::capture(area);
    open_from_button();
    const HWND root = menus().front();
    const Rgb body = rgb_of(theme.menu_background);
    // The 1-DIP border along the top and the body under it.
    EXPECT_LE(colour_distance(menu_pixel_when(root, 60, 12, body), body), 3);
    EXPECT_LE(colour_distance(menu_pixel(root, 60, 10), rgb_of(theme.popup_border)), 3);
    // The theme submenu open, its first item hot and the current theme checked.
    ASSERT_TRUE(open_settings_submenu(program.id(), 6));
    const HWND submenu = deepest_menu();
    const Rgb hot = blend(theme.active_chip, theme.active_chip_opacity, body);
    EXPECT_LE(colour_distance(menu_pixel_when(submenu, 25, 20, hot), hot), 3);
    pause(300ms);
    const ScreenShot live = ScreenShot::capture(area);
    save_shot(live, std::wstring(L"menu-") + widen(theme.name) + L"-as-shown");

    // The screen as Windows composes it. Wine on a display without a
    // compositor shows the partly transparent shadow as black; the levels'
    // own bitmaps, blended over the panel, show what a user of Windows sees.
    DrawingResourcesResult made = create_drawing_resources(ui_text_record(0));
    ASSERT_TRUE(made.resources);
    SettingsMenuState state;
    state.opacity = settings.opacity;
    state.theme = theme.index;
    const MenuItems items = build_settings_menu(state, ui_text_record(0));
    struct Level {
        HWND window;
        const MenuItems* items;
        std::size_t hot;
    };
    const Level levels[] = {{root, &items, 5}, {submenu, &items[5].submenu, 0}};
    ScreenShot composed = before;
    for (const Level& level : levels) {
        const RECT r = rect_of(level.window);
        const std::vector<std::uint32_t> pixels =
            paint_level_pixels(*made.resources, *level.items, level.hot, theme_palette(theme.index), r, scale);
        ASSERT_FALSE(pixels.empty());
        composed.blend_premultiplied(r.left - area.left, r.top - area.top, pixels, r.right - r.left, r.bottom - r.top);
    }
    // Inside the border a level is opaque, so there the screen shows its
    // drawing as it is (left of the submenu, whose shadow lies over the root).
    for (const Level& level : levels) {
        RECT inside = relative(rect_of(level.window), area);
        InflateRect(&inside, -11, -11);
        if (level.window == root) inside.right = std::min(inside.right, relative(rect_of(submenu), area).left);
        const int total = (inside.right - inside.left) * (inside.bottom - inside.top);
        EXPECT_GE(composed.count_matching(live, inside, 8), total * 98 / 100);
    }
    save_shot(composed, std::wstring(L"menu-") + widen(theme.name));
    press_key(VK_ESCAPE);
    press_key(VK_ESCAPE);
    EXPECT_TRUE(wait_for_menus(0));
}

INSTANTIATE_TEST_SUITE_P(Themes, MenuTheme, ::testing::ValuesIn(themes),
                         [](const ::testing::TestParamInfo<ThemeLooks>& param_info) {
                             return std::string(param_info.param.name);
                         });

// At 144 DPI the menu is one and a half times as large.
class MenuAt150 : public Menu {
protected:
    void SetUp() override {
        Menu::SetUp();
        set_log_pixels(144);
        scale = 1.5f;
    }
    void TearDown() override { set_log_pixels(96); }
};

TEST_F(MenuAt150, OpensBelowTheButtonAtItsScale) {
    start();
    open_from_button();
    const HWND menu = menus().front();
    const RECT r = rect_of(menu);
    const RECT p = rect_of(panel);
    // 736 x 1.5; 37 x 1.5 = 55.5 and 3 x 1.5 = 4.5 round up; a 15-pixel margin.
    EXPECT_EQ(r.left, p.left + 1104 - 15);
    EXPECT_EQ(r.top, p.top + 56 + 5 - 15);
    EXPECT_EQ(r.bottom - r.top, 9 * 42 + 14 + 15 + 30);
    const Rgb body = rgb_of(0x262626);
    EXPECT_LE(colour_distance(menu_pixel_when(menu, 60, 12, body), body), 3);
    press_key(VK_DOWN);
    const Rgb hot = blend(0xFFFFFF, 0.18f, body);
    EXPECT_LE(colour_distance(menu_pixel_when(menu, 25, 20, hot), hot), 3);
    save_shot(ScreenShot::capture({r.left - 20, r.top - 20, r.right + 20, r.bottom + 20}), L"menu-150");
    press_key(VK_ESCAPE);
    EXPECT_TRUE(wait_for_menus(0));
}

// The settings menu in German and in Japanese, opened from its button, with
// the quick-add submenu open (its check mark on the hotkey in effect), at
// 100 % and 150 %: composed over the panel as Windows shows layered windows,
// and compared with the screen inside the levels' borders.
struct MenuLanguageLooks {
    const char* code;
    DWORD dpi;
};

class MenuLanguage : public Menu, public ::testing::WithParamInterface<MenuLanguageLooks> {
protected:
    void SetUp() override {
        Menu::SetUp();
        set_log_pixels(GetParam().dpi);
        scale = static_cast<float>(GetParam().dpi) / 96.0f;
        settings.language = GetParam().code;
    }
    void TearDown() override { set_log_pixels(96); }
};

TEST_P(MenuLanguage, QuickAddSubmenuInTheLanguage) {
    const MenuLanguageLooks& looks = GetParam();
    start();
    // The panel as it is under the open menu: nothing hovered (the menu holds
    // the pointer), so no tooltip.
    pause(300ms);
    const RECT p = rect_of(panel);
    // Within the screen: a copy that reaches past its edge comes back black.
    const RECT area{p.left + static_cast<LONG>(520 * scale), p.top,
                    std::min<LONG>(p.left + static_cast<LONG>(1260 * scale), GetSystemMetrics(SM_CXSCREEN)),
                    p.top + static_cast<LONG>(360 * scale)};
    const ScreenShot before = ScreenShot::capture(area);
    open_from_button();
    const HWND root = menus().front();
    ASSERT_TRUE(open_settings_submenu(program.id(), 4));
    const HWND submenu = deepest_menu();
    pause(300ms);
    const ScreenShot live = ScreenShot::capture(area);

    const UiText& texts = ui_text_record(choose_language(looks.code, 0));
    DrawingResourcesResult made = create_drawing_resources(texts);
    ASSERT_TRUE(made.resources);
    SettingsMenuState state;
    state.opacity = settings.opacity;
    state.language = choose_language(looks.code, 0);
    state.hotkey_in_effect = Hotkey::WinAltN;
    const MenuItems items = build_settings_menu(state, texts);
    ASSERT_TRUE(items[3].has_submenu());
    // Each level as wide as its widest text: the window the program made.
    for (const auto& [window, level] : {std::pair{root, &items}, std::pair{submenu, &items[3].submenu}}) {
        const RECT r = rect_of(window);
        const std::int32_t margin = menu_pixels(menu_metrics::margin, scale);
        EXPECT_EQ(r.right - r.left,
                  menu_pixels(menu_visible_width(widest_menu_text(*made.resources, *level)), scale) + 2 * margin);
    }
    struct Level {
        HWND window;
        const MenuItems* items;
        std::size_t hot;
    };
    const Level levels[] = {{root, &items, 3}, {submenu, &items[3].submenu, 0}};
    ScreenShot composed = before;
    for (const Level& level : levels) {
        const RECT r = rect_of(level.window);
        const std::vector<std::uint32_t> pixels =
            paint_level_pixels(*made.resources, *level.items, level.hot, theme_palette(Theme::Dark), r, scale);
        ASSERT_FALSE(pixels.empty());
        composed.blend_premultiplied(r.left - area.left, r.top - area.top, pixels, r.right - r.left, r.bottom - r.top);
    }
    for (const Level& level : levels) {
        RECT inside = relative(rect_of(level.window), area);
        InflateRect(&inside, -menu_pixels(11, scale), -menu_pixels(11, scale));
        if (level.window == root) inside.right = std::min(inside.right, relative(rect_of(submenu), area).left);
        const int total = (inside.right - inside.left) * (inside.bottom - inside.top);
        EXPECT_GE(composed.count_matching(live, inside, 8), total * 98 / 100);
    }
    save_shot(composed, std::wstring(L"menu-") + widen(looks.code) + (looks.dpi == 96 ? L"-100" : L"-150"));
    press_key(VK_ESCAPE);
    press_key(VK_ESCAPE);
    EXPECT_TRUE(wait_for_menus(0));
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguage,
                         ::testing::Values(MenuLanguageLooks{"de", 96}, MenuLanguageLooks{"de", 144},
                                           MenuLanguageLooks{"ja", 96}, MenuLanguageLooks{"ja", 144}),
                         [](const ::testing::TestParamInfo<MenuLanguageLooks>& param_info) {
                             return std::string(param_info.param.code) + (param_info.param.dpi == 96 ? "" : "At150");
                         });

// The task menu over a task, at the pointer where a right click opens it,
// with its colour submenu open, in each theme at 100 % and 150 %: the
// program's own painting of both levels, placed as the program places them
// and blended over the panel as Windows composes layered windows.
struct TaskMenuLooks {
    ThemeLooks theme;
    DWORD dpi;
};
const TaskMenuLooks task_menu_looks[] = {
    {themes[0], 96}, {themes[1], 96}, {themes[2], 96}, {themes[0], 144}, {themes[1], 144}, {themes[2], 144},
};

class TaskMenu : public Menu, public ::testing::WithParamInterface<TaskMenuLooks> {
protected:
    void SetUp() override {
        Menu::SetUp();
        set_log_pixels(GetParam().dpi);
        scale = static_cast<float>(GetParam().dpi) / 96.0f;
    }
    void TearDown() override { set_log_pixels(96); }
};

TEST_P(TaskMenu, ColourSubmenuOverATask) {
    const TaskMenuLooks& looks = GetParam();
    settings.theme = looks.theme.index;
    store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    const auto report = store.add_task(AreaKey::undated(), end_of_list, "Write the quarterly report", false, 0);
    ASSERT_TRUE(report);
    store.set_task_colour(*report, TaskColour::Yellow);
    store.set_task_prompt(*report, "Summarise the quarter in five lines");
    store.add_task(AreaKey::undated(), end_of_list, "Call Anna", false, 0);
    start();
    // The second row, hovered as under the pointer that right-clicks it.
    const POINT pointer = screen_point(110, 93);
    move_pointer(pointer);
    pause(700ms);
    const RECT p = rect_of(panel);
    const RECT area{p.left, p.top, p.left + static_cast<LONG>(620 * scale), p.top + static_cast<LONG>(400 * scale)};
    ScreenShot composed = ScreenShot::capture(area);
    ASSERT_GT(composed.width(), 0);

    DrawingResourcesResult made = create_drawing_resources(ui_text_record(0));
    ASSERT_TRUE(made.resources);
    const Task* task = store.find_task(*report);
    ASSERT_NE(task, nullptr);
    const MenuItems items = build_task_menu(*task, ui_text_record(0));
    // Edit, Prompt, Copy prompt, Color, Delete: the colour list open from
    // "Color", "Green" under the pointer.
    ASSERT_EQ(items.size(), 5u);
    ASSERT_TRUE(items[3].has_submenu());
    const std::size_t colour_item = 3;
    const std::size_t green = 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(MONITORINFO);
    const RECT one{pointer.x, pointer.y, pointer.x + 1, pointer.y + 1};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromRect(&one, MONITOR_DEFAULTTONEAREST), &monitor));
    const RectI work{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
    const std::int32_t margin = menu_pixels(menu_metrics::margin, scale);
    const auto visible = [&](const MenuItems& level) {
        return SizeI{menu_pixels(menu_level_width(level, widest_menu_text(*made.resources, level)), scale),
                     menu_pixels(menu_visible_height(level), scale)};
    };
    const PointI at{pointer.x, pointer.y};
    const RectI root = place_menu_level(at, at, visible(items), work, margin);
    const SubmenuPoints beside = submenu_points(root, menu_item_top(items, colour_item), scale);
    const RectI sub =
        place_menu_level(beside.preferred, beside.anchor, visible(items[colour_item].submenu), work, margin);
    // Opened at the pointer, the colour list right of its parent.
    EXPECT_EQ(root.left, pointer.x - margin);
    EXPECT_EQ(root.top, pointer.y - margin);
    EXPECT_EQ(root.bottom - root.top, menu_pixels(5 * 28 + 10, scale) + 2 * margin);
    EXPECT_GT(sub.left, root.right - 2 * margin);

    struct Level {
        RectI rect;
        const MenuItems* items;
        std::size_t hot;
    };
    const Level levels[] = {{root, &items, colour_item}, {sub, &items[colour_item].submenu, green}};
    const Palette& palette = theme_palette(looks.theme.index);
    for (const Level& level : levels) {
        const RECT r{level.rect.left, level.rect.top, level.rect.right, level.rect.bottom};
        const std::vector<std::uint32_t> pixels =
            paint_level_pixels(*made.resources, *level.items, level.hot, palette, r, scale);
        ASSERT_FALSE(pixels.empty());
        composed.blend_premultiplied(r.left - area.left, r.top - area.top, pixels, r.right - r.left, r.bottom - r.top);
    }
    const std::wstring name = std::wstring(L"task-menu-") + widen(looks.theme.name) + (looks.dpi == 96 ? L"" : L"-150");
    save_shot(composed, name);

    // Each colour item's dot in its task colour, opaque even on the
    // highlighted item, between the check mark's place and the text; "No
    // color" has none.
    const auto at_dip = [&](const RectI& level, float x, float y) {
        return composed.at(level.left - area.left + menu_pixels(x, scale),
                           level.top - area.top + menu_pixels(y, scale));
    };
    const MenuItems& colours = items[colour_item].submenu;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float middle = menu_item_top(colours, i) + 14;
        EXPECT_LE(colour_distance(at_dip(sub, menu_text_left(colours) - 13, middle),
                                  rgb_of(task_colour_rgb(palette, colours[i].colour))),
                  3);
    }
    // The check mark of the task's colour (yellow) stands in front of the
    // text, as in every other menu, in the accent colour; nothing of it
    // behind the text, and no check on the other items.
    const float sub_width = static_cast<float>(sub.right - sub.left) / scale;
    const auto accent_pixels = [&](std::size_t item, float left) {
        const float top = menu_item_top(colours, item);
        const RECT box{sub.left - area.left + menu_pixels(left, scale), sub.top - area.top + menu_pixels(top, scale),
                       sub.left - area.left + menu_pixels(left + 28, scale),
                       sub.top - area.top + menu_pixels(top + 28, scale)};
        return composed.count_near(box, rgb_of(palette.accent.rgb), 40);
    };
    EXPECT_GT(accent_pixels(1, 15), 0) << "no check mark in front of the task's colour";
    EXPECT_EQ(accent_pixels(1, sub_width - 43), 0) << "a check mark behind the text";
    EXPECT_EQ(accent_pixels(0, 15), 0);
    EXPECT_EQ(accent_pixels(3, 15), 0);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndScales, TaskMenu, ::testing::ValuesIn(task_menu_looks),
                         [](const ::testing::TestParamInfo<TaskMenuLooks>& param_info) {
                             return std::string(param_info.param.theme.name) +
                                    (param_info.param.dpi == 96 ? "" : "At150");
                         });

// The calendar's day k on a side-by-side panel with equal columns and a 7-day period.
RECT day_cell(const Settings& s, float w, float h, int k) {
    const float x0 = static_cast<float>(s.list_width) + 8;
    const float cw = (w - 12) - x0;
    const float column = 100 * (cw - 36) / 700;
    const float left = x0 + k * (column + 6);
    const float top = 48 + 24;
    return {static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + column),
            static_cast<LONG>(top + ((h - 12) - top + 6) - 6)};
}

TEST_F(Menu, ADayIsColouredFromTheDayMenu) {
    start();
    const DayNumber today = local_today();
    const DayNumber first = first_shown_day(today, ui_text_record(0).week_starts_sunday != 0, 0);
    const int k = today == first ? 1 : 0;
    const RECT cell = day_cell(settings, 900, 520, k);
    click(screen_point(static_cast<float>(cell.left + cell.right) / 2, static_cast<float>(cell.bottom) - 20), true);
    ASSERT_TRUE(wait_for_menus(1)) << "no day menu";
    // 5 colour items, 5 x 28 + 10 DIP tall, with the margin.
    EXPECT_EQ(rect_of(menus().front()).bottom - rect_of(menus().front()).top, 5 * 28 + 10 + 20);
    // Red, Yellow, Green.
    press_key(VK_DOWN);
    press_key(VK_DOWN);
    press_key(VK_DOWN);
    press_key(VK_RETURN);
    ASSERT_TRUE(wait_for_menus(0));
    std::optional<LoadedData> saved;
    for (int i = 0; i < 40 && !(saved && saved->store.day_colour(first + k) == TaskColour::Green); ++i) {
        pause(50ms);
        saved = saved_data(copy->data_path());
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->store.day_colour(first + k), TaskColour::Green);
    EXPECT_EQ(saved->store.day_colours().size(), 1u);
}

}  // namespace
