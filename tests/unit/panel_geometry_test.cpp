#include "panel/panel_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t i32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t i32_min = std::numeric_limits<std::int32_t>::min();

Settings with_layout(ViewMode view, ListLayout layout, std::int32_t list_width = 240) {
    Settings s;
    s.view = view;
    s.layout = layout;
    s.list_width = list_width;
    return s;
}

TEST(PanelGeometry, StackedLayoutDecision) {
    struct Case {
        ViewMode view;
        ListLayout layout;
        float w, h;
        bool stacked;
    };
    const Case cases[] = {
        {ViewMode::Both, ListLayout::Auto, 700, 620, true},      // 620 x 1.15 > 700
        {ViewMode::Both, ListLayout::Auto, 900, 500, false},     // wide enough and not tall
        {ViewMode::Both, ListLayout::Auto, 855, 400, true},      // 855 < 240 + 616
        {ViewMode::Both, ListLayout::Auto, 856, 400, false},     // exactly list + 616 is enough
        {ViewMode::Both, ListLayout::Left, 700, 620, false},     // list on the left is never stacked
        {ViewMode::Both, ListLayout::Top, 1600, 300, true},      // list on top always is
        {ViewMode::ListOnly, ListLayout::Top, 700, 620, false},  // a collapsed view never stacks
        {ViewMode::CalendarOnly, ListLayout::Auto, 700, 620, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.view) << "/" << int(c.layout) << " " << c.w << "x" << c.h);
        EXPECT_EQ(is_stacked(with_layout(c.view, c.layout), c.w, c.h), c.stacked);
    }
}

TEST(PanelGeometry, MinimumSizeFollowsViewAndLayout) {
    struct Case {
        ViewMode view;
        ListLayout layout;
        float w, h;
        SizeI minimum;
    };
    const Case cases[] = {
        {ViewMode::ListOnly, ListLayout::Auto, 800, 500, {200, 280}},
        // Beside the calendar the list gives way to its minimum of 188: 188 + 616.
        {ViewMode::CalendarOnly, ListLayout::Auto, 900, 500, {804, 280}},
        {ViewMode::Both, ListLayout::Left, 900, 500, {804, 280}},
        // Stacked, the calendar spans the panel: 12 + 7 x 80 + 6 x 6 + 12.
        {ViewMode::Both, ListLayout::Auto, 900, 500, {620, 280}},
        {ViewMode::Both, ListLayout::Auto, 800, 500, {620, 440}},  // 800 < 240 + 616: stacked
        {ViewMode::Both, ListLayout::Top, 900, 500, {620, 440}},
        {ViewMode::Both, ListLayout::Auto, 700, 620, {620, 440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.view) << "/" << int(c.layout));
        EXPECT_EQ(minimum_size_dip(with_layout(c.view, c.layout), c.w, c.h), c.minimum);
        // The saved list width does not move the minimum: the list gives way.
        for (std::int32_t list : {100, 350, 5000}) {
            if (c.view == ViewMode::ListOnly || c.layout == ListLayout::Auto) continue;
            EXPECT_EQ(minimum_size_dip(with_layout(c.view, c.layout, list), c.w, c.h), c.minimum) << list;
        }
    }
}

TEST(PanelGeometry, MinMaxInfoIsScaledAndCappedByTheWorkArea) {
    const RectI monitor{-1920, 0, 0, 1080};
    const RectI work{-1920, 40, 0, 1080};
    const MinMaxSizes at_150 =
        panel_min_max(with_layout(ViewMode::Both, ListLayout::Auto), 1.5f, 900, 500, monitor, work);
    EXPECT_EQ(at_150.max_size, (PointI{1920, 1040}));
    EXPECT_EQ(at_150.max_position, (PointI{0, 40}));
    EXPECT_EQ(at_150.min_track_size, (PointI{930, 420}));

    // A work area smaller than the minimum wins.
    const RectI small{0, 0, 700, 400};
    const MinMaxSizes capped =
        panel_min_max(with_layout(ViewMode::Both, ListLayout::Auto), 1.5f, 800, 500, small, small);
    EXPECT_EQ(capped.min_track_size, (PointI{700, 400}));

    // A huge list width does not overflow the minimum: the list gives way.
    const MinMaxSizes huge =
        panel_min_max(with_layout(ViewMode::CalendarOnly, ListLayout::Auto, i32_max), 2.0f, 800, 500, monitor, work);
    EXPECT_EQ(huge.min_track_size.x, 1608);
}

TEST(PanelGeometry, FittedRectWithoutSavedPositionGoesTopRight) {
    Settings s;  // 1040 x 460 DIP, no position
    const RectI work{0, 0, 1920, 1040};
    EXPECT_EQ(fitted_reference(s, 1.0f), (RectI{0, 0, 1, 1}));
    EXPECT_EQ(fitted_rect(s, 1.0f, work), (RectI{856, 24, 1896, 484}));
    // At 150 %: 36 pixels from the right and top edges of the work area.
    EXPECT_EQ(fitted_rect(s, 1.5f, work), (RectI{324, 36, 1884, 726}));
    // A work area that does not start at the origin.
    EXPECT_EQ(fitted_rect(s, 1.0f, RectI{100, 40, 1380, 1064}), (RectI{316, 64, 1356, 524}));
}

TEST(PanelGeometry, FittedRectPullsASavedPanelIntoTheWorkArea) {
    struct Case {
        PointI pos;
        SizeI size;
        RectI work;
        RectI fitted;
    };
    const Case cases[] = {
        {{100, 50}, {800, 400}, {0, 0, 1920, 1040}, {100, 50, 900, 450}},         // already inside
        {{3000, 2000}, {800, 400}, {0, 0, 1920, 1040}, {1120, 640, 1920, 1040}},  // off to the bottom right
        {{-500, -300}, {800, 400}, {0, 0, 1920, 1040}, {0, 0, 800, 400}},         // off to the top left
        {{100, 100}, {3000, 2000}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},       // larger: shrunk
        {{-1500, 10}, {800, 400}, {-1920, 0, 0, 1080}, {-1500, 10, -700, 410}},   // left monitor
        // The left monitor is gone: the nearest remaining one is the primary.
        {{-1500, 10}, {800, 400}, {0, 0, 1920, 1040}, {0, 10, 800, 410}},
        {{-1500, 900}, {2400, 1300}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},  // and larger than it
        {{i32_max - 10, i32_max - 10}, {800, 400}, {0, 0, 1920, 1040}, {1120, 640, 1920, 1040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pos.x << "," << c.pos.y);
        Settings s;
        s.position = c.pos;
        s.size = c.size;
        EXPECT_EQ(fitted_rect(s, 1.0f, c.work), c.fitted);
    }
}

TEST(PanelGeometry, FittedReferenceIsTheSavedRectangleAndNeverWraps) {
    Settings s;
    s.position = PointI{100, 200};
    s.size = {800, 400};
    EXPECT_EQ(fitted_reference(s, 1.5f), (RectI{100, 200, 1300, 800}));
    s.position = PointI{i32_max - 5, i32_max - 5};
    const RectI far = fitted_reference(s, 1.0f);
    EXPECT_EQ(far.right, i32_max);
    EXPECT_EQ(far.bottom, i32_max);
}

TEST(PanelGeometry, FittedRectOfTheListOnlyViewIsTheListWidth) {
    Settings s;
    s.view = ViewMode::ListOnly;
    s.list_width = 230;
    s.position = PointI{100, 50};
    EXPECT_EQ(fitted_rect(s, 1.0f, RectI{0, 0, 1920, 1040}), (RectI{100, 50, 342, 510}));
    EXPECT_EQ(fitted_rect(s, 1.5f, RectI{0, 0, 1920, 1040}), (RectI{100, 50, 463, 740}));
}

TEST(PanelGeometry, SizeFromRectRoundsToWholeDip) {
    Settings s;
    set_size_from_rect(s, RectI{10, 20, 1570, 710}, 1.5f);
    EXPECT_EQ(s.position, (PointI{10, 20}));
    EXPECT_EQ(s.size, (SizeI{1040, 460}));
    // Halves go away from zero: 1001 / 2 = 500.5 -> 501.
    set_size_from_rect(s, RectI{0, 0, 1001, 999}, 2.0f);
    EXPECT_EQ(s.size, (SizeI{501, 500}));
}

TEST(PanelGeometry, SizeFromRectInListOnlyViewMovesTheListAndTheSavedWidthTogether) {
    Settings s;
    s.view = ViewMode::ListOnly;
    s.list_width = 230;
    s.size = {1040, 460};
    set_size_from_rect(s, RectI{0, 0, 300, 500}, 1.0f);
    EXPECT_EQ(s.list_width, 288);
    EXPECT_EQ(s.size, (SizeI{1098, 500}));
    set_size_from_rect(s, RectI{0, 0, 212, 500}, 1.0f);
    EXPECT_EQ(s.list_width, 200);
    EXPECT_EQ(s.size.width, 1010);
    // Round trip: the fitted rectangle of the new settings is the same rectangle.
    EXPECT_EQ(fitted_rect(s, 1.0f, RectI{0, 0, 1920, 1040}), (RectI{0, 0, 212, 500}));
}

}  // namespace

namespace {

TEST(PanelGeometry, FillsTheWorkAreaWithinEightPixels) {
    const RectI work{0, 40, 1920, 1080};
    EXPECT_TRUE(fills_work_area(work, work));
    EXPECT_TRUE(fills_work_area(RectI{4, 44, 1916, 1076}, work));   // 8 short in both
    EXPECT_FALSE(fills_work_area(RectI{5, 44, 1916, 1076}, work));  // 9 short in width
    EXPECT_FALSE(fills_work_area(RectI{0, 45, 1920, 1076}, work));  // 9 short in height
    EXPECT_FALSE(fills_work_area(RectI{0, 0, 800, 400}, work));
}

}  // namespace

namespace {

TEST(PanelGeometry, RestoreRectangleOfAFullSizePanel) {
    const RectI work{0, 40, 1920, 1080};
    const RectI full{0, 40, 1920, 1080};
    struct Case {
        const char* name;
        std::optional<RectI> back;
        ViewMode view;
        RectI panel;
        float scale;
        RectI work_area;
        std::optional<RectI> restore;
    };
    const Case cases[] = {
        {"a smaller panel has none", std::nullopt, ViewMode::Both, {100, 100, 900, 600}, 1, work, std::nullopt},
        {"centred 1040 x 460", std::nullopt, ViewMode::Both, full, 1, work, RectI{440, 330, 1480, 790}},
        {"at 150 %, four fifths of the width", std::nullopt, ViewMode::Both, full, 1.5f, work,
         RectI{192, 215, 1728, 905}},
        {"at most four fifths of a small work area",
         std::nullopt,
         ViewMode::Both,
         {0, 0, 1000, 500},
         1,
         {0, 0, 1000, 500},
         RectI{100, 50, 900, 450}},
        {"the back rectangle, even for a smaller panel",
         RectI{10, 20, 810, 520},
         ViewMode::Both,
         {100, 100, 900, 600},
         1,
         work,
         RectI{10, 20, 810, 520}},
        {"the list alone keeps its width",
         std::nullopt,
         ViewMode::ListOnly,
         {0, 40, 1916, 1080},
         1,
         work,
         RectI{440, 330, 2356, 790}},
        {"the list alone, back rectangle",
         RectI{10, 20, 810, 520},
         ViewMode::ListOnly,
         {0, 0, 252, 500},
         1,
         work,
         RectI{10, 20, 262, 520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.restore_rect = c.back;
        s.view = c.view;
        EXPECT_EQ(restore_rect(s, c.panel, c.scale, c.work_area), c.restore);
    }
}

TEST(PanelGeometry, RestoreRectangleTakesTheSpotPressedAlongWithThePointer) {
    struct Case {
        const char* name;
        RectI restore, panel;
        PointI pressed, pointer;
        RectI placed;
    };
    const Case cases[] = {
        // A quarter of the way along the 1920-pixel panel stays a quarter along the 1040 pixels.
        {"a quarter along, not moved yet",
         {440, 330, 1480, 790},
         {0, 40, 1920, 1080},
         {480, 64},
         {480, 64},
         {220, 40, 1260, 500}},
        {"at the left edge", {440, 330, 1480, 790}, {0, 40, 1920, 1080}, {0, 64}, {0, 64}, {0, 40, 1040, 500}},
        {"at the right edge", {440, 330, 1480, 790}, {0, 40, 1920, 1080}, {1919, 64}, {1919, 64}, {880, 40, 1920, 500}},
        // The drag seen late, the pointer far from the press: the spot pressed
        // (a quarter along, 24 below the top) is under the pointer.
        {"moved before the drag was seen",
         {440, 330, 1480, 790},
         {0, 40, 1920, 1080},
         {480, 64},
         {380, 164},
         {120, 140, 1160, 600}},
        {"moved up and right", {440, 330, 1480, 790}, {0, 40, 1920, 1080}, {480, 64}, {500, 50}, {240, 26, 1280, 486}},
        // On a second monitor left of the first.
        {"on a monitor left of the first",
         {-1500, 100, -700, 500},
         {-1920, 0, 0, 1040},
         {-960, 20},
         {-960, 20},
         {-1360, 0, -560, 400}},
        // A panel narrower than two pixels divides by one.
        {"a panel one pixel wide", {0, 0, 800, 400}, {100, 10, 101, 500}, {101, 10}, {101, 10}, {-699, 10, 101, 410}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restore_rect_at_pointer(c.restore, c.panel, HeaderDrag{c.pressed, c.pointer}), c.placed);
    }
}

}  // namespace
