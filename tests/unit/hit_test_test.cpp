/*
 * Checks what a pointer position means for the panel: the part of the window frame it falls on,
 * the cursor to show, the region, row or area under it, and the hover highlight. The fixture fills
 * one map by hand, and its tests ask about points in that map, changing settings where pin, lock
 * or layout matters. The frame and cursor checks take a HitContext that joins map, settings, panel
 * size and the maximized state, while the hover checks take map and settings alone.
 */
#include "panel/hit_test.h"

#include <gtest/gtest.h>

namespace {

// The kind decides what the payloads mean. For a TaskArea, a is 0 for the undated list or 1 for a
// day, whose number is then in pb; for the row kinds, a is the number that row_hit returns.
HitRegion region(float l, float t, float r, float b, HitKind kind, std::uint32_t a = 0, std::uint64_t pb = 0) {
    return HitRegion{RectF{l, t, r, b}, kind, a, pb};
}

constexpr DayNumber monday = 20451;

// An 800 x 500 DIP panel, side by side, list width 240, in the order a paint appends.
class HitTest : public ::testing::Test {
protected:
    // Order matters here, since a later region covers an earlier one. The card comes before its
    // rows, and row 7's prompt button comes after the row's text; otherwise (220, 60) would find
    // the text.
    HitTest() {
        map.push_region(region(12, 11, 38, 37, HitKind::ViewToggle, 1));
        map.push_region(region(42, 11, 68, 37, HitKind::ViewToggle, 0));
        map.push_region(region(12, 48, 240, 488, HitKind::TaskArea, 0));
        map.push_region(region(40, 54, 234, 80, HitKind::RowText, 7));
        map.push_region(region(18, 54, 40, 80, HitKind::RowDoneToggle, 7));
        map.push_region(region(217, 58, 234, 75, HitKind::RowPromptButton, 7));
        map.push_region(region(40, 80, 234, 106, HitKind::RowText, 9));
        map.push_region(region(18, 80, 40, 106, HitKind::RowDoneToggle, 9));
        map.push_region(region(662, 11, 688, 37, HitKind::LockButton));
        map.push_region(region(632, 11, 658, 37, HitKind::PinButton));
        map.push_region(region(602, 11, 628, 37, HitKind::SettingsButton));
        map.push_region(region(248, 72, 322, 488, HitKind::TaskArea, 1, static_cast<std::uint64_t>(monday)));
        map.push_region(region(322, 72, 330, 488, HitKind::ColumnSplitter, 0, 0));
        // Ten DIP wide, so it overlaps the card's last DIP (239 to 240) and the day's first (248
        // to 249). Being appended last, it wins in both strips.
        map.push_region(region(239, 48, 249, 488, HitKind::ListSplitter));
        settings.list_width = 240;
    }
    HitContext context(bool maximized = false) { return {map, settings, {800, 500}, maximized}; }

    PanelHitMap map;
    Settings settings;
};

FrameHit edges(bool l, bool t, bool r, bool b) { return {FrameHit::Kind::Edges, l, t, r, b}; }
// A default FrameHit is the expected answer for points that neither resize nor move the panel,
// buttons in the header included.
constexpr FrameHit client{};
constexpr FrameHit caption{FrameHit::Kind::Caption};

// The resize band is 5 DIP wide: x = 3 is in it and x = 5 is not, while on the right x = 795 = 800
// - 5 already is. Corners reach further along an edge than the band is wide: (3, 10) is top-left
// though y is 10, but (3, 20) is only left. The edges win over the header, as (400, 2) shows, and
// a button wins over the caption.
TEST_F(HitTest, FrameEdgesCornersAndHeader) {
    struct Case {
        PointF p;
        FrameHit frame;
        PanelCursor cursor;
    };
    const Case cases[] = {
        {{3, 20}, edges(true, false, false, false), PanelCursor::SizeWE},    // left edge
        {{3, 10}, edges(true, true, false, false), PanelCursor::SizeNWSE},   // top-left corner
        {{3, 490}, edges(true, false, false, true), PanelCursor::SizeNESW},  // bottom-left corner
        {{797, 3}, edges(false, true, true, false), PanelCursor::SizeNESW},  // top-right corner
        {{790, 497}, edges(false, false, true, true), PanelCursor::SizeNWSE},
        {{795, 250}, edges(false, false, true, false), PanelCursor::SizeWE},  // exactly w - 5
        {{400, 496}, edges(false, false, false, true), PanelCursor::SizeNS},
        {{400, 2}, edges(false, true, false, false), PanelCursor::SizeNS},
        {{5, 250}, client, PanelCursor::Arrow},      // just inside the band
        {{400, 20}, caption, PanelCursor::SizeAll},  // empty header space
        {{645, 20}, client, PanelCursor::Hand},      // the pin button
        {{400, 47.9f}, caption, PanelCursor::SizeAll},
        {{500, 48}, client, PanelCursor::Arrow},  // below the header, nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(frame_hit_test(context(), c.p), c.frame);
        EXPECT_EQ(choose_cursor(context(), c.p), c.cursor);
    }
}

// Points that were edges fall back to what lies beneath the band: (3, 20) is header and moves the
// panel, (3, 250) is plain client.
TEST_F(HitTest, MaximizedPanelHasNoResizeEdgesButStillMoves) {
    EXPECT_EQ(frame_hit_test(context(true), {3, 20}), caption);
    EXPECT_EQ(choose_cursor(context(true), {3, 20}), PanelCursor::SizeAll);
    EXPECT_EQ(frame_hit_test(context(true), {3, 250}), client);
    EXPECT_EQ(choose_cursor(context(true), {797, 497}), PanelCursor::Arrow);
}

TEST_F(HitTest, PinnedOrLockedPanelCannotBeMovedOrResized) {
    // std::pair is spelled out for the first element because the list's element type is deduced
    // from it; the bare braces after it are only converted to that type.
    for (const auto& [pin, lock] : {std::pair{true, false}, {false, true}, {true, true}}) {
        settings.pinned = pin;
        settings.locked = lock;
        SCOPED_TRACE(::testing::Message() << pin << lock);
        EXPECT_EQ(frame_hit_test(context(), {3, 10}), client);
        EXPECT_EQ(frame_hit_test(context(), {400, 20}), client);
        EXPECT_EQ(choose_cursor(context(), {3, 10}), PanelCursor::Arrow);
        EXPECT_EQ(choose_cursor(context(), {400, 20}), PanelCursor::Arrow);
        // Splitters and dividers show the arrow; the lock button keeps the hand.
        EXPECT_EQ(choose_cursor(context(), {244, 300}), PanelCursor::Arrow);
        EXPECT_EQ(choose_cursor(context(), {325, 300}), PanelCursor::Arrow);
        EXPECT_EQ(choose_cursor(context(), {670, 20}), PanelCursor::Hand);
    }
}

TEST_F(HitTest, CursorOverRegions) {
    struct Case {
        PointF p;
        bool lock;
        PanelCursor cursor;
    };
    const Case cases[] = {
        {{100, 60}, false, PanelCursor::Hand},     // a row's text
        {{100, 200}, false, PanelCursor::Arrow},   // the empty list card
        {{244, 300}, false, PanelCursor::SizeWE},  // side-by-side splitter
        {{325, 300}, false, PanelCursor::SizeWE},  // column divider
        {{610, 20}, false, PanelCursor::Hand},     // settings
        {{610, 20}, true, PanelCursor::Arrow},     // every other region while locked
        {{100, 60}, true, PanelCursor::Arrow},    {{670, 20}, true, PanelCursor::Hand},
    };
    // 800 DIP is too narrow for the automatic layout to keep a 240 DIP list
    // beside seven columns: the list on the left keeps the splitter upright.
    settings.layout = ListLayout::Left;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y << " lock " << c.lock);
        // The settings live on across the loop, so without this line the lock state of one case
        // would carry over to the next.
        settings.locked = c.lock;
        EXPECT_EQ(choose_cursor(context(), c.p), c.cursor);
    }
}

TEST_F(HitTest, StackedSplitterResizesVertically) {
    // 700 x 620 is stacked in the automatic layout.
    const HitContext stacked{map, settings, {700, 620}, false};
    EXPECT_EQ(choose_cursor(stacked, {244, 300}), PanelCursor::SizeNS);
    // The context isn't rebuilt, so the next check passes only if it refers to the fixture's
    // settings and doesn't hold a copy of them.
    settings.layout = ListLayout::Left;
    EXPECT_EQ(choose_cursor(stacked, {244, 300}), PanelCursor::SizeWE);
}

TEST_F(HitTest, FindHitTakesTheTopmostRegion) {
    // The prompt button lies over the row text, which lies over the card.
    ASSERT_NE(find_hit(map, {220, 60}), nullptr);
    EXPECT_EQ(find_hit(map, {220, 60})->kind, HitKind::RowPromptButton);
    EXPECT_EQ(find_hit(map, {100, 60})->kind, HitKind::RowText);
    EXPECT_EQ(find_hit(map, {100, 200})->kind, HitKind::TaskArea);
    // The splitter appended last wins over the card and the day it overlaps.
    EXPECT_EQ(find_hit(map, {239, 300})->kind, HitKind::ListSplitter);
    // Below the header, no region lies to the right of x = 330, where the day column and its
    // splitter end.
    EXPECT_EQ(find_hit(map, {500, 300}), nullptr);
    // Right and bottom edges are outside.
    EXPECT_EQ(find_hit(map, {38, 20}), nullptr);
    EXPECT_EQ(find_hit(map, {12, 37}), nullptr);
    EXPECT_EQ(find_hit(PanelHitMap{}, {1, 1}), nullptr);
}

TEST_F(HitTest, RowAndAreaHits) {
    EXPECT_EQ(row_hit(map, {100, 60}), 7);
    EXPECT_EQ(row_hit(map, {20, 60}), 7);
    EXPECT_EQ(row_hit(map, {220, 60}), 7);
    EXPECT_EQ(row_hit(map, {100, 90}), 9);
    EXPECT_EQ(row_hit(map, {100, 200}), std::nullopt);
    // The pin button's payload is 0, which must not be read as row 0, so the kind has to count as
    // well.
    EXPECT_EQ(row_hit(map, {645, 20}), std::nullopt);

    // The topmost region here is a row's text; area_hit looks past it to the task area below.
    EXPECT_EQ(area_hit(map, {100, 60}), AreaKey::undated());
    EXPECT_EQ(area_hit(map, {300, 300}), AreaKey::of_day(monday));
    // The first task area in paint order wins, even under a later one.
    EXPECT_EQ(area_hit(map, {245, 300}), std::nullopt);
    // This area covers the card and the day but is appended later, so (100, 60) stays undated, the
    // opposite of find_hit's rule. (600, 300) lies in no earlier area and gets day 5; (645, 20) is
    // above y = 48 and gets none.
    map.push_region(region(12, 48, 800, 500, HitKind::TaskArea, 1, 5));
    EXPECT_EQ(area_hit(map, {100, 60}), AreaKey::undated());
    EXPECT_EQ(area_hit(map, {600, 300}), AreaKey::of_day(5));
    EXPECT_EQ(area_hit(map, {645, 20}), std::nullopt);
}

TEST(HitTestPayloads, NegativeDayNumbersSurviveTheUnsignedPayload) {
    PanelHitMap map;
    // The cast wraps the negative number modulo 2^64, and area_hit must turn it back into the same
    // signed day.
    map.push_region(region(0, 0, 10, 10, HitKind::TaskArea, 1, static_cast<std::uint64_t>(std::int64_t{-719162})));
    EXPECT_EQ(area_hit(map, {5, 5}), AreaKey::of_day(-719162));
}

TEST(HitTestHeader, HeaderBandIsInDip) {
    EXPECT_TRUE(in_header_band(0, 1.0f));
    EXPECT_TRUE(in_header_band(47.9f, 1.0f));
    EXPECT_FALSE(in_header_band(48, 1.0f));
    EXPECT_TRUE(in_header_band(71, 1.5f));
    EXPECT_FALSE(in_header_band(72, 1.5f));
}

TEST(SameTarget, ComparesByKindAndPayload) {
    using R = std::optional<HitRegion>;
    const auto r = [](HitKind kind, std::uint32_t a, std::uint64_t b) -> R { return region(0, 0, 1, 1, kind, a, b); };
    struct Case {
        R p, q;
        bool same;
    };
    // Which payload counts depends on the kind: neither for the pin button, a but not b for a
    // row's prompt button, b but not a for a column splitter. An add row compares b only when a is
    // 1, as the list has no day. A view toggle uses the low byte of a: 0x101 and 0x201 both end in
    // 0x01 and so are the same. An empty target equals another empty one but no region.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},
        {r(HitKind::PinButton, 0, 0), std::nullopt, false},
        {std::nullopt, r(HitKind::PinButton, 0, 0), false},
        {r(HitKind::PinButton, 0, 0), r(HitKind::LockButton, 0, 0), false},
        {r(HitKind::PinButton, 1, 2), r(HitKind::PinButton, 3, 4), true},  // payloads do not matter
        {r(HitKind::RowPromptButton, 7, 0), r(HitKind::RowPromptButton, 7, 9), true},
        {r(HitKind::RowPromptButton, 7, 0), r(HitKind::RowPromptButton, 8, 0), false},
        {r(HitKind::PeriodChip, 7, 0), r(HitKind::PeriodChip, 14, 0), false},
        {r(HitKind::AddRow, 0, 5), r(HitKind::AddRow, 0, 6), true},  // both the list
        {r(HitKind::AddRow, 1, 5), r(HitKind::AddRow, 1, 5), true},
        {r(HitKind::AddRow, 1, 5), r(HitKind::AddRow, 1, 6), false},
        {r(HitKind::TaskArea, 0, 5), r(HitKind::TaskArea, 1, 5), false},
        {r(HitKind::ViewToggle, 0x101, 0), r(HitKind::ViewToggle, 0x201, 0), true},  // low byte only
        {r(HitKind::ViewToggle, 0, 0), r(HitKind::ViewToggle, 1, 0), false},
        {r(HitKind::ColumnSplitter, 1, 2), r(HitKind::ColumnSplitter, 3, 2), true},
        {r(HitKind::ColumnSplitter, 1, 2), r(HitKind::ColumnSplitter, 1, 3), false},
        {r(HitKind::DayFooter, 5, 2), r(HitKind::DayFooter, 5, 2), true},
        {r(HitKind::DayFooter, 5, 2), r(HitKind::DayFooter, 5, 3), false},
        {r(HitKind::ListFooter, 0, 2), r(HitKind::ListFooter, 1, 2), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(same_target(cases[i].p, cases[i].q), cases[i].same);
    }
}

// The parts of a hover are filled separately: on a row's text the row and area are set, on its
// prompt button the row and button, and on the pin the button alone.
TEST_F(HitTest, HoverFollowsRowsAreasAndButtons) {
    const PanelHover on_row = hover_at(map, settings, {100, 60});
    EXPECT_EQ(on_row.row, 7);
    EXPECT_EQ(on_row.area, AreaKey::undated());
    EXPECT_FALSE(on_row.button);  // a row's text is not a button

    const PanelHover on_prompt = hover_at(map, settings, {220, 60});
    EXPECT_EQ(on_prompt.row, 7);
    ASSERT_TRUE(on_prompt.button);
    EXPECT_EQ(on_prompt.button->kind, HitKind::RowPromptButton);

    const PanelHover on_pin = hover_at(map, settings, {645, 20});
    EXPECT_FALSE(on_pin.row);
    EXPECT_FALSE(on_pin.area);
    ASSERT_TRUE(on_pin.button);
    EXPECT_EQ(on_pin.button->kind, HitKind::PinButton);

    const PanelHover on_toggle = hover_at(map, settings, {20, 20});
    ASSERT_TRUE(on_toggle.button);
    EXPECT_EQ(on_toggle.button->kind, HitKind::ViewToggle);

    EXPECT_FALSE(hover_at(map, settings, {244, 300}).button);  // splitters are no buttons
    EXPECT_FALSE(hover_is_set(hover_at(map, settings, {500, 300})));
}

TEST_F(HitTest, LockedPanelHighlightsOnlyTheLockButton) {
    settings.locked = true;
    // Unlocked, this point gives row 7 and the undated area; while locked the whole hover is
    // empty, not just its button.
    const PanelHover on_row = hover_at(map, settings, {100, 60});
    EXPECT_FALSE(hover_is_set(on_row));
    EXPECT_FALSE(hover_at(map, settings, {645, 20}).button);
    const PanelHover on_lock = hover_at(map, settings, {670, 20});
    ASSERT_TRUE(on_lock.button);
    EXPECT_EQ(on_lock.button->kind, HitKind::LockButton);
}

TEST_F(HitTest, RepaintOnlyWhenTheHoverChanges) {
    const PanelHover text = hover_at(map, settings, {100, 60});
    // Within one row, from the text to the done mark: nothing to repaint.
    EXPECT_FALSE(hover_differs(text, hover_at(map, settings, {130, 70})));
    // (20, 60) hits the done mark's own region, yet it has to count as the same hover as the text,
    // unlike the prompt button below.
    EXPECT_FALSE(hover_differs(text, hover_at(map, settings, {20, 60})));
    // To another row, to the row's prompt button, off the rows, out of the list.
    EXPECT_TRUE(hover_differs(text, hover_at(map, settings, {100, 90})));
    EXPECT_TRUE(hover_differs(text, hover_at(map, settings, {220, 60})));
    EXPECT_TRUE(hover_differs(text, hover_at(map, settings, {100, 200})));
    // Neither point has a row or a button, so the change of area alone must count.
    EXPECT_TRUE(hover_differs(hover_at(map, settings, {100, 200}), hover_at(map, settings, {300, 300})));
    // Between the two view toggles.
    EXPECT_TRUE(hover_differs(hover_at(map, settings, {20, 20}), hover_at(map, settings, {50, 20})));
    EXPECT_FALSE(hover_differs(hover_at(map, settings, {20, 20}), hover_at(map, settings, {30, 30})));
    EXPECT_TRUE(hover_is_set(text));
    EXPECT_FALSE(hover_differs(PanelHover{}, hover_at(map, settings, {500, 300})));
}

}  // namespace
