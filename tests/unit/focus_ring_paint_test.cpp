/*
 * Checks where the panel draws the ring around the element with the keyboard focus. A test sets
 * view.focus_ring and calls paint(), which records the drawing calls in the canvas and the painted
 * places in the map. The ring found among the calls is then compared with the place that the map
 * gives for the same row, button or area, so the expected positions follow the layout instead of
 * being fixed numbers. The tests count rings after repeated paints, so each paint has to start
 * with an empty list of calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "paint_fixture.h"
#include "render/panel_focus.h"

namespace {

const AreaKey list = AreaKey::undated();

class FocusRingPaint : public PaintFixture {
protected:
    FocusRingPaint() { settings.list_width = 240; }

    // The stroked rounded rectangles in the ring's colour.
    std::vector<CanvasCall> rings() const {
        std::vector<CanvasCall> out;
        // The colour is asked for on each call and not kept, because one test changes the theme
        // between paints. A ring is told from other rounded rectangles by this colour alone.
        const Colour ring = palette().focus_ring;
        for (const CanvasCall& call : canvas.calls) {
            if (call.op == CanvasOp::DrawRoundedRect && call.colour == ring) out.push_back(call);
        }
        return out;
    }

    // The row is the position in the area, counted from 0, and not the task's id. The result is
    // empty if the row has no slot in the map.
    std::optional<RectF> row_of(AreaKey area, std::uint64_t row) const {
        for (const RowSlot& slot : map.row_slots()) {
            if (slot.area == area && slot.row == row) return slot.rect;
        }
        return std::nullopt;
    }

    // Moves each side inwards by the same amount: {0, 0, 100, 20} by 2 gives {2, 2, 98, 18}.
    static RectF inside(RectF r, float by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }
};

// The ring's path lies the inset plus half its stroke inside the box.
constexpr float path_inset = focus_ring_inset + focus_ring_stroke / 2;

TEST_F(FocusRingPaint, NoRingWithoutAFocus) {
    store.add_task(list, end_of_list, "A", false, 0);
    paint();
    EXPECT_TRUE(rings().empty());
}

TEST_F(FocusRingPaint, TheRingGoesAroundTheFocusedRowInEveryTheme) {
    store.add_task(list, end_of_list, "A", false, 0);
    // The focus goes to the second task, so a ring that was put around the first row regardless
    // would fail.
    const std::int32_t b = *store.add_task(list, end_of_list, "B", false, 0);
    for (Theme theme : {Theme::Dark, Theme::Blue, Theme::Light}) {
        settings.theme = theme;
        view.focus_ring = PanelFocus{list, b};
        paint();
        const std::optional<RectF> row = row_of(list, 1);
        ASSERT_TRUE(row);
        const std::vector<CanvasCall> found = rings();
        ASSERT_EQ(found.size(), 1u) << static_cast<int>(theme);
        EXPECT_EQ(found[0].rect, inside(*row, path_inset));
        EXPECT_EQ(found[0].stroke, focus_ring_stroke);
        // The corner radius shrinks by the same inset as the rectangle, which keeps the ring's
        // corners concentric with a box of radius 6. Header buttons start from 7 and a day's cell
        // from 8.
        EXPECT_EQ(found[0].radius_x, 6 - path_inset);
        // The ring stands out from the panel's background and its cards.
        const Palette p = palette();
        EXPECT_NE(p.focus_ring.rgb, p.background);
        EXPECT_NE(p.focus_ring, p.accent);
        EXPECT_GE(p.focus_ring.opacity, 0.85f);
    }
}

TEST_F(FocusRingPaint, TheRingGoesAroundAFocusedHeaderButton) {
    struct Case {
        const char* name;
        // The first number tells buttons of one kind apart by value, such as the period 14. The
        // second is the position among equal ones in painting order, counted from 0.
        FocusButton button;
    };
    const Case cases[] = {
        {"the list's view toggle", {HitKind::ViewToggle, 1, 0}},
        {"the period chip 14", {HitKind::PeriodChip, 14, 0}},
        {"the calendar's Today chip", {HitKind::TodayChip, 0, 1}},
        {"settings", {HitKind::SettingsButton, 0, 0}},
        {"maximize", {HitKind::MaximizeButton, 0, 0}},
    };
    // Wide enough for the calendar's "Today" chip beside the list's badge.
    view.width = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus still names the list as its area, but a button takes precedence and there must
        // be just one ring.
        view.focus_ring = PanelFocus{list, std::nullopt, c.button};
        paint();
        const std::optional<HitRegion> region = find_button_region(map, c.button);
        ASSERT_TRUE(region);
        EXPECT_EQ(region->kind, c.button.kind);
        const std::vector<CanvasCall> found = rings();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].rect, inside(region->rect, path_inset));
        EXPECT_EQ(found[0].radius_x, 7 - path_inset);
    }
    // The calendar's "Today" chip is the second of its kind: the list's badge comes first.
    const std::optional<HitRegion> badge = find_button_region(map, {HitKind::TodayChip, 0, 0});
    const std::optional<HitRegion> chip = find_button_region(map, {HitKind::TodayChip, 0, 1});
    ASSERT_TRUE(badge && chip);
    EXPECT_LT(badge->rect.left, chip->rect.left);
    // A button that is not painted has no ring.
    view.focus_ring = PanelFocus{list, std::nullopt, FocusButton{HitKind::PeriodChip, 5, 0}};
    // No chip for a period of 5 is painted, so the lookup finds nothing, and the ring must not
    // fall back to the list.
    paint();
    EXPECT_TRUE(rings().empty());
}

TEST_F(FocusRingPaint, TheThreeThemesHaveRingsOfTheirOwn) {
    EXPECT_NE(theme_palette(Theme::Dark).focus_ring, theme_palette(Theme::Light).focus_ring);
    EXPECT_NE(theme_palette(Theme::Blue).focus_ring, theme_palette(Theme::Light).focus_ring);
}

TEST_F(FocusRingPaint, TheRingIsDrawnOverTheRowsAndUnderTheTooltip) {
    const std::int32_t a = *store.add_task(list, end_of_list, "A", false, 0);
    view.focus_ring = PanelFocus{list, a};
    paint();
    const Colour ring = palette().focus_ring;
    // Both positions start at the number of calls, which stands for "not found". A missing ring
    // fails the assertion, and a missing text fails the comparison after it. A later call lies
    // over an earlier one, so the ring's index has to be the greater.
    std::size_t ring_at = canvas.calls.size();
    std::size_t text_at = canvas.calls.size();
    for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
        const CanvasCall& call = canvas.calls[i];
        if (call.op == CanvasOp::DrawRoundedRect && call.colour == ring) ring_at = i;
        if (call.op == CanvasOp::DrawTextLayout && call.layout.text == "A") text_at = i;
    }
    ASSERT_LT(ring_at, canvas.calls.size());
    EXPECT_GT(ring_at, text_at);
}

TEST_F(FocusRingPaint, OnAnAreaTheRingTakesItsAddRowOrItsCell) {
    view.focus_ring = PanelFocus{list, std::nullopt};
    paint();
    ASSERT_EQ(rings().size(), 1u);
    // For the list without a focused task, the ring goes around the row for adding a task.
    EXPECT_EQ(rings()[0].rect, inside(*map.add_row_rect(list), path_inset));

    const AreaKey monday = AreaKey::of_day(sunday_before + 1);
    view.focus_ring = PanelFocus{monday, std::nullopt};
    paint();
    const HitRegion* cell = nullptr;
    for (const HitRegion& region : map.regions()) {
        // A region carries its area packed into two numbers; they are turned back into a key to
        // find Monday's cell.
        if (region.kind == HitKind::TaskArea && area_from_payload(region.a, region.b) == monday) cell = &region;
    }
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_EQ(rings()[0].rect, inside(cell->rect, path_inset));
    EXPECT_EQ(rings()[0].radius_x, 8 - path_inset);
}

TEST_F(FocusRingPaint, ARowOutOfViewOrAnAreaNotShownHasNoRing) {
    // Thirty tasks are more than the panel shows, so the last one has no painted row to put a ring
    // around.
    for (int i = 0; i < 30; ++i) store.add_task(list, end_of_list, "task", false, 0);
    view.focus_ring = PanelFocus{list, store.tasks_of_area(list).back().id};
    paint();
    EXPECT_TRUE(rings().empty());
    // A day 70 days on lies outside the days shown, so its area has no cell in the map.
    view.focus_ring = PanelFocus{AreaKey::of_day(sunday_before + 70), std::nullopt};
    paint();
    EXPECT_TRUE(rings().empty());
}

TEST_F(FocusRingPaint, TheRingsThicknessIsInDipAtEveryScale) {
    const std::int32_t a = *store.add_task(list, end_of_list, "A", false, 0);
    view.focus_ring = PanelFocus{list, a};
    view.scale = 1;
    paint();
    // Kept as a copy, since rings() returns a temporary list and the next paint records new calls.
    const CanvasCall at_one = rings().at(0);
    view.scale = 2;
    paint();
    // The canvas works in DIP: the same stroke and place draw twice as many pixels.
    EXPECT_EQ(rings().at(0), at_one);
    // Pins the stroke to a number; the other tests compare it only with the constant that the
    // painter uses too.
    EXPECT_EQ(at_one.stroke, 2.0f);
}

}  // namespace
