#pragma once
// The card of a dragged task that follows the pointer.
#include <string_view>

#include "render/canvas.h"
#include "render/palettes.h"

struct DragCardPlace {
    RectF box;
    PointF text_origin;
    bool operator==(const DragCardPlace&) const = default;
};

// Right of and below the pointer, kept inside the panel; text_width is the
// measured one-line width of the task's text.
DragCardPlace place_drag_card(float text_width, PointF pointer, float panel_width, float panel_height);

DrawStatus draw_drag_card(Canvas& canvas, const Palette& palette, std::string_view text, PointF pointer,
                          float panel_width, float panel_height);
