/*
 * Records a paint as a list of calls, each with the pixels it can touch, and draws that list
 * again, whole or in part. PaintRecorder stands in as the canvas of a paint: it measures text on
 * another canvas and fills a PaintRecord, which draw_record later plays onto a canvas of the
 * caller's choice. Drawing a part skips the calls whose pixels miss it, so bounds that are too
 * small would leave holes in the picture. The first tests therefore pin the bounds down by
 * numbers, and the later ones compare a replay with a direct paint.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "paint_fixture.h"
#include "recording_canvas.h"
#include "render/draw_failure.h"
#include "render/paint_record.h"
#include "render/panel_paint.h"

namespace {

// --- the pixels a call can touch ---

struct TouchedCase {
    const char* name;
    RectF dip;
    float scale;
    RectI pixels;
};

// The edges are put in order, scaled, rounded outwards and then widened by one pixel. Between
// pixels, 10.5 goes down to 10 and then 9, while 30.5 goes up to 31 and then 32. At one and a
// half, 10 becomes 15 and then 14, and 30 becomes 45 and then 46. Even a point gets two pixels
// each way.
TEST(TouchedPixels, WholePixelsAroundTheShapeWithOneMoreForAntialiasing) {
    const TouchedCase cases[] = {
        {"on whole pixels", {10, 20, 30, 40}, 1, {9, 19, 31, 41}},
        {"between pixels", {10.5f, 20.25f, 30.5f, 40.75f}, 1, {9, 19, 32, 42}},
        {"at one and a half", {10, 20, 30, 40}, 1.5f, {14, 29, 46, 61}},
        {"edges swapped", {30, 40, 10, 20}, 1, {9, 19, 31, 41}},
        {"a point", {5, 5, 5, 5}, 2, {9, 9, 11, 11}},
    };
    for (const TouchedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(touched_pixels(c.dip, c.scale), c.pixels);
    }
}

// Records one call on a fresh recorder and gives its pixels.
template <class Draw>
RectI pixels_of(Draw&& draw, float scale = 1) {
    // The lambda must make exactly one drawing call; creating a layout or changing its height does
    // not count as one. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value, so an empty record has to be handled before front() is reached.
    RecordingCanvas measuring;
    PaintRecord record;
    PaintRecorder recorder(measuring, record, scale);
    draw(recorder);
    EXPECT_EQ(record.calls.size(), 1u);
    return record.calls.empty() ? RectI{} : record.calls.front().pixels;
}

TEST(PaintRecorder, EachCallReachesAsFarAsItsShapeCanDraw) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and each
        // builds its own recorder.
        RectI (*pixels)();
        RectI expected;
    };
    const Case cases[] = {
        {"filled rectangle",
         [] { return pixels_of([](Canvas& c) {
                  c.fill_rect({10, 10, 20, 20}, {0xFFFFFF, 1});
              }); },
         {9, 9, 21, 21}},
        {"stroke half outside the outline",
         [] { return pixels_of([](Canvas& c) {
                  // The stroke is 4 wide and lies half outside the outline: 10 - 2 = 8 and 20 + 2
                  // = 22, then one pixel more gives 7 and 23.
                  c.draw_rounded_rect({10, 10, 20, 20}, 3, 3, 4, {0xFFFFFF, 1});
              }); },
         {7, 7, 23, 23}},
        {"filled ellipse",
         [] { return pixels_of([](Canvas& c) {
                  // Centre 50 with radii 4 and 2 spans 46 to 54 across and 48 to 52 down, before
                  // the extra pixel.
                  c.fill_ellipse({50, 50}, 4, 2, {0xFFFFFF, 1});
              }); },
         {45, 47, 55, 53}},
        {"stroked ellipse",
         [] { return pixels_of([](Canvas& c) {
                  c.draw_ellipse({50, 50}, 4, 4, 2, {0xFFFFFF, 1});
              }); },
         {44, 44, 56, 56}},
        {"text clipped to its box",
         [] {
             return pixels_of([](Canvas& c) {
                 (void)c.draw_text("Tasks", TextFormatId::Semibold, {100, 10, 160, 30}, {0xFFFFFF, 1}, false);
             });
         },
         {99, 9, 161, 31}},
        {"text in an empty box: one DIP wide",
         [] {
             // A box without width would give no pixels to repaint, so it counts as 100 to 101,
             // and the extra pixel makes that 99 to 102.
             return pixels_of([](Canvas& c) {
                 (void)c.draw_text("x", TextFormatId::Small, {100, 10, 100, 30}, {0xFFFFFF, 1}, false);
             });
         },
         {99, 9, 102, 31}},
        {"an icon glyph: its stroke round its box",
         [] {
             // The stroke may reach 3 DIP beyond the box: 100 - 3 = 97 and 117 + 3 = 120, then 96
             // and 121 with the extra pixel.
             return pixels_of([](Canvas& c) {
                 (void)c.draw_text("\xEE\x9C\x8D", TextFormatId::IconSmall, {100, 10, 117, 27}, {0xFFFFFF, 1}, true);
             });
         },
         {96, 6, 121, 31}},
        {"an icon glyph stands out of a box smaller than its em",
         [] {
             // The 3 DIP of stroke come on top of the overhang. To the left there is the stroke
             // alone, 100 - 3 = 97; to the right 107 + 6 + 3 = 116; above and below, where the
             // glyph is centred, 10 - 6 = 4 and 17 + 6 = 23.
             return pixels_of([](Canvas& c) {
                 // 13 DIP across 7: 3 on each side when centred, 6 on the right when not.
                 (void)c.draw_text("\xEE\x9C\x8D", TextFormatId::IconRegular, {100, 10, 107, 17}, {0xFFFFFF, 1}, false);
             });
         },
         {96, 3, 117, 24}},
        {"a layout: its lines inside its clip",
         [] {
             return pixels_of([](Canvas& c) {
                 // Two lines of 7-DIP characters 70 wide: 10 per line, 16 high each.
                 auto layout = c.create_text_layout("abcdefghijklmno", TextFormatId::Regular, 70, 1000);
                 // Fifteen characters make a line of 70 DIP and a shorter one, 32 high together:
                 // from (10, 20) to (80, 52), then one pixel more on each side.
                 c.draw_text_layout({10, 20}, *layout, {0xFFFFFF, 1});
             });
         },
         {9, 19, 81, 53}},
        {"a layout cut at its clip's right",
         [] {
             return pixels_of([](Canvas& c) {
                 auto layout = c.create_text_layout("abcdefghijklmno", TextFormatId::Regular, 70, 1000);
                 // The cut is a position on the canvas and not a width from the layout's origin:
                 // the right edge is 50 + 1 = 51, where a width would have given 61.
                 c.draw_text_layout_clipped({10, 20}, *layout, {0xFFFFFF, 1}, 50);
             });
         },
         {9, 19, 51, 53}},
        {"a layout cut at its maximum height",
         [] {
             return pixels_of([](Canvas& c) {
                 auto layout = c.create_text_layout("abcdefghijklmno", TextFormatId::Regular, 70, 1000);
                 (void)layout->set_max_height(17);
                 // The height was changed after the layout was made, so the bounds must use the
                 // value in force when it is drawn: 20 + 17 = 37, then 38, although the second
                 // line would reach 52.
                 c.draw_text_layout({10, 20}, *layout, {0xFFFFFF, 1});
             });
         },
         {9, 19, 81, 38}},
        {"at one and a half",
         [] {
             return pixels_of([](Canvas& c) { c.fill_rect({10, 10, 20, 20}, {0xFFFFFF, 1}); }, 1.5f);
         },
         {14, 14, 31, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pixels(), c.expected);
    }
}

// A layout whose own ink reaches beyond its lines is bounded by its clip.
class InkyLayout final : public TextLayout {
public:
    std::optional<TextMetrics> metrics() const override { return TextMetrics{20, 16, 1}; }
    DrawStatus set_max_height(float) override { return draw_ok; }
    DrawStatus set_no_wrap() override { return draw_ok; }
    DrawStatus set_strikethrough(bool) override { return draw_ok; }
    // Far beyond both the single line of 20 by 16 and the box the test asks for, so the clip alone
    // can set the bounds.
    std::optional<RectF> ink_box() const override { return RectF{-30, -30, 500, 500}; }
    std::optional<std::vector<std::size_t>> line_ends() const override { return std::vector<std::size_t>{5}; }
};

// Draws nothing; it is there to be the measuring canvas, so that the recorder gets an InkyLayout
// for each layout it creates.
class InkyCanvas final : public Canvas {
public:
    void fill_rounded_rect(RectF, float, float, Colour) override {}
    void draw_rounded_rect(RectF, float, float, float, Colour) override {}
    void fill_rect(RectF, Colour) override {}
    void fill_ellipse(PointF, float, float, Colour) override {}
    void draw_ellipse(PointF, float, float, float, Colour) override {}
    DrawStatus draw_text(std::string_view, TextFormatId, RectF, Colour, bool) override { return draw_ok; }
    std::optional<float> measure_text(std::string_view, TextFormatId) override { return 0.0f; }
    std::unique_ptr<TextLayout> create_text_layout(std::string_view, TextFormatId, float, float) override {
        return std::make_unique<InkyLayout>();
    }
    void draw_text_layout(PointF, TextLayout&, Colour) override {}
    void draw_text_layout_clipped(PointF, TextLayout&, Colour, float) override {}
};

TEST(PaintRecorder, ALayoutsInkStaysInsideTheClipOfTheSurface) {
    InkyCanvas measuring;
    PaintRecord record;
    PaintRecorder recorder(measuring, record, 1);
    // The box runs from (10, 20) to (110, 60). With the slack the clip is 6, 16, 114, 60, and the
    // extra pixel makes it 5, 15, 115, 61.
    auto layout = recorder.create_text_layout("x", TextFormatId::Regular, 100, 40);
    recorder.draw_text_layout({10, 20}, *layout, {0xFFFFFF, 1});
    ASSERT_EQ(record.calls.size(), 1u);
    // The clip: 4 DIP of slack left, above and right, none below the box.
    EXPECT_EQ(record.calls[0].pixels, (RectI{5, 15, 115, 61}));
}

// --- a recorded paint drawn again ---

class RecordedPanel : public PaintFixture {
protected:
    void SetUp() override {
        for (const char* text : {"Buy milk", "Call the plumber about the kitchen tap", "Water plants"}) {
            store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
        }
        store.add_task(AreaKey::of_day(friday), end_of_list, "Dentist", true, 0);
        store.add_task(AreaKey::of_day(friday + 1), end_of_list, "Market", false, 0);
        ids = {};
        // Collected in list order once the tasks are in, so that the cases can pick rows by index:
        // 0 is Buy milk, 1 the plumber, 2 Water plants.
        for (const Task& task : store.tasks_of_area(AreaKey::undated())) ids.push_back(task.id);
    }

    // The panel recorded, and the hit map of that paint.
    PaintRecord record(PanelHitMap& recorded_map) {
        // The measuring canvas and the recorder end with this function while the record is drawn
        // later, so the record has to keep whatever its drawing needs.
        RecordingCanvas measuring;
        PaintRecord out;
        PaintRecorder recorder(measuring, out, 1);
        EXPECT_EQ(paint_panel(recorder, settings, store, view, recorded_map), draw_ok);
        return out;
    }

    std::vector<std::int32_t> ids;
};

TEST_F(RecordedPanel, DrawingTheRecordMakesTheCallsOfADirectPaintAndTheSameHitMap) {
    struct Case {
        const char* name;
        void (*set)(PanelView&, const std::vector<std::int32_t>&);
    };
    const Case cases[] = {
        {"nothing hovered", [](PanelView&, const std::vector<std::int32_t>&) {}},
        {"a row hovered",
         [](PanelView& v, const std::vector<std::int32_t>& task) {
             v.hovered_task = task[1];
             v.hovered_area = AreaKey::undated();
         }},
        {"the focus ring",
         [](PanelView& v, const std::vector<std::int32_t>& task) {
             v.focus_ring = PanelFocus{AreaKey::undated(), task[2]};
         }},
        {"a tooltip",
         [](PanelView& v, const std::vector<std::int32_t>&) {
             v.hovered_button = HitRegion{{0, 0, 1, 1}, HitKind::SettingsButton, 0, 0};
         }},
        {"a drag",
         [](PanelView& v, const std::vector<std::int32_t>& task) {
             v.drag = PanelDrag{task[0], true, AreaKey::undated(), 80, {120, 90}};
         }},
        {"the undo chip", [](PanelView& v, const std::vector<std::int32_t>&) { v.undo_chip = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back at the end of the loop, so each case changes the same plain view and no hover
        // or drag carries over into the next.
        const PanelView plain = view;
        c.set(view, ids);
        paint();
        PanelHitMap recorded_map;
        const PaintRecord recorded = record(recorded_map);
        RecordingCanvas replayed;
        ASSERT_EQ(draw_record(recorded, replayed), draw_ok);
        // Both sides start from the same settings, store and view; any difference comes from
        // recording or replaying.
        EXPECT_EQ(replayed.calls, canvas.calls);
        EXPECT_EQ(recorded_map, map);
        EXPECT_EQ(recorded.calls.size(), canvas.calls.size());
        view = plain;
    }
}

TEST_F(RecordedPanel, DrawingOnlyAPartDrawsJustTheCallsThatTouchIt) {
    PanelHitMap recorded_map;
    const PaintRecord recorded = record(recorded_map);
    // The whole panel, two small places inside it, and one place far outside its 800 by 500.
    const RectI parts[] = {{0, 0, 800, 500}, {20, 60, 60, 70}, {700, 400, 710, 410}, {5000, 5000, 5001, 5001}};
    for (const RectI& part : parts) {
        SCOPED_TRACE(testing::Message() << part.left << "," << part.top << "," << part.right << "," << part.bottom);
        std::vector<CanvasCall> expected;
        {
            // The whole drawing, with the calls that miss the part left out.
            RecordingCanvas all;
            ASSERT_EQ(draw_record(recorded, all), draw_ok);
            for (std::size_t i = 0; i < recorded.calls.size(); ++i) {
                // Pairs the entries by index, which holds because a full replay makes one canvas
                // call for each recorded call, in the same order.
                if (!recorded.calls[i].pixels.intersect(part).empty()) expected.push_back(all.calls[i]);
            }
        }
        RecordingCanvas drawn;
        ASSERT_EQ(draw_record(recorded, drawn, part), draw_ok);
        EXPECT_EQ(drawn.calls, expected);
        if (part.left == 0) {
            // Guards the comparison above, whose expected list rests on the same recorded pixels:
            // for the whole panel no call may be left out.
            EXPECT_EQ(drawn.calls.size(), recorded.calls.size());
        }
        if (part.left == 5000) {
            EXPECT_TRUE(drawn.calls.empty());
        }
    }
}

TEST_F(RecordedPanel, AFailingTextStopsTheDrawingAndARecordWithoutLayoutsCannotBeDrawn) {
    PanelHitMap recorded_map;
    PaintRecord recorded = record(recorded_map);
    RecordingCanvas failing;
    // Counted from zero, so the first text drawn fails; draw_record must pass the failure on as a
    // negative status instead of carrying on.
    failing.fail_draw_text_at = 0;
    EXPECT_LT(draw_record(recorded, failing), 0);

    // Lets go of the layout objects but keeps the recorded values. Drawing then reports a failure
    // and does not quietly leave the texts out.
    recorded.forget_layouts();
    RecordingCanvas any;
    EXPECT_EQ(draw_record(recorded, any), draw_layout_failed);
    // The values stay, to compare with.
    EXPECT_FALSE(recorded.calls.empty());
}

TEST(DrawCall, EqualValuesAreTheSameDrawingWithTheSameHashWhateverTheirPlaceInTheRecord) {
    DrawCall a;
    a.op = DrawOp::Layout;
    a.point = {10, 20};
    a.text = "Buy milk";
    a.max_width = 200;
    a.max_height = 1000;
    DrawCall b = a;
    b.layout = 7;             // another index into another record's layouts
    b.pixels = {1, 2, 3, 4};  // derived, not part of the value
    EXPECT_TRUE(a.same_drawing(b));
    EXPECT_EQ(a.drawing_hash(), b.drawing_hash());

    DrawCall zero = a;
    // Minus zero equals zero under == but has other bits, so a hash taken over the raw bytes would
    // differ for two equal calls.
    zero.rect.left = -0.0f;
    EXPECT_TRUE(a.same_drawing(zero));
    EXPECT_EQ(a.drawing_hash(), zero.drawing_hash());

    // Changes a single field of a fresh copy, so a field missing from the comparison fails its own
    // line. The hash is not checked here, since different values may share one.
    const auto differs = [&](auto change) {
        DrawCall c = a;
        change(c);
        return !a.same_drawing(c);
    };
    EXPECT_TRUE(differs([](DrawCall& c) { c.op = DrawOp::Text; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.point.y = 21; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.text = "Buy milk!"; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.strikethrough = true; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.no_wrap = true; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.max_height = 40; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.clip_right = 100; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.colour.opacity = 0.3f; }));
    EXPECT_TRUE(differs([](DrawCall& c) { c.format = TextFormatId::Small; }));
}

}  // namespace
