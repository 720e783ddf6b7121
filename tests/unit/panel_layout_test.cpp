#include "render/panel_layout.h"

#include <gtest/gtest.h>

#include <array>

#include "paint_fixture.h"

namespace {

using PanelLayoutTest = PaintFixture;

TEST_F(PanelLayoutTest, SideBySide) {
    settings.list_width = 240;
    lay_out(912, 500);
    EXPECT_FALSE(layout.stacked);
    EXPECT_EQ(layout.list_card, (RectF{12, 48, 240, 488}));
    EXPECT_EQ(layout.list_rows, (RectF{18, 54, 234, 482}));
    EXPECT_EQ(layout.list_splitter, (RectF{239, 48, 249, 488}));
    EXPECT_EQ(layout.calendar_left, 248);
    EXPECT_EQ(layout.calendar_top, 48);
    EXPECT_EQ(layout.first_day, sunday_before);
    ASSERT_EQ(layout.cells.size(), 7u);
    // 652 wide: seven equal columns share 652 - 36.
    EXPECT_EQ(layout.cells[0].cell, (RectF{248, 72, 336, 488}));
    EXPECT_EQ(layout.cells[6].cell, (RectF{248 + 6 * 94, 72, 248 + 6 * 94 + 88, 488}));
    EXPECT_EQ(layout.cells[6].cell.right, 900);
    EXPECT_EQ(layout.cells[0].rows, (RectF{252, 102, 332, 484}));
    EXPECT_EQ(layout.day_lines, 4u);
    ASSERT_EQ(layout.weekday_row.size(), 7u);
    EXPECT_EQ(layout.weekday_row[0].box, (RectF{258, 48, 336, 68}));
    EXPECT_EQ(layout.weekday_row[0].day, sunday_before);
    const std::vector<HitRegion> dividers = column_splitter_regions(layout);
    ASSERT_EQ(dividers.size(), 6u);
    EXPECT_EQ(dividers[0], (HitRegion{{335, 48, 343, 488}, HitKind::ColumnSplitter, 0, 0}));
    EXPECT_EQ(dividers[5].b, 5u);
}

// Beside the calendar the list gives up width before any day column falls
// below its minimum, down to the list's own minimum; a wider panel gives the
// saved width back, and the settings keep it throughout.
TEST_F(PanelLayoutTest, TheListGivesWayBeforeTheDayColumns) {
    settings.layout = ListLayout::Left;
    settings.column_weights = {100, 100, 100, 100, 100, 100, 100};
    const struct {
        std::int32_t saved;
        float width;
        float list;  // where the list ends
    } cases[] = {
        {350, 1200, 350},                   // room for all: the saved width
        {350, 966, 350},                    // exactly the saved width and seven narrowest columns
        {350, 900, 284},                    // the list gives way
        {350, 804, 188},                    // the smallest panel: the list at its minimum
        {240, 804, 188},  {120, 804, 120},  // an old file's narrower list stays as it was
        {120, 1200, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << " in " << c.width);
        settings.list_width = c.saved;
        lay_out(c.width, 400);
        EXPECT_FLOAT_EQ(layout.list_width, c.list);
        ASSERT_TRUE(layout.list_card.has_value());
        EXPECT_FLOAT_EQ(layout.list_card->right, c.list);
        EXPECT_FLOAT_EQ(layout.calendar_left, c.list + 8);
        ASSERT_TRUE(layout.list_splitter.has_value());
        EXPECT_FLOAT_EQ(layout.list_splitter->left, c.list - 1);
        ASSERT_EQ(layout.cells.size(), 7u);
        for (const DayCellPlace& cell : layout.cells) {
            EXPECT_GE(cell.cell.width(), day_column_min_width - 0.001f) << cell.index;
        }
        EXPECT_NEAR(layout.cells[6].cell.right, c.width - 12, 0.01f);
        EXPECT_EQ(settings.list_width, c.saved);
    }
}

// At the smallest size each layout allows, the seven columns keep their
// minimum, whatever the saved list width and column weights ask.
TEST_F(PanelLayoutTest, EveryDayColumnKeepsItsMinimumAtTheSmallestPanel) {
    const struct {
        const char* name;
        ViewMode view;
        ListLayout list_layout;
    } layouts[] = {
        {"list on the left", ViewMode::Both, ListLayout::Left},
        {"list on top", ViewMode::Both, ListLayout::Top},
        {"automatic", ViewMode::Both, ListLayout::Auto},
        {"calendar only", ViewMode::CalendarOnly, ListLayout::Auto},
    };
    const std::array<std::int32_t, 7> weights[] = {
        {100, 100, 100, 100, 100, 100, 100},
        {2400, 440, 440, 440, 440, 440, 440},
        {1, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& l : layouts) {
        for (std::int32_t list : {100, 188, 350, 900}) {
            for (const auto& w : weights) {
                SCOPED_TRACE(testing::Message() << l.name << ", list " << list << ", first weight " << w[0]);
                settings.view = l.view;
                settings.layout = l.list_layout;
                settings.list_width = list;
                settings.column_weights = w;
                // The automatic layout's height decides it: both ways.
                for (float height : {280.0f, 440.0f}) {
                    const SizeI smallest = minimum_size_dip(settings, 2000, height);
                    lay_out(static_cast<float>(smallest.width), std::max(height, static_cast<float>(smallest.height)));
                    ASSERT_EQ(layout.cells.size(), 7u);
                    for (const DayCellPlace& cell : layout.cells) {
                        EXPECT_GE(cell.cell.width(), day_column_min_width - 0.001f) << cell.index;
                    }
                }
            }
        }
    }
}

TEST_F(PanelLayoutTest, Stacked) {
    settings.list_width = 240;
    settings.list_height = 190;
    lay_out(500, 700);
    EXPECT_TRUE(layout.stacked);
    EXPECT_EQ(layout.list_card, (RectF{12, 48, 488, 238}));
    EXPECT_EQ(layout.calendar_top, 246);
    EXPECT_EQ(layout.calendar_left, 12);
    EXPECT_EQ(layout.list_splitter, (RectF{12, 236, 488, 247}));

    lay_out(500, 330);  // still stacked: 500 < 240 + 616
    EXPECT_TRUE(layout.stacked);
    EXPECT_EQ(layout.list_card, (RectF{12, 48, 488, 108}));
}

TEST_F(PanelLayoutTest, WeightsShareTheCalendarWidth) {
    settings.list_width = 240;
    settings.column_weights = {100, 200, 100, 100, 100, 100, 100};
    lay_out(1096, 500);
    // 800 shared over 8 parts: 100 each, the second column two of them.
    EXPECT_FLOAT_EQ(layout.cells[0].cell.width(), 100);
    EXPECT_FLOAT_EQ(layout.cells[1].cell.width(), 200);
    EXPECT_FLOAT_EQ(layout.cells[1].cell.left, 248 + 100 + 6);
}

TEST_F(PanelLayoutTest, BrokenWeightsStillGiveFiniteColumns) {
    settings.list_width = 240;
    settings.column_weights = {0, 0, 0, 0, 0, 0, 0};
    lay_out(912, 500);
    EXPECT_FLOAT_EQ(layout.cells[3].cell.width(), 88);
    // A negative weight counts as nothing: that column keeps the narrowest width.
    settings.column_weights = {-100, 100, 100, 100, 100, 100, 100};
    lay_out(912, 500);
    EXPECT_FLOAT_EQ(layout.cells[0].cell.width(), min_column_width);
    EXPECT_FLOAT_EQ(layout.cells[1].cell.width(), (616 - min_column_width) / 6);
}

struct ColumnCase {
    const char* name;
    std::array<std::int32_t, 7> cols;
    float width;  // the panel's; list 240 beside the calendar, which is W - 260 wide
};

// However the weights ask, the columns fill the calendar exactly, and none is
// narrower than the minimum while seven of those fit.
TEST_F(PanelLayoutTest, NoColumnFallsBelowTheMinimumWhileThereIsRoom) {
    settings.list_width = 240;
    settings.layout = ListLayout::Left;  // side by side at every width here
    const ColumnCase cases[] = {
        {"one weight, six zeros", {1, 0, 0, 0, 0, 0, 0}, 1000},
        {"one weight, six zeros, at the narrowest", {1, 0, 0, 0, 0, 0, 0}, 856},
        // Dragged wide on a large panel: the narrow columns there are at the minimum already.
        {"stored on a wider panel", {2400, 440, 440, 440, 440, 440, 440}, 950},
        {"a wide column pushes the others down", {100, 100, 5000, 100, 100, 100, 100}, 1000},
        {"equal", {100, 100, 100, 100, 100, 100, 100}, 856},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.column_weights = c.cols;
        lay_out(c.width, 500);
        ASSERT_EQ(layout.cells.size(), 7u);
        const float room = (c.width - 12) - 248 - 36;
        ASSERT_GE(room, 7 * min_column_width);
        float sum = 0;
        for (const DayCellPlace& cell : layout.cells) {
            EXPECT_GE(cell.cell.width(), min_column_width - 0.001f) << cell.index;
            sum += cell.cell.width();
        }
        EXPECT_NEAR(sum, room, 0.01f);
        EXPECT_NEAR(layout.cells[6].cell.right, c.width - 12, 0.01f);
        // The dividers follow the columns.
        const std::vector<HitRegion> dividers = column_splitter_regions(layout);
        ASSERT_EQ(dividers.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(dividers[i].rect.right, layout.cells[i + 1].cell.left + 1);
    }
    // Where a column has more than the minimum, the weights still share what is left.
    settings.column_weights = {100, 100, 5000, 100, 100, 100, 100};
    lay_out(1000, 500);
    EXPECT_FLOAT_EQ(layout.cells[2].cell.width(), 704 - 6 * min_column_width);
    settings.column_weights = {300, 100, 100, 100, 100, 100, 100};
    lay_out(1200, 500);
    EXPECT_FLOAT_EQ(layout.cells[0].cell.width(), 3 * layout.cells[1].cell.width());
}

TEST_F(PanelLayoutTest, TooLittleRoomIsSharedEquallyAndNeverNegative) {
    settings.column_weights = {1, 0, 0, 0, 0, 0, 0};
    struct {
        float width, height;
        float column;
    } cases[] = {
        {100, 100, (76.0f - 36) / 7},  // stacked: the calendar is W - 24 wide
        {60, 100, 0},                  // narrower than the gaps between the columns
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        lay_out(c.width, c.height);
        ASSERT_EQ(layout.cells.size(), 7u);
        for (const DayCellPlace& cell : layout.cells) EXPECT_FLOAT_EQ(cell.cell.width(), c.column);
    }
}

TEST_F(PanelLayoutTest, ThirtyDaysMakeFiveRows) {
    settings.list_width = 240;
    settings.period_days = 30;
    lay_out(912, 500);
    ASSERT_EQ(layout.cells.size(), 30u);
    // CH = (488 - 72 + 6) / 5 - 6.
    const float ch = 422.0f / 5 - 6;
    EXPECT_FLOAT_EQ(layout.cells[0].cell.height(), ch);
    EXPECT_FLOAT_EQ(layout.cells[28].cell.top, 72 + 4 * (ch + 6));
    EXPECT_EQ(layout.cells[28].cell.left, layout.cells[0].cell.left);
    EXPECT_EQ(layout.cells[29].cell.left, layout.cells[1].cell.left);
    EXPECT_EQ(layout.cells[29].day, sunday_before + 29);
    EXPECT_EQ(layout.day_lines, 1u);  // (78.4 - 36) / 52 < 1
}

TEST_F(PanelLayoutTest, PortraitWeekTakesTwoRows) {
    settings.view = ViewMode::CalendarOnly;
    lay_out(400, 900);
    EXPECT_TRUE(layout.two_row_week);
    EXPECT_TRUE(layout.weekday_row.empty());
    EXPECT_TRUE(column_splitter_regions(layout).empty());
    ASSERT_EQ(layout.cells.size(), 7u);
    // CW 376: four cells of 89.5 in the first row, three of 376/3 in the second.
    EXPECT_FLOAT_EQ(layout.cells[0].cell.left, 12);
    EXPECT_FLOAT_EQ(layout.cells[1].cell.left, 107.5f);
    EXPECT_FLOAT_EQ(layout.cells[3].cell.width(), 89.5f);
    EXPECT_FLOAT_EQ(layout.cells[4].cell.left, 12);
    EXPECT_FLOAT_EQ(layout.cells[6].cell.left, 12 + 2 * 382.0f / 3);
    EXPECT_FLOAT_EQ(layout.cells[6].cell.right, 388);
    const float ch = (888.0f - 48 + 6) / 2 - 6;
    EXPECT_FLOAT_EQ(layout.cells[0].cell.top, 48);
    EXPECT_FLOAT_EQ(layout.cells[4].cell.top, 48 + ch + 6);
    // The name sits right-aligned in the cell: "Sun" is 18 wide.
    ASSERT_TRUE(layout.cells[0].weekday.has_value());
    EXPECT_FLOAT_EQ(layout.cells[0].weekday->left, 101.5f - 18 - 10);
    EXPECT_EQ(layout.cells[0].weekday->top, 54);

    settings.layout = ListLayout::Left;
    lay_out(400, 900);
    EXPECT_FALSE(layout.two_row_week);
    EXPECT_EQ(layout.weekday_row.size(), 7u);
    EXPECT_FLOAT_EQ(layout.cells[6].cell.top, layout.cells[0].cell.top);

    settings.layout = ListLayout::Auto;
    settings.period_days = 14;
    lay_out(400, 900);
    EXPECT_FALSE(layout.two_row_week);
}

struct BadgeCase {
    std::int32_t list;
    bool badge;
    bool weekday;
    std::optional<float> title_right;
};

TEST_F(PanelLayoutTest, NarrowHeaderDropsTheWeekdayThenTheBadge) {
    // "Tasks" is 40 wide in semibold, "Fri" 18 in small.
    const BadgeCase cases[] = {
        {230, true, true, 169.0f},          // a = 200, the name at 175
        {170, true, false, 134.0f},         // a = 140: no room for the name beside the title
        {140, true, true, std::nullopt},    // a = 110: the title gives way, the name fits again
        {104, false, false, std::nullopt},  // a = 74 < 75: no badge
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.list);
        settings.list_width = c.list;
        settings.layout = ListLayout::Left;
        lay_out(1200, 500);
        ASSERT_EQ(layout.today_badge.has_value(), c.badge);
        if (c.badge) {
            const float a = static_cast<float>(c.list) - 30;
            EXPECT_EQ(layout.today_badge->chip, (RectF{a, 14, a + 28, 34}));
            EXPECT_EQ(layout.today_badge->weekday.has_value(), c.weekday);
            const float left = c.weekday ? a - 25 : a;
            if (c.weekday) {
                EXPECT_EQ(layout.today_badge->weekday, (RectF{a - 25, 14, a, 34}));
            }
            EXPECT_EQ(layout.today_badge->region, (RectF{left - 4, 11, a + 28, 37}));
        }
        ASSERT_EQ(layout.list_title.has_value(), c.title_right.has_value());
        if (c.title_right) {
            EXPECT_EQ(layout.list_title, (RectF{75, 8, *c.title_right, 40}));
        }
    }
}

TEST_F(PanelLayoutTest, HeaderButtonsRunFromTheRightEdge) {
    settings.list_width = 230;
    lay_out(1040, 460);
    ASSERT_EQ(layout.header_buttons.size(), 5u);
    const HitKind kinds[] = {HitKind::MaximizeButton, HitKind::MinimizeButton, HitKind::LockButton, HitKind::PinButton,
                             HitKind::SettingsButton};
    const float rights[] = {1028, 998, 962, 932, 902};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(layout.header_buttons[i].kind, kinds[i]);
        EXPECT_EQ(layout.header_buttons[i].box, (RectF{rights[i] - 26, 11, rights[i], 37}));
        EXPECT_TRUE(layout.header_buttons[i].has_region);
    }
    // Then the chips: "›" at 864, "Today" (66 wide) at 834, "‹" at 764, periods from 726.
    ASSERT_EQ(layout.nav_chips.size(), 3u);
    EXPECT_EQ(layout.nav_chips[0].box, (RectF{838, 11, 864, 37}));
    EXPECT_EQ(layout.nav_chips[1].box, (RectF{768, 11, 834, 37}));
    EXPECT_EQ(layout.nav_chips[1].label, "Today");
    EXPECT_EQ(layout.nav_chips[2].box, (RectF{738, 11, 764, 37}));
    ASSERT_EQ(layout.period_chips.size(), 4u);
    EXPECT_EQ(layout.period_chips[0].box, (RectF{696, 11, 726, 37}));
    EXPECT_EQ(layout.period_chips[0].a, 30u);
    EXPECT_EQ(layout.period_chips[3].box, (RectF{594, 11, 624, 37}));
    EXPECT_EQ(layout.period_chips[3].a, 7u);
    EXPECT_EQ(layout.caption, (RectF{246, 8, 586, 40}));

    settings.pinned = true;
    lay_out(1040, 460);
    EXPECT_FALSE(layout.header_buttons[0].has_region);
    EXPECT_FALSE(layout.header_buttons[1].has_region);
    EXPECT_TRUE(layout.header_buttons[2].has_region);
}

TEST_F(PanelLayoutTest, TodayChipNeedsRoomInTheSideBySideHeader) {
    settings.list_width = 230;
    // Spare room: (W - 384 - 66) - (230 + 18); the chip goes at 150 or less.
    struct {
        float width;
        bool today;
        float caption_right;
    } cases[] = {{849, true, 395}, {848, false, 464}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        lay_out(c.width, 460);
        EXPECT_EQ(layout.nav_chips.size(), c.today ? 3u : 2u);
        ASSERT_TRUE(layout.caption.has_value());
        EXPECT_FLOAT_EQ(layout.caption->right, c.caption_right);
    }
}

TEST_F(PanelLayoutTest, StackedHeaderLeavesRoomForTheCalendarControls) {
    settings.list_width = 240;
    settings.list_height = 190;
    // 600 < 240 + 530: stacked. The list's part of the header is what "Tasks"
    // (40) and "Fri" (18) need, 75 + 40 + 8 + 18 + 7 + 30 = 178. The Today chip:
    // (600 - 450) - 196 <= 150, dropped, so t = min(178, 600 - 380).
    lay_out(600, 700);
    EXPECT_TRUE(layout.stacked);
    EXPECT_EQ(layout.nav_chips.size(), 2u);
    ASSERT_TRUE(layout.today_badge.has_value());
    EXPECT_EQ(layout.today_badge->chip.left, 148);
    EXPECT_TRUE(layout.today_badge->weekday.has_value());
    EXPECT_EQ(layout.list_title, (RectF{75, 8, 117, 40}));
    // Narrower than the list's header needs: the room left of the calendar's controls decides.
    lay_out(520, 700);
    ASSERT_TRUE(layout.today_badge.has_value());
    EXPECT_EQ(layout.today_badge->chip.left, 520 - 380 - 30);
}

// The list lies under the whole header when stacked: a wide list takes nothing
// from the calendar's header.
TEST_F(PanelLayoutTest, StackedHeaderHasThePanelsWholeWidth) {
    settings.layout = ListLayout::Top;
    for (const std::int32_t list : {230, 600, 2000}) {
        SCOPED_TRACE(list);
        settings.list_width = list;
        lay_out(1040, 700);
        ASSERT_TRUE(layout.stacked);
        // The Today chip stays: (1040 - 450) - (178 + 18) > 150.
        ASSERT_EQ(layout.nav_chips.size(), 3u);
        EXPECT_EQ(layout.nav_chips[1].kind, HitKind::TodayChip);
        // The caption runs from after the list's header part to the period chips.
        ASSERT_TRUE(layout.caption.has_value());
        EXPECT_EQ(layout.caption, (RectF{194, 8, 1040 - 384 - 66 - 4, 40}));
        ASSERT_TRUE(layout.today_badge.has_value());
        EXPECT_EQ(layout.today_badge->chip.left, 148);
        EXPECT_EQ(layout.list_card, (RectF{12, 48, 1028, 238}));
    }
}

TEST_F(PanelLayoutTest, CalendarOnly) {
    settings.view = ViewMode::CalendarOnly;
    lay_out(1000, 460);
    EXPECT_FALSE(layout.list_card.has_value());
    EXPECT_FALSE(layout.today_badge.has_value());
    EXPECT_FALSE(layout.list_title.has_value());
    EXPECT_FALSE(layout.list_splitter.has_value());
    EXPECT_EQ(layout.calendar_left, 12);
    EXPECT_EQ(layout.calendar_top, 48);
    ASSERT_TRUE(layout.caption.has_value());
    EXPECT_EQ(layout.caption->left, 78);
    EXPECT_EQ(layout.nav_chips.size(), 3u);  // the Today rule applies only while both parts show
}

TEST_F(PanelLayoutTest, ListOnly) {
    settings.view = ViewMode::ListOnly;
    lay_out(400, 460);
    EXPECT_EQ(layout.list_card, (RectF{12, 48, 388, 448}));
    EXPECT_TRUE(layout.cells.empty());
    EXPECT_TRUE(layout.nav_chips.empty());
    EXPECT_FALSE(layout.caption.has_value());
    EXPECT_FALSE(layout.list_splitter.has_value());
    ASSERT_EQ(layout.header_buttons.size(), 4u);
    EXPECT_EQ(layout.header_buttons[0].kind, HitKind::MinimizeButton);
    EXPECT_EQ(layout.header_buttons[0].box, (RectF{362, 11, 388, 37}));
    EXPECT_EQ(layout.header_buttons[3].box, (RectF{272, 11, 298, 37}));
    // The badge ends at t = 268 (where the buttons end).
    ASSERT_TRUE(layout.today_badge.has_value());
    EXPECT_EQ(layout.today_badge->chip, (RectF{238, 14, 266, 34}));

    lay_out(232, 460);  // W - 12 <= 220: no minimize button
    ASSERT_EQ(layout.header_buttons.size(), 3u);
    EXPECT_EQ(layout.header_buttons[0].kind, HitKind::LockButton);
    EXPECT_EQ(layout.header_buttons[0].box, (RectF{194, 11, 220, 37}));
}

TEST_F(PanelLayoutTest, TodayGetsAChipAndTheFirstOfAMonthItsCaption) {
    settings.list_width = 240;
    lay_out(912, 500);
    // 28 Dec 2025 - 3 Jan 2026: today is the sixth cell, 1 January the fifth.
    const DayCellPlace& today = layout.cells[5];
    ASSERT_TRUE(today.today_chip.has_value());
    EXPECT_EQ(*today.today_chip,
              (RectF{today.cell.left + 6, today.cell.top + 6, today.cell.left + 34, today.cell.top + 26}));
    EXPECT_EQ(today.label_text, "2");
    EXPECT_EQ(layout.cells[4].label_text, "Jan 1");
    EXPECT_FALSE(layout.cells[4].today_chip.has_value());
    EXPECT_EQ(layout.cells[0].label_text, "28");

    view.today = friday - 1;  // on the first of the month the chip fits the caption: max(40 + 12, 48)
    lay_out(912, 500);
    ASSERT_TRUE(layout.cells[4].today_chip.has_value());
    EXPECT_FLOAT_EQ(layout.cells[4].today_chip->width(), 52);

    view.week_offset = 1;  // paged forward: no chip anywhere
    lay_out(912, 500);
    for (const DayCellPlace& cell : layout.cells) EXPECT_FALSE(cell.today_chip.has_value());
    EXPECT_EQ(layout.first_day, sunday_before + 7);
}

TEST_F(PanelLayoutTest, LinesPerTaskFollowTheCellHeight) {
    settings.list_width = 240;
    // Cells begin at 72 and end at H - 12: the cell is H - 84 high, (CH - 36) / 52 lines.
    const struct {
        float height;
        std::uint32_t lines;
    } cases[] = {{300, 3}, {276, 3}, {275, 2}, {250, 2}, {175, 1}, {120, 1}, {500, 4}, {2000, 4}, {std::nanf(""), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        lay_out(912, c.height);
        EXPECT_EQ(layout.day_lines, c.lines);
    }
}

TEST_F(PanelLayoutTest, FailedMeasurementFailsTheLayout) {
    canvas.fail_measure_at = 0;
    view.width = 800;
    view.height = 500;
    EXPECT_LT(compute_panel_layout(canvas, settings, view, english, layout), 0);
}

}  // namespace
