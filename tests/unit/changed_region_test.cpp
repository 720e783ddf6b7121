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

bool holds(const RectI& outer, const RectI& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether the rectangles together cover every pixel of one.
bool covered(const std::vector<RectI>& rects, const RectI& r) {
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
// left and top edges on the grid, each held by its part, parts of sides of
// powers of two inside the image.
void expect_well_formed(const ChangedRegion& region, SizeI panel, SizeI image, int step) {
    ASSERT_EQ(region.rects.size(), region.parts.size());
    EXPECT_LE(region.rects.size(), most_changed_rects);
    for (std::size_t i = 0; i < region.rects.size(); ++i) {
        const RectI& rect = region.rects[i];
        const RectI& part = region.parts[i];
        EXPECT_FALSE(rect.empty());
        EXPECT_TRUE(holds({0, 0, panel.width, panel.height}, rect));
        EXPECT_EQ(rect.left % step, 0);
        EXPECT_EQ(rect.top % step, 0);
        EXPECT_TRUE(holds(part, rect));
        EXPECT_TRUE(holds({0, 0, image.width, image.height}, part));
        EXPECT_EQ(part.left % step, 0);
        EXPECT_EQ(part.top % step, 0);
        EXPECT_EQ(power_of_two_at_least(part.width()), part.width());
        EXPECT_EQ(power_of_two_at_least(part.height()), part.height());
        for (std::size_t j = i + 1; j < region.rects.size(); ++j) {
            EXPECT_TRUE(rect.intersect(region.rects[j]).empty());
        }
    }
}

// --- the grid, the sides and the parts ---

TEST(PixelGridStep, TheFewestPixelsThatAreWholeDip) {
    struct Case {
        float scale;
        std::optional<int> step;
    };
    const Case cases[] = {
        {1.0f, 1},
        {1.25f, 5},
        {1.5f, 3},
        {1.75f, 7},
        {2.0f, 2},
        {2.5f, 5},
        {3.0f, 3},
        {0.0f, std::nullopt},
        {-1.0f, std::nullopt},
        {std::nanf(""), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(pixel_grid_step(c.scale), c.step);
    }
    // Whatever the scale, a step it gives is whole DIP that come back to the same pixels.
    for (std::uint32_t dpi = 96; dpi <= 480; ++dpi) {
        const float scale = scale_from_dpi(dpi);
        if (const std::optional<int> step = pixel_grid_step(scale)) {
            const float dip = static_cast<float>(*step) / scale;
            EXPECT_EQ(dip, std::round(dip)) << dpi;
            EXPECT_EQ(dip * scale, static_cast<float>(*step)) << dpi;
        }
    }
}

TEST(ImageSides, PowersOfTwoAtLeastThePanels) {
    struct Case {
        std::int32_t length, side;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {900, 1024}, {1024, 1024}, {1025, 2048}, {1600, 2048}};
    for (const Case& c : cases) EXPECT_EQ(power_of_two_at_least(c.length), c.side) << c.length;
    EXPECT_EQ(image_sides_for({1600, 900}), (SizeI{2048, 1024}));
}

TEST(PartHolding, SidesOfPowersOfTwoOnTheGridInsideTheImage) {
    struct Case {
        const char* name;
        RectI rect;
        SizeI image;
        int step;
        std::optional<RectI> part;
    };
    const Case cases[] = {
        {"from the rectangle's corner", {17, 41, 237, 109}, {2048, 1024}, 1, RectI{17, 41, 273, 169}},
        {"pushed back from the image's right end", {1800, 10, 2000, 20}, {2048, 1024}, 1, RectI{1792, 10, 2048, 26}},
        {"on a grid of three", {17, 41, 237, 109}, {2048, 1024}, 3, RectI{15, 39, 271, 167}},
        {"a larger side where the grid pushes the start back", {5, 5, 9, 9}, {64, 64}, 3, RectI{3, 3, 11, 11}},
        {"the whole image", {0, 0, 1600, 900}, {2048, 1024}, 1, RectI{0, 0, 2048, 1024}},
        {"no room", {0, 0, 70, 10}, {64, 64}, 1, std::nullopt},
        {"empty", {10, 10, 10, 20}, {64, 64}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(part_holding(c.rect, c.image, c.step), c.part);
    }
}

// --- records made of rectangles ---

struct Fill {
    RectF rect;
    std::uint32_t rgb = 0xFFFFFF;
};

PaintRecord record_of(const std::vector<Fill>& fills, float scale = 1) {
    RecordingCanvas measuring;
    PaintRecord record;
    PaintRecorder recorder(measuring, record, scale);
    for (const Fill& fill : fills) recorder.fill_rect(fill.rect, {fill.rgb, 1});
    return record;
}

TEST(ChangedRegion, OnlyWhatTheChangedCallsTouch) {
    const SizeI panel{800, 500};
    const SizeI image = image_sides_for(panel);
    const std::vector<Fill> base = {
        {{0, 0, 800, 500}, 0x202020}, {{10, 10, 100, 30}}, {{10, 40, 100, 60}}, {{600, 400, 700, 450}}};
    struct Case {
        const char* name;
        std::vector<Fill> after;
        std::vector<RectI> rects;  // expected, in any order
    };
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
        const ChangedRegion region = changed_region(before, record_of(c.after), panel, image);
        EXPECT_FALSE(region.whole);
        expect_well_formed(region, panel, image, 1);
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
    const ChangedRegion region =
        changed_region(record_of({red, blue, far}), record_of({blue, red, far}), panel, image_sides_for(panel));
    ASSERT_FALSE(region.whole);
    ASSERT_FALSE(region.rects.empty());
    EXPECT_TRUE(covered(region.rects, {30, 30, 50, 50}));
    for (const RectI& rect : region.rects) EXPECT_TRUE(rect.intersect({500, 300, 520, 320}).empty());
}

TEST(ChangedRegion, WholeWhenTellingApartCostsMoreThanItSaves) {
    const SizeI panel{800, 500};
    const SizeI image = image_sides_for(panel);
    std::vector<Fill> many_before, many_after;
    for (int i = 0; i < 600; ++i) {
        const float x = static_cast<float>(i % 40) * 20, y = static_cast<float>(i / 40) * 20;
        many_before.push_back({{x, y, x + 5, y + 5}, 1});
        many_after.push_back({{x, y, x + 5, y + 5}, 2});
    }
    struct Case {
        const char* name;
        PaintRecord before, after;
        SizeI panel, image;
    };
    const Case cases[] = {
        {"most of the panel", record_of({{{0, 0, 10, 10}}}), record_of({{{0, 0, 700, 400}}}), panel, image},
        {"hundreds of calls", record_of(many_before), record_of(many_after), panel, image},
        {"another scale", record_of({{{0, 0, 10, 10}}}, 1), record_of({{{0, 0, 10, 10}}}, 1.5f), panel, image},
        {"a scale off every grid", record_of({{{0, 0, 10, 10}}}, scale_from_dpi(97)),
         record_of({{{0, 0, 10, 10}}}, scale_from_dpi(97)), panel, image},
        {"an image smaller than the panel",
         record_of({{{0, 0, 10, 10}}}),
         record_of({{{0, 0, 10, 12}}}),
         panel,
         {512, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(changed_region(c.before, c.after, c.panel, c.image).whole);
    }
}

TEST(ChangedRegion, ManySmallChangesJoinIntoAFewRectanglesThatHoldThemAll) {
    const SizeI panel{800, 500};
    std::vector<Fill> before, after;
    for (int i = 0; i < 9; ++i) {
        const float x = 20 + static_cast<float>(i % 3) * 60, y = 20 + static_cast<float>(i / 3) * 60;
        before.push_back({{x, y, x + 10, y + 10}, 1});
        after.push_back({{x, y, x + 10, y + 10}, 2});
    }
    const ChangedRegion region = changed_region(record_of(before), record_of(after), panel, image_sides_for(panel));
    ASSERT_FALSE(region.whole);
    expect_well_formed(region, panel, image_sides_for(panel), 1);
    for (const Fill& fill : after) EXPECT_TRUE(covered(region.rects, touched_pixels(fill.rect, 1)));
}

TEST(ChangedRegion, OnTheGridOfTheScale) {
    const SizeI panel{1200, 750};
    const SizeI image = image_sides_for(panel);
    const ChangedRegion region = changed_region(record_of({{{10, 10, 20, 20}, 1}}, 1.5f),
                                                record_of({{{10, 10, 20, 20}, 2}}, 1.5f), panel, image);
    ASSERT_FALSE(region.whole);
    expect_well_formed(region, panel, image, 3);
    ASSERT_EQ(region.rects.size(), 1u);
    EXPECT_TRUE(holds(region.rects[0], {14, 14, 31, 31}));
}

// --- a painted panel ---

class PanelChanges : public PaintFixture {
protected:
    void SetUp() override {
        for (const char* text : {"Buy milk", "Call the plumber about the kitchen tap", "Water plants", "Post"}) {
            store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
        }
        for (int i = 0; i < 3; ++i) store.add_task(AreaKey::of_day(friday), end_of_list, "Day task", false, 0);
        for (const Task& task : store.tasks_of_area(AreaKey::undated())) ids.push_back(task.id);
        // The last row shows its copy button.
        store.set_task_prompt(ids[3], "Say hello");
    }

    PaintRecord record(PanelHitMap& out) {
        RecordingCanvas measuring;
        PaintRecord recorded;
        PaintRecorder recorder(measuring, recorded, 1);
        EXPECT_EQ(paint_panel(recorder, settings, store, view, out), draw_ok);
        return recorded;
    }

    RectI row_pixels(const PanelHitMap& painted, std::int32_t id) const {
        const TaskList& tasks = store.tasks_of_area(AreaKey::undated());
        for (const RowSlot& slot : painted.row_slots()) {
            if (slot.area.is_undated() && tasks[slot.row].id == id) return touched_pixels(slot.rect, 1);
        }
        ADD_FAILURE() << "no row for " << id;
        return {};
    }

    SizeI panel() const { return {static_cast<std::int32_t>(view.width), static_cast<std::int32_t>(view.height)}; }

    std::vector<std::int32_t> ids;
};

TEST_F(PanelChanges, AHoverATickAndTheFocusRingChangeTheirRowsAlone) {
    struct Case {
        const char* name;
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
    const PaintRecord before = record(before_map);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelView plain_view = view;
        const TaskStore plain_store = store;
        c.change(view, store, ids);
        PanelHitMap after_map;
        const PaintRecord after = record(after_map);
        const ChangedRegion region = changed_region(before, after, panel(), image_sides_for(panel()));
        ASSERT_FALSE(region.whole);
        expect_well_formed(region, panel(), image_sides_for(panel()), 1);
        ASSERT_FALSE(region.rects.empty());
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
    const HitRegion* settings_button = nullptr;
    for (const HitRegion& region : before_map.regions()) {
        if (region.kind == HitKind::SettingsButton) settings_button = &region;
    }
    ASSERT_NE(settings_button, nullptr);
    view.hovered_button = *settings_button;
    PanelHitMap tooltip_map;
    const ChangedRegion tooltip = changed_region(before, record(tooltip_map), panel(), image_sides_for(panel()));
    ASSERT_FALSE(tooltip.whole);
    ASSERT_FALSE(tooltip.rects.empty());
    // Under the button, in the top of the panel.
    for (const RectI& rect : tooltip.rects) {
        EXPECT_GE(rect.top, static_cast<std::int32_t>(settings_button->rect.bottom));
        EXPECT_LT(rect.bottom, 100);
    }

    view.hovered_button.reset();
    view.undo_chip = true;
    PanelHitMap chip_map;
    const ChangedRegion chip = changed_region(before, record(chip_map), panel(), image_sides_for(panel()));
    ASSERT_FALSE(chip.whole);
    ASSERT_FALSE(chip.rects.empty());
    for (const RectI& rect : chip.rects) EXPECT_LT(rect.bottom, 60);  // the header alone
}

TEST_F(PanelChanges, AnotherThemeIsTheWholePanel) {
    PanelHitMap before_map;
    const PaintRecord before = record(before_map);
    settings.theme = Theme::Light;
    PanelHitMap after_map;
    EXPECT_TRUE(changed_region(before, record(after_map), panel(), image_sides_for(panel())).whole);
}

}  // namespace
