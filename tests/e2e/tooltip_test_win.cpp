// The panel's tooltips as a user meets them: the settings button's tooltip
// shows with its edge, closes when the button opens the menu, and stays
// closed while the pointer rests there after the menu has gone, in every
// language at 100 % and 150 %; and no tooltip shows over an open menu, even
// for a button the pointer reaches meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "desktop_support.h"
#include "e2e_support.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/palettes.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// Waits up to about 5 s for the condition; true once it holds.
template <class Condition>
bool wait_until(Condition&& condition) {
    for (int i = 0; i < 100; ++i) {
        if (condition()) return true;
        pause(50ms);
    }
    return condition();
}

class Tooltip : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings.position = PointI{100, 100};
    }

    // A panel box in DIP as a rectangle of the screen.
    RECT screen_box(float left, float top, float right, float bottom) const {
        const POINT a = screen_point(left, top);
        const POINT b = screen_point(right, bottom);
        return {a.x, a.y, b.x, b.y};
    }

    // How many pixels of a shot's box differ from the base shot's.
    static int differing(const ScreenShot& shot, const ScreenShot& base, const RECT& box) {
        return (box.right - box.left) * (box.bottom - box.top) - shot.count_matching(base, box, 8);
    }
    static RECT whole(const ScreenShot& shot) { return {0, 0, shot.width(), shot.height()}; }

    // The pixels of the popups' edge colour in a box of the shot.
    int edge_pixels(const ScreenShot& shot, const RECT& box) const {
        return shot.count_near(box, rgb_of(theme_palette(settings.theme).popup_border), 8);
    }
};

struct Looks {
    const char* code;
    DWORD dpi;
};

class TooltipInEveryLanguage : public Tooltip, public ::testing::WithParamInterface<Looks> {
protected:
    void SetUp() override {
        Tooltip::SetUp();
        set_log_pixels(GetParam().dpi);
        scale = static_cast<float>(GetParam().dpi) / 96.0f;
        settings.language = GetParam().code;
    }
    void TearDown() override { set_log_pixels(96); }
};

TEST_P(TooltipInEveryLanguage, TheSettingsTooltipStepsAsideForItsMenu) {
    start();
    // Under the settings button (736-762 x 11-37 DIP), where its tooltip
    // shows, as it is with nothing hovered.
    const RECT area = screen_box(560, 39, 896, 84);
    const ScreenShot base = ScreenShot::capture(area);
    ASSERT_GT(base.width(), 0);

    const POINT button = settings_button(panel, scale);
    move_pointer(button.x, button.y);
    ScreenShot shown = base;
    ASSERT_TRUE(wait_until([&] {
        shown = ScreenShot::capture(area);
        return differing(shown, base, whole(base)) > 100;
    })) << "no tooltip under the hovered settings button";
    // Its 1-px edge, all around the box: more of the edge colour than before.
    EXPECT_GE(edge_pixels(shown, whole(shown)) - edge_pixels(base, whole(base)), static_cast<int>(60 * scale));
    const std::wstring looks = widen(GetParam().code) + (GetParam().dpi == 96 ? L"-100" : L"-150");
    save_shot(shown, L"tooltip-shown-" + looks);

    left_click(button);
    ASSERT_TRUE(wait_for_menus(program.id(), 1));
    // Left of the menu's window, which covers the rest of its place, the
    // panel shows again what lay under the tooltip.
    const RECT menu = rect_of(open_menus(program.id()).front());
    const RECT uncovered{0, 0, menu.left - area.left, base.height()};
    ASSERT_GT(uncovered.right, 0);
    ScreenShot with_menu = base;
    EXPECT_TRUE(wait_until([&] {
        with_menu = ScreenShot::capture(area);
        return differing(with_menu, base, uncovered) == 0;
    })) << differing(with_menu, base, uncovered)
        << " pixels of the tooltip beside the open menu";
    const RECT p = rect_of(panel);
    const RECT note{p.left + static_cast<LONG>(500 * scale), p.top,
                    std::min<LONG>(menu.right + 10, GetSystemMetrics(SM_CXSCREEN)), menu.bottom + 10};
    save_shot(ScreenShot::capture(note),
              std::wstring(L"tooltip-menu-") + widen(GetParam().code) + (GetParam().dpi == 96 ? L"-100" : L"-150"));

    press_key(VK_ESCAPE);
    ASSERT_TRUE(wait_for_menus(program.id(), 0));
    // The pointer still rests on the button: its tooltip stays closed.
    ScreenShot after = base;
    EXPECT_TRUE(wait_until([&] {
        after = ScreenShot::capture(area);
        return differing(after, base, whole(base)) == 0;
    })) << differing(after, base, whole(base))
        << " pixels of a tooltip after the menu closed";
}

INSTANTIATE_TEST_SUITE_P(Languages, TooltipInEveryLanguage,
                         ::testing::Values(Looks{"en", 96}, Looks{"es", 96}, Looks{"pt", 96}, Looks{"de", 96},
                                           Looks{"fr", 96}, Looks{"ja", 96}, Looks{"zh", 96}, Looks{"en", 144},
                                           Looks{"es", 144}, Looks{"pt", 144}, Looks{"de", 144}, Looks{"fr", 144},
                                           Looks{"ja", 144}, Looks{"zh", 144}),
                         [](const ::testing::TestParamInfo<Looks>& param_info) {
                             return std::string(param_info.param.code) + (param_info.param.dpi == 96 ? "" : "At150");
                         });

// The pointer reaches the list toggle while the settings menu is open: no
// tooltip shows there until the menu has gone.
TEST_F(Tooltip, NoneShowsOverAnOpenMenu) {
    start();
    const RECT area = screen_box(4, 39, 140, 84);  // under the list toggle (12-38 x 11-37)
    const ScreenShot base = ScreenShot::capture(area);
    ASSERT_GT(base.width(), 0);
    ASSERT_TRUE(open_settings_menu(panel, program.id(), scale));
    const HWND menu = open_menus(program.id()).front();
    const POINT toggle = screen_point(25, 24);
    move_pointer(toggle.x, toggle.y);
    // A key after the move: once the menu shows its effect, the panel has had the move.
    press_key(VK_DOWN);
    const Rgb body = rgb_of(theme_palette(Theme::Dark).menu_background);
    const Rgb hot = blend(0xFFFFFF, 0.18f, body);
    ASSERT_TRUE(wait_until([&] {
        const ScreenShot level = ScreenShot::capture(rect_of(menu));
        return level.width() > 0 && colour_distance(level.at(25, 20), hot) <= 3;
    })) << "the menu did not take the key";
    const ScreenShot during = ScreenShot::capture(area);
    EXPECT_EQ(differing(during, base, whole(base)), 0) << "a tooltip over the open menu's time";

    press_key(VK_ESCAPE);
    ASSERT_TRUE(wait_for_menus(program.id(), 0));
    // The pointer was on the toggle all along: its tooltip shows now.
    EXPECT_TRUE(wait_until([&] { return differing(ScreenShot::capture(area), base, whole(base)) > 100; }))
        << "no tooltip on the toggle once the menu had closed";
}

}  // namespace
