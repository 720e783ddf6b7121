/*
 * Checks where the tooltip and the drag card are placed, which text a tooltip shows, and which
 * calls both leave on a recording canvas. The table tests call the placement and text functions
 * directly, so their numbers need no fixture. The OverlayPaint tests set the hovered button on the
 * view, run a whole paint and read the result from the end of the recorded calls, since the
 * tooltip is drawn last: box, edge, then text. The hovered button must therefore be set before
 * paint() is called.
 */
#include <gtest/gtest.h>

#include "paint_fixture.h"
#include "render/drag_card.h"
#include "render/panel_paint.h"
#include "render/shown_text.h"
#include "render/tooltip.h"

namespace {

// The region is the hovered button's, width and height are the panel's, and the box is the
// expected result.
struct TooltipCase {
    const char* name;
    RectF region;
    float width, height;
    RectF box;
};

// The box is centred 5 below the region and stays 4 inside the panel. Centred under: the middle is
// 113, so left is 113 - 33 = 80 and top 37 + 5 = 42. At the right edge 754 .. 820 would pass 796,
// so the box moves to 730. At the bottom 492 + 22 = 514 passes 496, so it flips above: 470 - 5 -
// 22 = 443. In the last case 491 + 22 = 513 is exactly 517 - 4 and still fits.
TEST(Tooltip, PlacedUnderTheRegionAndKeptInside) {
    // A text 50 x 14: the box is 66 x 22.
    const TooltipCase cases[] = {
        {"centred under", {100, 11, 126, 37}, 800, 500, {80, 42, 146, 64}},
        {"right edge", {774, 11, 800, 37}, 800, 500, {730, 42, 796, 64}},
        {"left edge", {0, 11, 26, 37}, 800, 500, {4, 42, 70, 64}},
        {"bottom: above the region", {100, 470, 117, 487}, 800, 500, {75.5f, 443, 141.5f, 465}},
        {"just fits below", {100, 469, 117, 486}, 800, 517, {75.5f, 491, 141.5f, 513}},
    };
    for (const TooltipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TooltipPlace place = place_tooltip(c.region, 50, 14, c.width, c.height);
        EXPECT_EQ(place.box, c.box);
        EXPECT_EQ(place.text_origin, (PointF{c.box.left + 8, c.box.top + 4}));
    }
}

// For row buttons `a` is the task's id, and `copied` is the task whose prompt was just copied. An
// empty `text` means that the button has no tooltip.
struct TextCase {
    HitKind kind;
    std::uint32_t a;
    bool pinned, locked;
    std::optional<std::int32_t> copied;
    std::optional<TextId> text;
};

TEST(Tooltip, TextsByKindAndState) {
    const TextCase cases[] = {
        {HitKind::PinButton, 0, false, false, {}, TextId::PinToDesktop},
        {HitKind::PinButton, 0, true, false, {}, TextId::UnpinToWindow},
        {HitKind::LockButton, 0, false, false, {}, TextId::LockIgnoringClicks},
        {HitKind::LockButton, 0, false, true, {}, TextId::Unlock},
        {HitKind::SettingsButton, 0, false, false, {}, TextId::SettingsMenu},
        {HitKind::ViewToggle, 1, false, false, {}, TextId::TaskListView},
        {HitKind::ViewToggle, 0, false, false, {}, TextId::CalendarView},
        {HitKind::ViewToggle, 0x101, false, false, {}, TextId::TaskListView},  // the low byte decides
        {HitKind::RowPromptButton, 9, false, false, {}, TextId::Prompt},
        {HitKind::RowCopyPromptButton, 9, false, false, {}, TextId::CopyPrompt},
        {HitKind::RowCopyPromptButton, 9, false, false, 9, TextId::Copied},
        {HitKind::RowCopyPromptButton, 9, false, false, 8, TextId::CopyPrompt},  // copied another task
        {HitKind::RowDeleteButton, 9, false, false, {}, std::nullopt},
        {HitKind::MinimizeButton, 0, false, false, {}, std::nullopt},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " a" << c.a);
        Settings settings;
        settings.pinned = c.pinned;
        settings.locked = c.locked;
        // The region's rectangle is left empty because the text depends only on the kind, `a`, the
        // settings and the copied task.
        EXPECT_EQ(tooltip_text(HitRegion{{}, c.kind, c.a, 0}, settings, c.copied), c.text);
    }
}

class OverlayPaint : public PaintFixture {
protected:
    void SetUp() override {
        view.width = 1040;
        view.height = 460;
    }
};

// The hovered region's own rectangle is stale on purpose: the tooltip must follow the place this
// paint gives the button. The lock button's middle is 949, so a box 52 wide runs from 923 to 975.
TEST_F(OverlayPaint, LockedLockButtonSaysUnlock) {
    settings.locked = true;
    view.hovered_button = HitRegion{{0, 0, 1, 1}, HitKind::LockButton, 0, 0};  // an older place
    paint();
    ASSERT_FALSE(canvas.calls.empty());
    const CanvasCall& text = canvas.calls.back();
    EXPECT_EQ(text.op, CanvasOp::DrawTextLayout);
    EXPECT_EQ(text.layout.text, "Unlock");
    EXPECT_EQ(text.layout.format, TextFormatId::Small);
    EXPECT_EQ(text.layout.max_width, 300);
    // Under this paint's lock button (936 .. 962): "Unlock" is 36 wide, the box 52.
    const CanvasCall& box = canvas.calls[canvas.calls.size() - 3];
    EXPECT_EQ(box.op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(box.rect, (RectF{923, 42, 975, 64}));
    EXPECT_EQ(box.colour, (Colour{theme_palette(Theme::Dark).menu_background, 1.0f}));
    EXPECT_EQ(box.radius_x, 6);
    // Its 1-DIP edge on the box's outermost pixels, in the popups' edge colour.
    const CanvasCall& edge = canvas.calls[canvas.calls.size() - 2];
    EXPECT_EQ(edge.op, CanvasOp::DrawRoundedRect);
    // A stroke is centred on its rectangle's line, so the 1-DIP edge is inset by half a DIP on
    // each side.
    EXPECT_EQ(edge.rect, (RectF{923.5f, 42.5f, 974.5f, 63.5f}));
    EXPECT_EQ(edge.stroke, 1);
    EXPECT_EQ(edge.colour, (Colour{theme_palette(Theme::Dark).popup_border, 1.0f}));
    EXPECT_EQ(text.point, (PointF{931, 46}));
}

TEST_F(OverlayPaint, CopyPromptSaysCopiedDuringTheFeedback) {
    const std::int32_t id = *store.add_task(AreaKey::undated(), end_of_list, "with prompt", false, 0);
    store.set_task_prompt(id, "the prompt");
    // The rectangle can stay empty, as the paint finds the button's place by its kind and task id.
    view.hovered_button = HitRegion{{}, HitKind::RowCopyPromptButton, static_cast<std::uint32_t>(id), 0};
    paint();
    EXPECT_EQ(canvas.calls.back().layout.text, "Copy prompt");
    view.copied_task = id;
    paint();
    EXPECT_EQ(canvas.calls.back().layout.text, "Copied");
}

// No task 77 is added here, so no such button is placed. The settings button then shows that
// hovering does draw a tooltip once the button exists.
TEST_F(OverlayPaint, NoTooltipForAButtonThisPaintDidNotPlace) {
    view.hovered_button = HitRegion{{}, HitKind::RowPromptButton, 77, 0};
    paint();
    EXPECT_EQ(canvas.first_text("Prompt"), nullptr);
    view.hovered_button = HitRegion{{}, HitKind::SettingsButton, 0, 0};
    paint();
    EXPECT_NE(canvas.first_text("Settings"), nullptr);
}

struct CardCase {
    const char* name;
    float text_width;
    PointF pointer;
    RectF box;
};

// The card starts 10 right of and 8 below the pointer, is 28 high and is 20 wider than its text,
// which counts for at most 220. So 42 gives 510 .. 572, and 300 gives 110 .. 350. Near an edge it
// slides to stay 4 inside: at the bottom its top becomes 496 - 28 = 468, even if it then covers
// the pointer.
TEST(DragCard, FollowsThePointerInsideThePanel) {
    const CardCase cases[] = {
        {"beside the pointer", 42, {500, 200}, {510, 208, 572, 236}},
        {"long text is cut at 220", 300, {100, 100}, {110, 108, 350, 136}},
        {"right edge", 300, {790, 100}, {556, 108, 796, 136}},
        {"bottom edge", 42, {100, 495}, {110, 468, 172, 496}},
        {"top left", 42, {-50, -50}, {4, 4, 66, 32}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DragCardPlace place = place_drag_card(c.text_width, c.pointer, 800, 500);
        EXPECT_EQ(place.box, c.box);
        EXPECT_EQ(place.text_origin, (PointF{c.box.left + 10, c.box.top + 5}));
    }
}

TEST(DragCard, DrawsOneLineAtMost220Wide) {
    RecordingCanvas canvas;
    const std::string text(60, 'x');
    ASSERT_EQ(draw_drag_card(canvas, theme_palette(Theme::Light), text, {100, 100}, 800, 500), draw_ok);
    // Just the box and its text: unlike the tooltip, the card has no edge.
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].rect, (RectF{110, 108, 350, 136}));
    EXPECT_EQ(canvas.calls[0].colour, (Colour{0xDCE6F6, 0.97f}));
    EXPECT_EQ(canvas.calls[0].radius_x, 8);
    EXPECT_EQ(canvas.calls[1].layout.max_width, 220);
    EXPECT_EQ(canvas.calls[1].layout.max_height, 20);
    EXPECT_TRUE(canvas.calls[1].layout.no_wrap);
    EXPECT_EQ(canvas.calls[1].colour, theme_palette(Theme::Light).primary_text);

    // Failing the first layout must surface as a negative result.
    RecordingCanvas failing;
    failing.fail_layout_at = 0;
    EXPECT_LT(draw_drag_card(failing, theme_palette(Theme::Light), text, {100, 100}, 800, 500), 0);
}

TEST(DragCard, LaysOutOnlyTheStartOfAVeryLongText) {
    for (const std::size_t length : {std::size_t{60}, max_shown_characters, std::size_t{100000}}) {
        SCOPED_TRACE(length);
        RecordingCanvas canvas;
        const std::string text(length, 'x');
        ASSERT_EQ(draw_drag_card(canvas, theme_palette(Theme::Light), text, {100, 100}, 800, 500), draw_ok);
        ASSERT_EQ(canvas.created_layouts.size(), 1u);
        // substr gives back the whole of a text shorter than the limit, so one expectation covers
        // lengths below, at and beyond it.
        EXPECT_EQ(canvas.created_layouts[0].text, text.substr(0, max_shown_characters));
    }
}

}  // namespace
