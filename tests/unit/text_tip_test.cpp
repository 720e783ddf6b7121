// A task whose row cuts its text shows the whole text in a tooltip once the
// pointer rested on it for the system's hover time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "paint_fixture.h"
#include "panel/hit_test.h"
#include "render/tooltip.h"

namespace {

TEST(TooltipTaskText, TheFirstCharactersAndAnEllipsisAfterThem) {
    EXPECT_EQ(tooltip_task_text("Write report for Q4"), "Write report for Q4");
    const std::string exact(tooltip_text_characters, 'a');
    EXPECT_EQ(tooltip_task_text(exact), exact);
    // The limit counts the text alone: at exactly the limit nothing is cut, and one character more
    // gives the limit plus the ellipsis.
    EXPECT_EQ(tooltip_task_text(exact + "b"), exact + "\u2026");
    // Counted in characters, and never cut inside one.
    std::string accents;
    // This letter takes two bytes in UTF-8, so the expected text is twice the limit in bytes. A
    // cut counted in bytes would keep only half as many letters.
    for (std::size_t k = 0; k < tooltip_text_characters + 10; ++k) accents += "\u00e9";
    const std::string shown = tooltip_task_text(accents);
    EXPECT_EQ(shown, accents.substr(0, 2 * tooltip_text_characters) + "\u2026");
}

// Puts two tasks in one area, one far too long for its row and one that fits, so that each test
// can compare the two cases in the same painted panel.
class TextTip : public PaintFixture {
protected:
    std::int32_t long_task = 0, short_task = 0;
    const std::string long_text = std::string(200, 'x');

    void SetUp() override {
        view.width = 1040;
        view.height = 460;
        long_task = *store.add_task(AreaKey::undated(), end_of_list, long_text, false, 0);
        short_task = *store.add_task(AreaKey::undated(), end_of_list, "short", false, 0);
    }
    // Reads the regions left by the last paint, so paint() must have run. ADD_FAILURE is used
    // because the ASSERT macros return without a value and cannot stand in a function that returns
    // one.
    RectF text_region(std::int32_t id) const {
        for (const HitRegion& region : map.regions()) {
            if (region.kind == HitKind::RowText && region.a == static_cast<std::uint32_t>(id)) return region.rect;
        }
        ADD_FAILURE() << "no row text for " << id;
        return {};
    }
    static PointF centre(RectF r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(TextTip, OnlyACutTextOffersItsTooltip) {
    // Painting is what fills the map with the rows' places and the mark for a cut text.
    paint();
    EXPECT_TRUE(map.text_cut(static_cast<std::uint32_t>(long_task)));
    EXPECT_FALSE(map.text_cut(static_cast<std::uint32_t>(short_task)));
    // The locked case uses the same point as the first one, so the lock alone accounts for the
    // missing tooltip.
    const struct {
        const char* name;
        PointF at;
        bool locked;
        std::optional<std::int32_t> tip;
    } cases[] = {
        {"on a cut text", centre(text_region(long_task)), false, long_task},
        {"on a whole text", centre(text_region(short_task)), false, std::nullopt},
        {"a locked panel", centre(text_region(long_task)), true, std::nullopt},
        {"the header", {500, 20}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, so that the lock does not carry over to the header case after it.
        settings.locked = c.locked;
        EXPECT_EQ(text_tip_at(map, settings, c.at), c.tip);
    }
}

// A hovered row whose buttons cut its first line short offers the tooltip
// too; one they leave whole does not.
TEST_F(TextTip, AHoveredRowsButtonsCanCutItsText) {
    const std::int32_t two_lines = *store.add_task(AreaKey::undated(), end_of_list, std::string(30, 'y'), false, 0);
    for (const std::int32_t id : {two_lines, short_task}) {
        SCOPED_TRACE(id);
        // The first paint must be without any hover, otherwise the row hovered in the previous
        // turn would still show its buttons.
        view.hovered_task.reset();
        paint();
        EXPECT_FALSE(map.text_cut(static_cast<std::uint32_t>(id)));
        view.hovered_task = id;
        paint();
        EXPECT_EQ(map.text_cut(static_cast<std::uint32_t>(id)), id == two_lines);
    }
}

TEST_F(TextTip, TheTipStaysWhileThePointerStaysOnThatText) {
    // shown is the state with its tooltip up. The others carry no tooltip, like a fresh look at
    // what lies under the pointer, so a tip in the result can only come from the earlier state. It
    // is kept only on the same row and off its buttons.
    PanelHover shown;
    shown.row = long_task;
    shown.area = AreaKey::undated();
    shown.text_tip = long_task;
    PanelHover same_row = shown;
    same_row.text_tip.reset();
    PanelHover other_row = same_row;
    other_row.row = short_task;
    PanelHover on_a_button = same_row;
    on_a_button.button = HitRegion{{}, HitKind::RowCopyPromptButton, static_cast<std::uint32_t>(long_task), 0};
    EXPECT_EQ(hover_after_move(shown, same_row).text_tip, long_task);
    EXPECT_EQ(hover_after_move(shown, other_row).text_tip, std::nullopt);
    EXPECT_EQ(hover_after_move(shown, on_a_button).text_tip, std::nullopt);
    EXPECT_EQ(hover_after_move(shown, PanelHover{}).text_tip, std::nullopt);
    // The tip showing or going is a difference to paint.
    EXPECT_TRUE(hover_differs(same_row, shown));
    // The tip is carried over, so moving within the text leaves nothing new to paint.
    EXPECT_FALSE(hover_differs(shown, hover_after_move(shown, same_row)));
}

TEST_F(TextTip, TheTooltipShowsTheWholeTextUnderTheRow) {
    paint();
    // Measured before the tooltip exists, so the comparison below is with the row itself.
    const RectF row = text_region(long_task);
    view.text_tip = long_task;
    paint();
    ASSERT_FALSE(canvas.calls.empty());
    // The tooltip is painted last, so that no row covers it: its last three calls are the body,
    // the edge and then the text.
    const CanvasCall& tip = canvas.calls.back();
    EXPECT_EQ(tip.op, CanvasOp::DrawTextLayout);
    EXPECT_EQ(tip.layout.text, long_text);
    EXPECT_GE(tip.point.y, row.bottom);
    // Under the text, the tooltip's body and its edge.
    const CanvasCall& edge = canvas.calls[canvas.calls.size() - 2];
    EXPECT_EQ(edge.op, CanvasOp::DrawRoundedRect);
    EXPECT_EQ(edge.colour, (Colour{palette().popup_border, 1.0f}));
    const CanvasCall& box = canvas.calls[canvas.calls.size() - 3];
    EXPECT_EQ(box.op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(box.colour, (Colour{palette().menu_background, 1.0f}));
    // A text the row shows whole has no tooltip.
    view.text_tip = short_task;
    paint();
    // The one call is the row's own text; a tooltip would have drawn it a second time.
    EXPECT_EQ(canvas.calls_with_text("short").size(), 1u);
}

}  // namespace
