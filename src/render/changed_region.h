#pragma once
// Which pixels of a panel can differ between two recorded paints of the same
// size and scale. A pixel that no changed call touches is drawn by the same
// calls in the same order in both (calls that did not change keep their
// order: those that moved relative to the others count as changed), so it is
// the same pixel; only the returned rectangles need drawing again.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/geometry.h"
#include "render/paint_record.h"

struct ChangedRegion {
    // Drawing the whole panel costs no more (or the change cannot be told apart).
    bool whole = false;
    // What changed: device pixels inside the panel, none overlapping, their
    // left and top edges on whole DIP (pixel_grid_step). None: nothing.
    std::vector<RectI> rects;
    // What is drawn again: for each rectangle, a part of the image that
    // holds it, whose sides are powers of two (part_sides_of), inside the
    // image, its left and top edges on whole DIP.
    std::vector<RectI> parts;
    bool operator==(const ChangedRegion&) const = default;
};

// A drawing target whose sides are powers of two maps the drawing's
// coordinates to its pixels without rounding, so a shape lands on the same
// pixels whether a target covers the whole image or a part of it; with
// other sides a renderer may round an edge that runs exactly through pixel
// centres one way in one target and the other way in another. The panel's
// image is made with such sides, and so is every part drawn over it.
std::int32_t power_of_two_at_least(std::int32_t length);
SizeI image_sides_for(SizeI panel);

// A part of the image (of image_sides_for size) with sides of powers of two
// that holds the rectangle, its left and top edges on multiples of the step;
// nothing when no such part fits in the image.
std::optional<RectI> part_holding(RectI rect, SizeI image, int step);

// The smallest number of device pixels that is a whole number of DIP at this
// scale, so that a drawing moved by it falls on the same pixels; nothing
// when there is no such number up to 32 (a scale such as 100 / 96).
std::optional<int> pixel_grid_step(float scale);

// At most this many rectangles: each is a pass over the record.
inline constexpr std::size_t most_changed_rects = 4;

// panel: the panel's pixels; image: its image's (image_sides_for the panel).
ChangedRegion changed_region(const PaintRecord& before, const PaintRecord& after, SizeI panel, SizeI image);
