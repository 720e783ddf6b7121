/*
 * Checks the screen point where the settings menu opens and how long after closing it still counts
 * as just closed. Scale and tick count come in as arguments, so no window or clock is needed.
 */
#include <gtest/gtest.h>

#include "panel/settings_button.h"

namespace {

TEST(SettingsButton, MenuOpensUnderTheButtonsLeftEdge) {
    struct Case {
        float scale;
        RectI panel;
        RectF button;
        PointI anchor;
    };
    const Case cases[] = {
        {1, {100, 50, 1000, 570}, {736, 11, 762, 37}, {836, 90}},
        // 37 x 1.5 = 55.5 and 3 x 1.5 = 4.5 both round up.
        {1.5f, {100, 50, 1450, 830}, {736, 11, 762, 37}, {1204, 111}},
        // 736.5 x 1.25 = 920.625, 37 x 1.25 = 46.25, 3 x 1.25 = 3.75.
        {1.25f, {-1200, 0, 0, 650}, {736.5f, 11, 762.5f, 37}, {-279, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(settings_button_anchor(c.panel, c.button, c.scale), c.anchor);
    }
}

// Modulo 2^32, 136 - 0xFFFFFFC0 is 200, the last tick that still counts.
TEST(SettingsButton, TheClickThatClosedTheMenuDoesNotOpenItAgain) {
    struct Case {
        std::optional<std::uint32_t> closed;
        std::uint32_t now;
        bool just_closed;
    };
    const Case cases[] = {
        {std::nullopt, 100, false},
        {1000, 1000, true},
        {1000, 1200, true},
        {1000, 1201, false},
        // The tick count wraps after 49.7 days.
        {0xFFFFFFC0u, 136, true},
        {0xFFFFFFC0u, 137, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(settings_menu_just_closed(c.closed, c.now), c.just_closed);
    }
}

}  // namespace
