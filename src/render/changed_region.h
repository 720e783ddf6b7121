#pragma once
// Which pixels of a panel can differ between two recorded paints of the same
// size and scale. A pixel that no changed call touches is drawn by the same
// calls in the same order in both (calls that did not change keep their
// order: those that moved relative to the others count as changed), so it is
// the same pixel; only the tiles that hold the changed rectangles need
// drawing again.
#include <cstdint>
#include <vector>

#include "model/geometry.h"
#include "render/paint_record.h"

// The image is drawn in tiles of a fixed grid, whole or only the tiles a
// change touches. A tile is drawn the same way each time (the same place,
// the same size, the calls that touch it in their order), so a tile drawn
// again after a change is, pixel for pixel, the tile a whole drawing of the
// new record gives: no renderer's rounding can tell the two apart.
inline constexpr std::int32_t tile_width = 512;
inline constexpr std::int32_t tile_height = 256;

// Every tile of a panel of that many pixels, row by row; those at the right
// and bottom edges end at the panel's edge.
std::vector<RectI> panel_tiles(SizeI panel);

struct ChangedRegion {
    // Drawing the whole panel costs no more (or the change cannot be told apart).
    bool whole = false;
    // What changed: device pixels inside the panel, none overlapping. None: nothing.
    std::vector<RectI> rects;
    // The tiles that hold any of them, to be drawn again.
    std::vector<RectI> tiles;
    bool operator==(const ChangedRegion&) const = default;
};

ChangedRegion changed_region(const PaintRecord& before, const PaintRecord& after, SizeI panel);
