/*
 * Pins down the arithmetic that lays out a menu level, with functions that take plain values and
 * need no window. The same measures in DIP run through the tables: a shadow margin of 10 around
 * the visible menu, 5 above and below the items, 28 for an item and 9 for a separator. Sizes and
 * hits are worked out in DIP, the placing of a level in screen pixels.
 */
#include <gtest/gtest.h>

#include "menu/menu_geometry.h"

namespace {

MenuItem item(const char* text) {
    MenuItem result;
    result.text = text;
    return result;
}

// The width is the widest text plus 66, held between 130 and 420: 64.5 gives 130.5, while 20 stays
// at 130 and 500 at 420.
TEST(MenuGeometry, WidthIsTheWidestTextPlusRoomWithinBounds) {
    struct Case {
        float widest, width;
    };
    const Case cases[] = {
        {0, 130}, {20, 130}, {64, 130}, {64.5f, 130.5f}, {100, 166}, {354, 420}, {354.5f, 420}, {500, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widest);
        EXPECT_FLOAT_EQ(menu_visible_width(c.widest), c.width);
    }
}

// The first item starts at 10 + 5 = 15. Each next top adds the height before it: 15 + 28 = 43 and
// 43 + 9 = 52. The visible height leaves the shadow margin out, so an empty menu is 5 + 5 = 10
// tall.
TEST(MenuGeometry, ItemsAndSeparatorsStackBelowTheInnerMargin) {
    const MenuItems items = {item("Edit"), item(""), item("Delete"), item("Exit")};
    EXPECT_FLOAT_EQ(menu_item_top(items, 0), 15);
    EXPECT_FLOAT_EQ(menu_item_top(items, 1), 43);
    EXPECT_FLOAT_EQ(menu_item_top(items, 2), 52);
    EXPECT_FLOAT_EQ(menu_item_top(items, 3), 80);
    EXPECT_FLOAT_EQ(menu_visible_height(items), 10 + 28 + 9 + 28 + 28);
    EXPECT_FLOAT_EQ(menu_visible_height({}), 10);
}

TEST(MenuGeometry, PixelsRoundHalfAwayFromZero) {
    struct Case {
        float dip, scale;
        std::int32_t pixels;
    };
    const Case cases[] = {
        {10, 1, 10}, {10, 1.25f, 13}, {2, 1.25f, 3}, {5, 1.5f, 8}, {38, 1.75f, 67}, {-2, 1.25f, -3}, {0.4f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dip << " x " << c.scale);
        EXPECT_EQ(menu_pixels(c.dip, c.scale), c.pixels);
    }
}

TEST(MenuGeometry, LevelsFlipAtTheRightAndBottomEdges) {
    struct Case {
        const char* name;
        // The visible menu starts at preferred if it fits there; if not, it ends at anchor. 1820 +
        // 200 passes 1920, so it spans 1620 to 1820, and the margin of 10 makes that 1610 to 1830.
        // Only the visible part has to fit; the margin may hang over the edge.
        PointI preferred, anchor;
        SizeI visible;
        RectI work_area;
        RectI window;
    };
    const RectI screen{0, 0, 1920, 1040};
    const RectI second{1920, 0, 3840, 1040};
    const Case cases[] = {
        {"room on both sides", {100, 100}, {100, 100}, {200, 300}, screen, {90, 90, 310, 410}},
        {"100 pixels from the right: left of the point",
         {1820, 100},
         {1820, 100},
         {200, 300},
         screen,
         {1610, 90, 1830, 410}},
        {"just fits on the right", {1720, 100}, {1720, 100}, {200, 300}, screen, {1710, 90, 1930, 410}},
        {"near the bottom: upwards", {100, 900}, {100, 900}, {200, 300}, screen, {90, 590, 310, 910}},
        {"both edges", {1900, 1000}, {1900, 1000}, {200, 300}, screen, {1690, 690, 1910, 1010}},
        {"flipped past the left edge: against the right",
         {1800, 100},
         {150, 100},
         {200, 300},
         screen,
         {1710, 90, 1930, 410}},
        {"left of the work area: pulled in", {-50, -20}, {-50, -20}, {200, 300}, screen, {-10, -10, 210, 310}},
        {"second monitor, left of it", {1900, 100}, {1900, 100}, {200, 300}, second, {1910, 90, 2130, 410}},
        {"second monitor, right edge", {3700, 100}, {3700, 100}, {200, 300}, second, {3490, 90, 3710, 410}},
        {"taller than the work area: from its top", {100, 100}, {100, 100}, {200, 1200}, screen, {90, -10, 310, 1210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(place_menu_level(c.preferred, c.anchor, c.visible, c.work_area, 10), c.window);
    }
}

TEST(MenuGeometry, SubmenuBesideItsParentItem) {
    struct Case {
        float scale;
        RectI parent;
        float item_top;
        SubmenuPoints points;
    };
    // Going down, 38 DIP (43 less the inner margin of 5) are 47.5 pixels at 1.25 and give 48. The
    // flipped point lies another 38 DIP lower, rounded on its own: 48 + 48 = 96, where 76 DIP in
    // one go would give 95.
    const Case cases[] = {
        // 2 DIP right of the visible edge, first item level with the parent item;
        // flipped: 2 DIP left of the parent, ending at the parent item's bottom.
        {1, {100, 200, 320, 500}, 43, {{312, 238}, {108, 276}}},
        {1, {100, 200, 320, 500}, 15, {{312, 210}, {108, 248}}},
        {1.5f, {100, 200, 430, 650}, 43, {{418, 257}, {112, 314}}},
        // 12.5 and 2.5 and 47.5 each round up.
        {1.25f, {100, 200, 380, 600}, 43, {{370, 248}, {110, 296}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " item at " << c.item_top);
        EXPECT_EQ(submenu_points(c.parent, c.item_top, c.scale), c.points);
    }
}

// Bounds are half open: 15 belongs to "Edit" and 43 no longer does. Of the 200 DIP across the
// window, 10 to 190 are the menu.
TEST(MenuGeometry, ItemUnderAPoint) {
    const MenuItems items = {item("Edit"), item(""), item("Delete")};
    struct Case {
        PointF point;
        std::optional<std::size_t> item;
    };
    const Case cases[] = {
        {{100, 15}, 0},
        {{10, 20}, 0},
        {{189.9f, 42.9f}, 0},
        {{9.9f, 20}, std::nullopt},  // the margin
        {{190, 20}, std::nullopt},
        {{100, 14.9f}, std::nullopt},  // inner margin
        {{100, 43}, std::nullopt},
        {{100, 51.9f}, std::nullopt},  // the separator
        {{100, 52}, 2},
        {{100, 79.9f}, 2},
        {{100, 80}, std::nullopt},  // the bottom inner margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(menu_item_at(items, c.point, 200), c.item);
    }
}

}  // namespace
