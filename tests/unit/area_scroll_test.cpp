/*
 * Checks how an area with more rows than fit is scrolled, from the plain arithmetic up to a
 * painted panel. Painting fills the hit map, and the scroll code reads from it which rows show and
 * where the indicator lies. A scroll stores the area's first row in first_rows, which reaches the
 * hit map with the next paint. Wheel turns also leave a carry in the panel, which the tests clear
 * where a case has to start fresh. A thumb drag goes through press, moves and release, with the
 * gesture kept in the panel between them.
 */
#include "panel/area_scroll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "painted_panel.h"
#include "panel/panel_gestures.h"
#include "recording_canvas.h"
#include "render/scroll_indicator.h"

namespace {

using namespace painted;

const AreaKey list = AreaKey::undated();
const AreaKey day_mon = AreaKey::of_day(monday);

// The first member says whether a notch moves a page, the second how many rows it moves otherwise.
constexpr WheelLines three{false, 3};
constexpr WheelLines one{false, 1};
constexpr WheelLines none{false, 0};
constexpr WheelLines page{true, 0};

// Ignores its argument and answers with one fixed area, so the result does not depend on the
// screen of the machine that runs the tests.
RectI fixed_work_area(RectI) { return {0, 0, 1920, 1040}; }

// --- the indicator's arithmetic ---

TEST(ScrollIndicatorPlace, TheThumbShowsTheShownShareAtItsPlace) {
    struct Case {
        const char* name;
        float top, bottom;
        // First row, rows shown, end (one past the last row showing) and total. The second and the
        // fourth give the thumb's length.
        ShownRows rows;
        std::optional<ScrollIndicator> indicator;
    };
    // Half way: 10 of 40 rows on a 200 DIP track make a thumb of 50 with 150 to travel, and first
    // row 15 of at most 30 puts it 75 down, at 175. Shares of 2 in 40 and 5 in 1000 would give 10
    // and 1 DIP, yet both thumbs are 14 long. In a scrolled area whose end equals the total, the
    // thumb sits at the bottom whatever the first row is.
    const Case cases[] = {
        {"at the top", 100, 300, {0, 10, 10, 40}, ScrollIndicator{100, 300, 100, 150}},
        {"half way", 100, 300, {15, 10, 25, 40}, ScrollIndicator{100, 300, 175, 225}},
        {"at the last first row", 100, 300, {30, 10, 40, 40}, ScrollIndicator{100, 300, 250, 300}},
        // Past the last first row (a footer's click) the thumb stays at the bottom.
        {"past it", 100, 300, {38, 2, 40, 40}, ScrollIndicator{100, 300, 286, 300}},
        // The rows near the end are higher: the last row shows before the last first row.
        {"the end shows early", 100, 300, {24, 6, 40, 40}, ScrollIndicator{100, 300, 270, 300}},
        {"a long area keeps a thumb to take", 100, 300, {0, 5, 5, 1000}, ScrollIndicator{100, 300, 100, 114}},
        {"every row shows", 100, 300, {0, 10, 10, 10}, std::nullopt},
        {"the rest shows from a later row", 100, 300, {5, 5, 10, 10}, ScrollIndicator{100, 300, 200, 300}},
        {"too short a track", 100, 123, {0, 1, 1, 40}, std::nullopt},
        {"no rows", 100, 300, {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(place_thumb(c.top, c.bottom, c.rows), c.indicator);
    }
}

TEST(ScrollIndicatorPlace, TheThumbsPlaceGivesTheNearestFirstRowWithinTheEnds) {
    const ShownRows rows{0, 10, 10, 40};  // the last first row is 30
    const ScrollIndicator indicator{100, 300, 100, 150};
    struct Case {
        float thumb_top;
        std::uint64_t first;
    };
    // The thumb has 150 DIP to travel for 30 rows, so a row takes 5. 107.6 is 7.6 down, or 1.52
    // rows, and rounds to 2; 102.4 is 0.48 rows and rounds to 0. The places 400 and -50 lie beyond
    // the track and are held to rows 30 and 0.
    const Case cases[] = {
        {100, 0}, {105, 1}, {107.6f, 2}, {102.4f, 0}, {175, 15}, {250, 30}, {400, 30}, {-50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumb_top);
        EXPECT_EQ(first_row_at_thumb(indicator, c.thumb_top, rows), c.first);
    }
    // A thumb as long as its track has no room to move: the rows stay.
    EXPECT_EQ(first_row_at_thumb({100, 300, 100, 300}, 180, {7, 10, 17, 40}), 7u);
}

// --- the painted indicator ---

class PaintedIndicator : public PaintedPanelTest {
protected:
    // Null when the area has no indicator. The pointer is into the current hit map, so look the
    // band up again after a paint.
    const HitRegion* band(AreaKey area) const {
        for (const HitRegion& region : app.panel.hit_map.regions()) {
            if (region.kind == HitKind::ScrollIndicator && area_from_payload(region.a, region.b) == area) {
                return &region;
            }
        }
        return nullptr;
    }
    // value() throws when the area has no shown rows, which fails the test instead of going on
    // with made-up numbers.
    ShownRows rows_of(AreaKey area) const { return shown_rows(app.panel.hit_map, area).value(); }
};

TEST_F(PaintedIndicator, ALongListAndALongDayShowOneAShortListNone) {
    for (int i = 0; i < 3; ++i) add(list, "short");
    paint();
    EXPECT_EQ(band(list), nullptr);
    for (int i = 0; i < 40; ++i) add(list, ("T" + std::to_string(i)).c_str());
    for (int i = 0; i < 20; ++i) add(day_mon, ("D" + std::to_string(i)).c_str());
    paint();
    const HitRegion* list_band = band(list);
    ASSERT_NE(list_band, nullptr);
    // The band runs down the rows above the footer, over the rows' right end
    // and the card's edge (rows 6 DIP inside the 240 DIP list card from x 12).
    const RowSlot& first = app.panel.hit_map.row_slots().front();
    EXPECT_FLOAT_EQ(list_band->rect.top, first.rect.top + 2);
    EXPECT_FLOAT_EQ(list_band->rect.left, first.rect.right - scroll_band_inside);
    EXPECT_FLOAT_EQ(list_band->rect.right, first.rect.right + scroll_band_outside);
    // Stays 0 if no footer was painted, and the comparison after the loop then fails.
    float footer_top = 0;
    for (const HitRegion& region : app.panel.hit_map.regions()) {
        if (region.kind == HitKind::ListFooter) footer_top = region.rect.top;
    }
    EXPECT_FLOAT_EQ(list_band->rect.bottom, footer_top - 2);
    // It lies above the rows: a press there takes the indicator.
    EXPECT_EQ(app.panel.hit_map.find_region({first.rect.right - 1, first.rect.top + 10})->kind,
              HitKind::ScrollIndicator);
    EXPECT_NE(band(day_mon), nullptr);

    // The thumb is drawn where the arithmetic puts it.
    const std::optional<ScrollIndicator> indicator = scroll_indicator_of(app.panel.hit_map, list);
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator, place_thumb(list_band->rect.top, list_band->rect.bottom, rows_of(list)));
    // Painted a second time onto a canvas that keeps its calls, because the hit map tells where
    // the band is but not what was drawn.
    PanelView view = make_panel_view({app.panel, app.panel_rect, 1, app.today, false, false, &app.store});
    view.texts = &ui_text_record(0);
    RecordingCanvas canvas;
    PanelHitMap map;
    ASSERT_EQ(paint_panel(canvas, app.settings, app.store, view, map), draw_ok);
    const float left = first.rect.right + scroll_thumb_gap;
    const RectF thumb{left, indicator->thumb_top, left + scroll_thumb_width, indicator->thumb_bottom};
    bool drawn = false;
    for (const CanvasCall& call : canvas.calls) {
        // The whole rectangle has to match, so other rounded rectangles of the panel are not taken
        // for the thumb.
        drawn = drawn || (call.op == CanvasOp::FillRoundedRect && call.rect == thumb);
    }
    EXPECT_TRUE(drawn) << "no thumb drawn";
}

// --- the wheel ---

TEST(WheelLinesOf, TheOneScreenSettingIsAPage) {
    struct Case {
        std::uint32_t value;
        WheelLines lines;
    };
    // 0xFFFFFFFF is the Windows setting for one screen at a time. 0x7FFFFFFF counts as a page too,
    // so the largest number taken as lines is one less, 0x7FFFFFFE.
    const Case cases[] = {
        {0, {false, 0}},
        {1, {false, 1}},
        {3, {false, 3}},
        {100, {false, 100}},
        {0xFFFFFFFFu, {true, 0}},
        {0x7FFFFFFFu, {true, 0}},
        {0x7FFFFFFEu, {false, 0x7FFFFFFEu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(wheel_lines_of(c.value), c.lines);
    }
}

class Wheel : public PaintedPanelTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 30; ++i) add(list, ("T" + std::to_string(i)).c_str());
        paint();
    }
    // One message, stored as the window stores it, and painted again.
    std::optional<WheelScroll> turn(int delta, WheelLines lines = three, PointF at = {120, 200}) {
        // wheel_turn only works out the result, with the first row taken from the hit map;
        // apply_wheel_turn stores it. Without the paint that follows, the next turn would start
        // from the old row.
        const WheelTurn result = wheel_turn(app.panel.hit_map, app.settings, app.panel.wheel_carry, at, delta, lines);
        apply_wheel_turn(app.panel, result);
        paint();
        return result.scroll;
    }
    std::uint64_t shown() const { return shown_rows(app.panel.hit_map, list)->shown; }
};

TEST_F(Wheel, ANotchMovesTheSystemsWheelLinesOrAPage) {
    // Measured and not written down, since how many rows fit depends on the layout. More than 4
    // keeps a page apart from the three-line case.
    const std::uint64_t page_rows = shown();
    ASSERT_GT(page_rows, 4u);
    struct Case {
        const char* name;
        WheelLines lines;
        int delta;
        std::optional<WheelScroll> scroll;
    };
    // The rows moved are delta times lines over 120, the delta of one notch: -240 with three lines
    // gives 6, -40 gives 1, and -20 gives half a row, which does not move yet. For a page, the
    // number of rows showing takes the place of the lines.
    const Case cases[] = {
        {"three lines", three, -120, WheelScroll{list, 3}},
        {"one line", one, -120, WheelScroll{list, 1}},
        {"two notches at once", three, -240, WheelScroll{list, 6}},
        {"a page", page, -120, WheelScroll{list, page_rows}},
        {"no lines", none, -120, std::nullopt},
        {"a third of a notch", three, -40, WheelScroll{list, 1}},
        {"a sixth of a notch", three, -20, std::nullopt},
        {"up at the top", three, 120, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the top with nothing carried, so that no case builds on the one before it.
        app.panel.first_rows.clear();
        app.panel.wheel_carry.reset();
        paint();
        EXPECT_EQ(turn(c.delta, c.lines), c.scroll);
    }
}

// The carry counts delta times lines, and 120 of it makes a row. Two turns of -20 add -60 each,
// which gives row 1 with nothing left; then -30, -30 and -60 make the next 120 and row 2.
TEST_F(Wheel, PartsOfANotchAddUpInOneAreaAndDirection) {
    EXPECT_EQ(turn(-20), std::nullopt);
    EXPECT_EQ(turn(-20), (WheelScroll{list, 1}));
    EXPECT_EQ(turn(-10), std::nullopt);
    EXPECT_EQ(turn(-10), std::nullopt);
    EXPECT_EQ(turn(-20), (WheelScroll{list, 2}));  // 40 in all: a third of a notch, one row of three
    EXPECT_EQ(app.panel.wheel_carry, (WheelCarry{list, 2, three, 0}));

    struct Case {
        const char* name;
        std::function<void()> between;
    };
    // A carry belongs to one area, first row, setting and direction. Each entry breaks one of
    // these between two turns of -20, and the part kept from the first must be dropped.
    const Case resets[] = {
        {"the other direction", [&] { EXPECT_EQ(turn(20), std::nullopt); }},
        {"another setting", [&] { EXPECT_EQ(turn(-20, one), std::nullopt); }},
        {"rows moved by a footer",
         [&] {
             app.panel.first_rows[list] = 4;
             paint();
         }},
        {"another area",
         [&] {
             // No area lies at this point, so the pointer has left the list; coming back does not
             // revive the old carry.
             EXPECT_EQ(turn(-20, three, {400, 20}), std::nullopt);
         }},
    };
    for (const Case& c : resets) {
        SCOPED_TRACE(c.name);
        // Row 3 leaves rows above, so the upward turn moves nothing because it is part of a notch
        // and not because it is at the top.
        app.panel.first_rows[list] = 3;
        app.panel.wheel_carry.reset();
        paint();
        EXPECT_EQ(turn(-20), std::nullopt);  // 60 kept
        c.between();
        // Without the 60 kept, 60 more make no row.
        const std::uint64_t before = app.panel.first_rows[list];
        EXPECT_EQ(turn(-20), std::nullopt);
        EXPECT_EQ(app.panel.first_rows[list], before);
    }
}

TEST_F(Wheel, TheWheelStopsAtBothEndsAndKeepsNothingThere) {
    // This would be two and a half rows up, but there is none above the first.
    EXPECT_EQ(turn(100), std::nullopt);
    EXPECT_EQ(app.panel.wheel_carry, std::nullopt);
    // Down until the last row shows.
    std::uint64_t last = 0;
    // Twenty notches ask for 60 rows where there are 30, so the end is reached. Turns at the end
    // report no scroll, and last keeps the row of the last turn that moved.
    for (int i = 0; i < 20; ++i) {
        if (const std::optional<WheelScroll> down = turn(-120)) last = down->first_row;
    }
    const ShownRows rows = *shown_rows(app.panel.hit_map, list);
    EXPECT_EQ(rows.end, 30u);
    EXPECT_EQ(rows.first, last);
    EXPECT_GT(last, 12u);
    EXPECT_EQ(turn(-20), std::nullopt);
    EXPECT_EQ(app.panel.wheel_carry, std::nullopt);
    // A first row past that (a footer's click) still goes up.
    app.panel.first_rows[list] = 29;
    paint();
    EXPECT_EQ(turn(-120), std::nullopt);
    // Counted from the stored row 29, not from the last row the wheel itself can reach.
    EXPECT_EQ(turn(120), (WheelScroll{list, 26}));
}

TEST_F(Wheel, AScrollSendsTheHoverAwayAndRepaints) {
    app.panel.hover.row = 4;
    const WheelTurn result = wheel_turn(app.panel.hit_map, app.settings, std::nullopt, {120, 200}, -120, three);
    EXPECT_EQ(apply_wheel_turn(app.panel, result), repaint_only());
    EXPECT_FALSE(app.panel.hover.row);
    EXPECT_EQ(app.panel.first_rows[list], 3u);
    // Part of a notch only keeps its carry.
    app.panel.hover.row = 4;
    const WheelTurn part = wheel_turn(app.panel.hit_map, app.settings, std::nullopt, {120, 200}, -10, three);
    EXPECT_EQ(apply_wheel_turn(app.panel, part), PanelEffects{});
    EXPECT_EQ(app.panel.hover.row, 4);
    // -10 times three lines leaves -30. The row in the carry is 0, from the hit map, which was not
    // painted again after first_rows became 3.
    EXPECT_EQ(app.panel.wheel_carry, (WheelCarry{list, 0, three, -30}));
}

TEST_F(Wheel, OnlyAScrollingAreaOfAnUnlockedPanelScrolls) {
    add(day_mon, "one task");
    paint();
    EXPECT_EQ(turn(-120, three, below_rows(day_mon)), std::nullopt);  // a day without a footer
    EXPECT_EQ(turn(-120, three, {400, 20}), std::nullopt);            // no area
    app.settings.locked = true;
    // The same turn over the list scrolls while the panel is unlocked, so the lock alone stops it.
    EXPECT_EQ(turn(-120), std::nullopt);
}

// --- dragging the thumb ---

class ThumbDrag : public PaintedIndicator {
protected:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) add(list, ("T" + std::to_string(i)).c_str());
        paint();
        indicator = *scroll_indicator_of(app.panel.hit_map, list);
        // 2 DIP inside the band's right edge, so that a press lands on the indicator and not on a
        // row.
        x = band(list)->rect.right - 2;
    }
    // Takes the two steps of a press: decide_press picks the action from the point, and
    // apply_press carries it out. Nothing is painted here, so the hit map keeps the rows of SetUp.
    PanelEffects press(float y) {
        const HitContext context{app.panel.hit_map, app.settings, {800, 500}, false};
        const PressDecision decision = decide_press(context, {x, y});
        EXPECT_EQ(decision.action, PressAction::DragScrollThumb);
        return apply_press(app, decision, {x, y}, {}, fixed_work_area);
    }
    ScrollIndicator indicator;
    float x = 0;
};

TEST_F(ThumbDrag, TheRowsFollowTheThumbFromWhereItWasTaken) {
    const ShownRows rows = rows_of(list);
    // The thumb's top can travel the track less the thumb's own length; shared among the rows up
    // to the last first row, that is the way for one row.
    const float room = (indicator.track_bottom - indicator.track_top) - (indicator.thumb_bottom - indicator.thumb_top);
    const float per_row = room / static_cast<float>(last_first_row(rows));
    // Taken 5 DIP below the thumb's top: nothing moves yet.
    const float taken = indicator.thumb_top + 5;
    EXPECT_EQ(press(taken), (PanelEffects{false, false, true, false}));
    ASSERT_TRUE(std::holds_alternative<ScrollThumbGesture>(app.panel.gesture));
    // count() only looks, while the [] used further on would itself add an entry of 0.
    EXPECT_EQ(app.panel.first_rows.count(list), 0u);

    struct Step {
        float dy;
        std::uint64_t first;
    };
    // Each dy is measured from the press, not from the step before. 4.4 rows round to 4, and a
    // pointer beyond either end is held to the last first row or to 0.
    const Step steps[] = {
        {per_row * 4, 4}, {per_row * 4.4f, 4}, {per_row * 10, 10}, {room + 100, last_first_row(rows)}, {-50 - room, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dy);
        move_gesture(app, {x, taken + step.dy}, {});
        EXPECT_EQ(app.panel.first_rows[list], step.first);
    }
    // A move that changes no row paints nothing.
    EXPECT_EQ(move_gesture(app, {x + 30, taken - 40}, {}), PanelEffects{});
    // The release ends it; nothing is saved.
    EXPECT_EQ(end_gesture(app, true, fixed_work_area), PanelEffects{});
    EXPECT_FALSE(gesture_running(app.panel));
}

TEST_F(ThumbDrag, APressOnTheTrackBringsTheThumbsMiddleThere) {
    const float length = indicator.thumb_bottom - indicator.thumb_top;
    const float at = indicator.track_bottom - length;  // the thumb's middle there: its top at bottom - 1.5 length
    const PanelEffects effects = press(at);
    // Unlike a press on the thumb, this one moves the rows at once, so a repaint is due before any
    // drag.
    EXPECT_TRUE(effects.capture);
    EXPECT_TRUE(effects.repaint);
    EXPECT_EQ(app.panel.first_rows[list], first_row_at_thumb(indicator, at - length / 2, rows_of(list)));
    // Row 0 on both sides would satisfy the comparison above, so this makes sure that the rows did
    // move.
    EXPECT_GT(app.panel.first_rows[list], 0u);
    // The drag goes on from there.
    move_gesture(app, {x, indicator.track_bottom + 50}, {});
    EXPECT_EQ(app.panel.first_rows[list], last_first_row(rows_of(list)));
}

}  // namespace
