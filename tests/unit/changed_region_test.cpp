/*
 * Checks which part of a panel has to be drawn again when one painting follows another. Paintings
 * are recorded as draw calls, either from plain filled rectangles or by running paint_panel into a
 * PaintRecorder, and changed_region compares two such records for a panel size. It answers with
 * pixel rectangles and the grid tiles they touch, or with whole set when the entire panel is to be
 * drawn. It is not told what changed in the store, the view or the settings: the two records are
 * all it has to go by.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "paint_fixture.h"
#include "recording_canvas.h"
#include "render/changed_region.h"
#include "render/paint_record.h"
#include "render/panel_paint.h"

namespace {

// Shared edges count as inside, so a rectangle holds itself.
bool holds(const RectI& outer, const RectI& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether the rectangles together cover every pixel of one.
bool covered(const std::vector<RectI>& rects, const RectI& r) {
    // Goes pixel by pixel because several rectangles may cover the area between them with no
    // single one holding it. Right and bottom edges lie outside, so an empty rectangle counts as
    // covered.
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        for (std::int32_t x = r.left; x < r.right; ++x) {
            bool in = false;
            for (const RectI& rect : rects) in = in || rect.contains({x, y});
            if (!in) return false;
        }
    }
    return true;
}

// What every region must be: rectangles inside the panel, none overlapping,
// and the tiles of the panel's grid that they touch, each once.
void expect_well_formed(const ChangedRegion& region, SizeI panel) {
    const std::vector<RectI> grid = panel_tiles(panel);
    for (std::size_t i = 0; i < region.rects.size(); ++i) {
        const RectI& rect = region.rects[i];
        EXPECT_FALSE(rect.empty());
        EXPECT_TRUE(holds({0, 0, panel.width, panel.height}, rect));
        // Starting at i + 1 takes each pair once and keeps a rectangle from being compared with
        // itself, which would overlap.
        for (std::size_t j = i + 1; j < region.rects.size(); ++j) {
            EXPECT_TRUE(rect.intersect(region.rects[j]).empty());
        }
        // Every pixel of it is in a tile drawn again.
        EXPECT_TRUE(covered(region.tiles, rect));
    }
    for (std::size_t i = 0; i < region.tiles.size(); ++i) {
        // The match is exact, so a tile at the right or bottom edge must already be cut to the
        // panel's size.
        EXPECT_NE(std::find(grid.begin(), grid.end(), region.tiles[i]), grid.end());
        for (std::size_t j = i + 1; j < region.tiles.size(); ++j) EXPECT_NE(region.tiles[i], region.tiles[j]);
    }
}

// --- the tiles ---

TEST(PanelTiles, AFixedGridEndingAtThePanelsEdges) {
    struct Case {
        SizeI panel;
        std::size_t count;
        RectI last;
    };
    // Tiles are 512 by 256 and the last ones are cut off: 1600 by 900 needs 4 columns and 4 rows,
    // with 64 by 132 left for the last tile. One pixel more than 512 starts a second column, and a
    // panel without width has no tiles.
    const Case cases[] = {
        {{512, 256}, 1, {0, 0, 512, 256}},
        {{1600, 900}, 16, {1536, 768, 1600, 900}},
        {{513, 10}, 2, {512, 0, 513, 10}},
        {{0, 100}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panel.width << "x" << c.panel.height);
        const std::vector<RectI> tiles = panel_tiles(c.panel);
        ASSERT_EQ(tiles.size(), c.count);
        // back() must not be called on an empty vector.
        if (c.count == 0) continue;
        EXPECT_EQ(tiles.back(), c.last);
        // A gap in the grid would make the sum too small, an overlap too large. The factors are
        // widened first, so the products are 64 bits too.
        std::int64_t area = 0;
        for (const RectI& tile : tiles) {
            area += std::int64_t{tile.width()} * tile.height();
            EXPECT_EQ(tile.left % tile_width, 0);
            EXPECT_EQ(tile.top % tile_height, 0);
        }
        EXPECT_EQ(area, std::int64_t{c.panel.width} * c.panel.height);
    }
}

// --- records made of rectangles ---

struct Fill {
    // A fill without a colour is white; most tests change a call by giving the same rectangle
    // another colour.
    RectF rect;
    std::uint32_t rgb = 0xFFFFFF;
};

// The scale goes into the record together with the calls, so two records of equal fills can still
// differ by it.
PaintRecord record_of(const std::vector<Fill>& fills, float scale = 1) {
    RecordingCanvas measuring;
    PaintRecord record;
    PaintRecorder recorder(measuring, record, scale);
    for (const Fill& fill : fills) recorder.fill_rect(fill.rect, {fill.rgb, 1});
    return record;
}

TEST(ChangedRegion, OnlyWhatTheChangedCallsTouch) {
    const SizeI panel{1600, 900};
    // The first fill lies under the others and is the same in each case, so a change on top of it
    // must not bring the whole background in.
    const std::vector<Fill> base = {
        {{0, 0, 800, 500}, 0x202020}, {{10, 10, 100, 30}}, {{10, 40, 100, 60}}, {{600, 400, 700, 450}}};
    struct Case {
        const char* name;
        std::vector<Fill> after;
        std::vector<RectI> rects;  // expected, in any order
    };
    // Each expected rectangle is the fill grown by one pixel on every side: 10, 40, 100, 60
    // becomes 9, 39, 101, 61. In the last case the two grown fills run from 9 to 31 and from 30 to
    // 41 down, share a row of pixels and so become one; the moved fill's two places stay 8 pixels
    // apart and remain two.
    const Case cases[] = {
        {"nothing changed", base, {}},
        {"a colour", {base[0], base[1], {{10, 40, 100, 60}, 0xFF0000}, base[3]}, {{9, 39, 101, 61}}},
        {"a call more", {base[0], base[1], base[2], base[3], {{300, 200, 310, 210}}}, {{299, 199, 311, 211}}},
        {"a call less", {base[0], base[1], base[3]}, {{9, 39, 101, 61}}},
        {"two far apart",
         {base[0], {{10, 10, 100, 30}, 1}, base[2], {{600, 400, 700, 450}, 2}},
         {{9, 9, 101, 31}, {599, 399, 701, 451}}},
        {"moved: where it was and where it is",
         {base[0], base[1], {{10, 70, 100, 90}}, base[3]},
         {{9, 39, 101, 61}, {9, 69, 101, 91}}},
        {"overlapping changes become one",
         {base[0], {{10, 10, 100, 30}, 1}, {{10, 31, 100, 40}}, base[2], base[3]},
         {{9, 9, 101, 41}}},
    };
    const PaintRecord before = record_of(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChangedRegion region = changed_region(before, record_of(c.after), panel);
        EXPECT_FALSE(region.whole);
        expect_well_formed(region, panel);
        // The order of the rectangles is not part of what is promised here, so both lists are
        // sorted by left, then top, before they are compared.
        std::vector<RectI> got = region.rects;
        std::vector<RectI> want = c.rects;
        const auto order = [](const RectI& a, const RectI& b) {
            return a.left != b.left ? a.left < b.left : a.top < b.top;
        };
        std::sort(got.begin(), got.end(), order);
        std::sort(want.begin(), want.end(), order);
        EXPECT_EQ(got, want);
    }
}

TEST(ChangedRegion, CallsThatChangeTheirOrderCountAsChanged) {
    const SizeI panel{800, 500};
    // Two overlapping squares: which lies on top decides the shared pixels.
    const Fill red{{10, 10, 50, 50}, 0xFF0000};
    const Fill blue{{30, 30, 70, 70}, 0x0000FF};
    const Fill far{{500, 300, 520, 320}};
    // Both records hold the same three calls; only red and blue trade places.
    const ChangedRegion region = changed_region(record_of({red, blue, far}), record_of({blue, red, far}), panel);
    ASSERT_FALSE(region.whole);
    ASSERT_FALSE(region.rects.empty());
    // The shared square turns from blue to red and must be in the region. Which of the two fills
    // is reported around it is left open.
    EXPECT_TRUE(covered(region.rects, {30, 30, 50, 50}));
    for (const RectI& rect : region.rects) EXPECT_TRUE(rect.intersect({500, 300, 520, 320}).empty());
}

TEST(ChangedRegion, WholeWhenTellingApartCostsMoreThanItSaves) {
    const SizeI panel{800, 500};
    std::vector<Fill> many_before, many_after;
    // Forty squares to a row, 20 apart, make 15 rows that end at 785 across and 285 down, inside
    // the panel. Only the colour differs, so all 600 calls count as changed.
    for (int i = 0; i < 600; ++i) {
        const float x = static_cast<float>(i % 40) * 20, y = static_cast<float>(i / 40) * 20;
        many_before.push_back({{x, y, x + 5, y + 5}, 1});
        many_after.push_back({{x, y, x + 5, y + 5}, 2});
    }
    // Small changes, one in each of ten of the sixteen tiles.
    std::vector<Fill> one_in_each_tile;
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i % 4) * 512 + 100, y = static_cast<float>(i / 4) * 256 + 100;
        one_in_each_tile.push_back({{x, y, x + 5, y + 5}});
    }
    struct Case {
        const char* name;
        PaintRecord before, after;
        SizeI panel;
    };
    // The large fill takes 700 by 400 of the 800 by 500 panel, 70 pixels in 100. With another
    // scale the fills are equal and only the recorded scale differs. A panel without size is
    // answered with whole as well.
    const Case cases[] = {
        {"most of the panel", record_of({{{0, 0, 10, 10}}}), record_of({{{0, 0, 700, 400}}}), panel},
        {"most of the tiles", record_of({}), record_of(one_in_each_tile), {1600, 900}},
        {"hundreds of calls", record_of(many_before), record_of(many_after), panel},
        {"another scale", record_of({{{0, 0, 10, 10}}}, 1), record_of({{{0, 0, 10, 10}}}, 1.5f), panel},
        {"no panel", record_of({{{0, 0, 10, 10}}}), record_of({{{0, 0, 10, 12}}}), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(changed_region(c.before, c.after, c.panel).whole);
    }
}

TEST(ChangedRegion, ManySmallChangesEachKeepARectangleOfTheirOwn) {
    const SizeI panel{800, 500};
    std::vector<Fill> before, after;
    // Three by three squares of 10, 60 apart. Grown by a pixel they still lie well clear of each
    // other, so none may be joined with its neighbour.
    for (int i = 0; i < 9; ++i) {
        const float x = 20 + static_cast<float>(i % 3) * 60, y = 20 + static_cast<float>(i / 3) * 60;
        before.push_back({{x, y, x + 10, y + 10}, 1});
        after.push_back({{x, y, x + 10, y + 10}, 2});
    }
    const ChangedRegion region = changed_region(record_of(before), record_of(after), panel);
    ASSERT_FALSE(region.whole);
    expect_well_formed(region, panel);
    ASSERT_EQ(region.rects.size(), after.size());
    for (const Fill& fill : after) {
        // touched_pixels is what turns a fill into the pixels it can reach, so the square from 20
        // to 30 is looked for as 19 to 31.
        EXPECT_NE(std::find(region.rects.begin(), region.rects.end(), touched_pixels(fill.rect, 1)),
                  region.rects.end());
    }
    // All in the first tile.
    EXPECT_EQ(region.tiles, (std::vector<RectI>{{0, 0, 512, 256}}));
}

TEST(ChangedRegion, OnlyTheTilesTheChangesTouch) {
    const SizeI panel{1600, 900};
    // One change inside the first tile, one across the corner of four.
    const ChangedRegion region = changed_region(record_of({{{10, 10, 20, 20}, 1}, {{1000, 250, 1040, 260}, 1}}),
                                                record_of({{{10, 10, 20, 20}, 2}, {{1000, 250, 1040, 260}, 2}}), panel);
    ASSERT_FALSE(region.whole);
    expect_well_formed(region, panel);
    // The second change runs from 1000 to 1040 across the tile edge at 1024 and from 250 to 260
    // across the one at 256, so it touches four tiles. With the first tile that is five of
    // sixteen, listed row by row; the comparison checks this order too.
    const std::vector<RectI> tiles = {
        {0, 0, 512, 256}, {512, 0, 1024, 256}, {1024, 0, 1536, 256}, {512, 256, 1024, 512}, {1024, 256, 1536, 512}};
    EXPECT_EQ(region.tiles, tiles);
}

// --- a painted panel ---

class PanelChanges : public PaintFixture {
protected:
    void SetUp() override {
        // A panel of several tiles, with the list beside the calendar.
        view.width = 1600;
        view.height = 900;
        for (const char* text : {"Buy milk", "Call the plumber about the kitchen tap", "Water plants", "Post"}) {
            store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
        }
        // The day's rows are painted as slots as well, so a search for a list row has to tell the
        // areas apart.
        for (int i = 0; i < 3; ++i) store.add_task(AreaKey::of_day(friday), end_of_list, "Day task", false, 0);
        // Read back in the list's order, so that ids[n] is the task of row n; the cases name their
        // rows by this index.
        for (const Task& task : store.tasks_of_area(AreaKey::undated())) ids.push_back(task.id);
        // The last row shows its copy button.
        store.set_task_prompt(ids[3], "Say hello");
    }

    PaintRecord record(PanelHitMap& out) {
        RecordingCanvas measuring;
        PaintRecord recorded;
        // The scale must be the same as the 1 given to touched_pixels in row_pixels, or rows and
        // regions would be measured in different units.
        PaintRecorder recorder(measuring, recorded, 1);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_EQ(paint_panel(recorder, settings, store, view, out), draw_ok);
        return recorded;
    }

    RectI row_pixels(const PanelHitMap& painted, std::int32_t id) const {
        // slot.row is an index into the list as the store holds it now, so a hit map painted
        // earlier fits only while the tasks keep their order.
        const TaskList& tasks = store.tasks_of_area(AreaKey::undated());
        for (const RowSlot& slot : painted.row_slots()) {
            // The area is asked first, since a day's slot counts rows in its own list and would
            // pick the wrong task from this one.
            if (slot.area.is_undated() && tasks[slot.row].id == id) return touched_pixels(slot.rect, 1);
        }
        // Marks the test as failed but does not leave the function, so an empty rectangle is
        // returned.
        ADD_FAILURE() << "no row for " << id;
        return {};
    }

    SizeI panel() const { return {static_cast<std::int32_t>(view.width), static_cast<std::int32_t>(view.height)}; }

    std::vector<std::int32_t> ids;
};

TEST_F(PanelChanges, AHoverATickAndTheFocusRingChangeTheirRowsAlone) {
    struct Case {
        const char* name;
        // A plain function pointer is enough: the lambdas capture nothing and get the fixture's
        // view, store and ids as arguments.
        void (*change)(PanelView&, TaskStore&, const std::vector<std::int32_t>&);
        std::vector<std::size_t> rows;  // the rows (of ids) the change is in
    };
    const Case cases[] = {
        {"hover comes onto a row",
         [](PanelView& v, TaskStore&, const std::vector<std::int32_t>& task) {
             v.hovered_task = task[1];
             v.hovered_area = AreaKey::undated();
         },
         {1}},
        {"a tick",
         [](PanelView&, TaskStore& s, const std::vector<std::int32_t>& task) { s.toggle_done(task[2]); },
         {2}},
        {"the focus ring",
         [](PanelView& v, TaskStore&, const std::vector<std::int32_t>& task) {
             v.focus_ring = PanelFocus{AreaKey::undated(), task[0]};
         },
         {0}},
        {"the copied mark",
         [](PanelView& v, TaskStore&, const std::vector<std::int32_t>& task) { v.copied_task = task[3]; },
         {3}},
    };
    PanelHitMap before_map;
    // One record serves all cases, because each puts the view and the store back at its end.
    const PaintRecord before = record(before_map);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelView plain_view = view;
        const TaskStore plain_store = store;
        c.change(view, store, ids);
        PanelHitMap after_map;
        const PaintRecord after = record(after_map);
        const ChangedRegion region = changed_region(before, after, panel());
        ASSERT_FALSE(region.whole);
        expect_well_formed(region, panel());
        ASSERT_FALSE(region.rects.empty());
        // Starts with the first changed row and grows over the others, so a change in several rows
        // may also reach the space between them.
        RectI rows_box = row_pixels(before_map, ids[c.rows.front()]);
        for (std::size_t row : c.rows) {
            const RectI box = row_pixels(before_map, ids[row]);
            rows_box = {std::min(rows_box.left, box.left), std::min(rows_box.top, box.top),
                        std::max(rows_box.right, box.right), std::max(rows_box.bottom, box.bottom)};
        }
        for (const RectI& rect : region.rects) {
            EXPECT_TRUE(holds(rows_box, rect))
                << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << " not in "
                << rows_box.left << "," << rows_box.top << "," << rows_box.right << "," << rows_box.bottom;
        }
        // The rows two away are left alone.
        for (std::size_t row = 0; row < ids.size(); ++row) {
            // Direct neighbours of a changed row are passed over. The test adds 1 to row because
            // changed - 1 would wrap round at row 0. With row 0 changed, rows 0 and 1 are near,
            // and rows 2 and 3 must stay clear.
            const bool near = std::any_of(c.rows.begin(), c.rows.end(), [&](std::size_t changed) {
                return row + 1 >= changed && row <= changed + 1;
            });
            if (near) continue;
            for (const RectI& rect : region.rects) {
                EXPECT_TRUE(rect.intersect(row_pixels(after_map, ids[row])).empty()) << "row " << row;
            }
        }
        view = plain_view;
        store = plain_store;
    }
}

TEST_F(PanelChanges, ATooltipAndTheUndoChipChangeTheHeaderAndWhatTheTooltipCovers) {
    PanelHitMap before_map;
    const PaintRecord before = record(before_map);
    // Points into before_map, which stays as it is: the later paintings fill maps of their own.
    const HitRegion* settings_button = nullptr;
    for (const HitRegion& region : before_map.regions()) {
        if (region.kind == HitKind::SettingsButton) settings_button = &region;
    }
    ASSERT_NE(settings_button, nullptr);
    view.hovered_button = *settings_button;
    PanelHitMap tooltip_map;
    const ChangedRegion tooltip = changed_region(before, record(tooltip_map), panel());
    ASSERT_FALSE(tooltip.whole);
    ASSERT_FALSE(tooltip.rects.empty());
    // Under the button, in the top of the panel.
    for (const RectI& rect : tooltip.rects) {
        // Nothing above the button's bottom edge may be in the region, so hovering must leave the
        // button's own pixels alone. The cast drops a fraction, which lets a rectangle begin in
        // the pixel row the edge runs through.
        EXPECT_GE(rect.top, static_cast<std::int32_t>(settings_button->rect.bottom));
        EXPECT_LT(rect.bottom, 100);
    }

    // Both changes are compared with the same first record, so the tooltip has to go or it would
    // show up in the chip's region.
    view.hovered_button.reset();
    view.undo_chip = true;
    PanelHitMap chip_map;
    const ChangedRegion chip = changed_region(before, record(chip_map), panel());
    ASSERT_FALSE(chip.whole);
    ASSERT_FALSE(chip.rects.empty());
    for (const RectI& rect : chip.rects) EXPECT_LT(rect.bottom, 60);  // the header alone
}

TEST_F(PanelChanges, AnotherThemeIsTheWholePanel) {
    PanelHitMap before_map;
    const PaintRecord before = record(before_map);
    settings.theme = Theme::Light;
    PanelHitMap after_map;
    // The settings are not passed to changed_region, so it must arrive at the whole panel from the
    // recorded calls alone.
    EXPECT_TRUE(changed_region(before, record(after_map), panel()).whole);
}

}  // namespace
