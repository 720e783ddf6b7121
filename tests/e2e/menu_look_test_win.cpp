// One look across the menus, as the screen shows them: the check mark in
// front of the text in the colour menu as in the settings menu, an arrow that
// points to the side where its submenu opens (to the left near the screen's
// right edge), and the language list's first item, which follows the display
// language of Windows, checked while no language is stored.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dates/civil_date.h"
#include "desktop_support.h"
#include "e2e_support.h"
#include "menu/menu_contents.h"
#include "menu/menu_geometry.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/palettes.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

template <class Condition>
bool wait_until(Condition&& condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition()) return true;
        pause(50ms);
    }
    return condition();
}

class MenuLook : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings.position = PointI{100, 100};
    }

    // The level's window, once the body shows at its first item's place.
    ScreenShot level_shot(HWND level) const {
        const Rgb body = rgb_of(theme_palette(settings.theme).menu_background);
        ScreenShot shot = ScreenShot::capture(rect_of(level));
        wait_until([&] {
            shot = ScreenShot::capture(rect_of(level));
            return shot.width() > 0 &&
                   colour_distance(shot.at(menu_pixels(60, scale), menu_pixels(12, scale)), body) <= 3;
        });
        return shot;
    }

    // A box of an item's row (DIP from the level window's left and the item's top) in pixels.
    RECT item_box(const MenuItems& items, std::size_t item, float left, float right) const {
        const float top = menu_item_top(items, item);
        return {menu_pixels(left, scale), menu_pixels(top, scale), menu_pixels(right, scale),
                menu_pixels(top + menu_metrics::item_height, scale)};
    }

    // The accent's pixels (the check mark's) in front of an item's text and behind it.
    struct Marks {
        int front = 0;
        int behind = 0;
    };
    Marks check_marks(const ScreenShot& shot, const MenuItems& items, std::size_t item) const {
        const float width = static_cast<float>(shot.width()) / scale;
        const Rgb accent = rgb_of(theme_palette(settings.theme).accent.rgb);
        return {shot.count_near(item_box(items, item, 15, 43), accent, 40),
                shot.count_near(item_box(items, item, width - 43, width - 15), accent, 40)};
    }
};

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

// The day menu is the colour list, with its dots: "No color" (the day's,
// none chosen) carries its check mark in front of the text, as every menu does.
TEST_F(MenuLook, TheColourMenusCheckMarkStandsInFrontOfTheText) {
    settings.theme = Theme::Light;
    start();
    const DayNumber today = local_today();
    const DayNumber first = first_shown_day(today, ui_text_record(0).week_starts_sunday != 0, 0);
    const int k = today == first ? 1 : 0;
    const RECT cell = day_cell(settings, 900, 520, k);
    right_click(screen_point(static_cast<float>(cell.left + cell.right) / 2, static_cast<float>(cell.bottom) - 20));
    ASSERT_TRUE(wait_for_menus(program.id(), 1)) << "no day menu";
    const HWND menu = open_menus(program.id()).front();
    TaskStore none;
    const MenuItems items = build_day_menu(none, first + k, ui_text_record(0));
    ASSERT_EQ(items.size(), 5u);
    ASSERT_TRUE(items[4].checked);
    const ScreenShot shot = level_shot(menu);
    save_shot(shot, L"menu-look-colours");
    const Marks checked = check_marks(shot, items, 4);
    EXPECT_GT(checked.front, 0) << "no check mark in front of \"No color\"";
    EXPECT_EQ(checked.behind, 0) << "a check mark behind the text";
    for (std::size_t i = 0; i < 4; ++i) {
        const Marks other = check_marks(shot, items, i);
        EXPECT_EQ(other.front + other.behind, 0) << i;
    }
    press_key(VK_ESCAPE);
    EXPECT_TRUE(wait_for_menus(program.id(), 0));
}

// Where the settings menu opens decides the side of its submenus: with room
// on the right they open there, with the panel near the screen's right edge
// (the menu itself still fits) they open to the left. The arrow of the
// opacity item points that way: a chevron whose tip, in its middle rows,
// lies on the side it points to.
struct SideCase {
    const char* name;
    DWORD dpi;
    std::int32_t panel_left;  // screen pixels
    bool left;
};

class MenuArrows : public MenuLook, public ::testing::WithParamInterface<SideCase> {
protected:
    void SetUp() override {
        MenuLook::SetUp();
        set_log_pixels(GetParam().dpi);
        scale = static_cast<float>(GetParam().dpi) / 96.0f;
        settings.position = PointI{GetParam().panel_left, 100};
    }
    void TearDown() override { set_log_pixels(96); }
};

TEST_P(MenuArrows, TheArrowPointsWhereTheSubmenuOpens) {
    const SideCase& c = GetParam();
    start();
    ASSERT_TRUE(open_settings_menu(panel, program.id(), scale));
    const HWND root = open_menus(program.id()).front();
    const ScreenShot shot = level_shot(root);
    const MenuItems items = build_settings_menu(SettingsMenuState{}, ui_text_record(0));
    const float width = static_cast<float>(shot.width()) / scale;
    const RECT arrow = item_box(items, 1, width - 43, width - 15);  // "Background opacity"
    const Rgb body = rgb_of(theme_palette(Theme::Dark).menu_background);
    // The arrow's drawn pixels: a chevron's tip, on the side it points to,
    // lies at the middle of its height; its two ends, on the other side, far
    // above and below it.
    std::vector<POINT> drawn;
    for (int y = arrow.top; y < arrow.bottom; ++y) {
        for (int x = arrow.left; x < arrow.right; ++x) {
            if (colour_distance(shot.at(x, y), body) > 24) drawn.push_back({x, y});
        }
    }
    ASSERT_GE(drawn.size(), 6u) << "no arrow drawn";
    LONG low = arrow.right, high = arrow.left;
    double middle = 0;
    for (const POINT& p : drawn) {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
        middle += p.y;
    }
    middle /= static_cast<double>(drawn.size());
    // How far from the middle the pixels of the outermost column on one side lie.
    const auto spread = [&](bool left_side) {
        double sum = 0;
        int count = 0;
        for (const POINT& p : drawn) {
            if (p.x == (left_side ? low : high)) {
                sum += std::abs(p.y - middle);
                ++count;
            }
        }
        return sum / count;
    };
    save_shot(shot, std::wstring(L"menu-look-arrow-") + widen(c.name));
    if (c.left) {
        EXPECT_LT(spread(true), spread(false)) << "the arrow does not point left";
    } else {
        EXPECT_LT(spread(false), spread(true)) << "the arrow does not point right";
    }

    // The submenu opens on the side the arrow shows.
    press_key(VK_DOWN);
    press_key(VK_DOWN);
    press_key(VK_RIGHT);
    ASSERT_TRUE(wait_for_menus(program.id(), 2));
    HWND submenu = nullptr;
    for (HWND level : open_menus(program.id())) {
        if (level != root) submenu = level;
    }
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(rect_of(submenu).left < rect_of(root).left, c.left);
    press_key(VK_ESCAPE);
    press_key(VK_ESCAPE);
    EXPECT_TRUE(wait_for_menus(program.id(), 0));
}

// At 100 % the panel's 900 DIP at 940 leave the settings menu room, but not its
// submenus; at 150 % the same at 450.
INSTANTIATE_TEST_SUITE_P(Sides, MenuArrows,
                         ::testing::Values(SideCase{"right", 96, 100, false}, SideCase{"left", 96, 940, true},
                                           SideCase{"right-150", 144, 100, false},
                                           SideCase{"left-150", 144, 450, true}),
                         [](const ::testing::TestParamInfo<SideCase>& param_info) {
                             std::string name = param_info.param.name;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

// The language list starts with the display language's item: checked while
// no language is stored, the stored language checked otherwise.
struct LanguageCase {
    const char* name;
    std::optional<std::string> stored;
    std::size_t checked;  // the item of the list
};

class LanguageList : public MenuLook, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageList, TheDisplayLanguagesItemIsCheckedWhileNoneIsStored) {
    settings.language = GetParam().stored;
    start();
    ASSERT_TRUE(open_settings_menu(panel, program.id(), scale));
    ASSERT_TRUE(open_settings_submenu(program.id(), 3));  // Language
    HWND submenu = nullptr;
    for (HWND level : open_menus(program.id())) {
        if (submenu == nullptr || rect_of(level).left > rect_of(submenu).left) submenu = level;
    }
    SettingsMenuState state;
    state.language = choose_language(GetParam().stored, PRIMARYLANGID(GetUserDefaultUILanguage()));
    state.language_chosen = GetParam().stored.has_value();
    const MenuItems items = build_settings_menu(state, ui_text_record(state.language));
    const MenuItems& languages = items[2].submenu;
    ASSERT_EQ(languages.size(), 2 + language_count);
    const ScreenShot shot = level_shot(submenu);
    save_shot(shot, std::wstring(L"menu-look-languages-") + widen(GetParam().name));
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].is_separator()) continue;
        SCOPED_TRACE(languages[i].text);
        const Marks marks = check_marks(shot, languages, i);
        if (i == GetParam().checked) {
            EXPECT_GT(marks.front, 0);
        } else {
            EXPECT_EQ(marks.front, 0);
        }
        EXPECT_EQ(marks.behind, 0);
    }
    press_key(VK_ESCAPE);
    press_key(VK_ESCAPE);
    EXPECT_TRUE(wait_for_menus(program.id(), 0));
}

INSTANTIATE_TEST_SUITE_P(Stored, LanguageList,
                         ::testing::Values(LanguageCase{"none", std::nullopt, 0}, LanguageCase{"english", "en", 2},
                                           LanguageCase{"german", "de", 5}),
                         [](const ::testing::TestParamInfo<LanguageCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
