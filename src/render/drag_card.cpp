/*
 * Lays out and measures a text first, then places a card for it beside the pointer and paints box
 * and text, so a failed layout leaves the canvas untouched.
 */
#include "render/drag_card.h"

#include <algorithm>
#include <memory>

#include "render/draw_failure.h"
#include "render/shown_text.h"

namespace {
constexpr float max_text_width = 220;
}

DragCardPlace place_drag_card(float text_width, PointF pointer, float panel_width, float panel_height) {
    // Padding is 10 on each side: a width of 300 is capped to 220, giving a box of 240. In a panel
    // 400 wide with the pointer at 390, x is min(156, 400) = 156.
    const float box_width = std::min(text_width, max_text_width) + 20;
    const float x = std::max(4.0f, std::min(panel_width - box_width - 4, pointer.x + 10));
    // 32 is the card's height of 28 plus a margin of 4.
    const float y = std::max(4.0f, std::min(panel_height - 32, pointer.y + 8));
    return {{x, y, x + box_width, y + 28}, {x + 10, y + 5}};
}

DrawStatus draw_drag_card(Canvas& canvas, const Palette& palette, std::string_view text, PointF pointer,
                          float panel_width, float panel_height) {
    // One line at most 220 wide; the format's trimming ends a longer text with an ellipsis.
    std::unique_ptr<TextLayout> layout =
        canvas.create_text_layout(shown_text(text), TextFormatId::Regular, max_text_width, 20);
    if (!layout) return draw_layout_failed;
    if (const DrawStatus status = layout->set_no_wrap(); status < 0) return status;
    const std::optional<TextMetrics> metrics = layout->metrics();
    if (!metrics) return draw_layout_failed;
    const DragCardPlace place = place_drag_card(metrics->width, pointer, panel_width, panel_height);
    canvas.fill_rounded_rect(place.box, 8, 8, {palette.drag_card, 0.97f});
    canvas.draw_text_layout(place.text_origin, *layout, palette.primary_text);
    return draw_ok;
}
