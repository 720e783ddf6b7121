#pragma once
// The thin scroll indicator beside the rows of an area that scrolls (a long
// list or day): where its track and thumb lie from what the last paint
// showed, and the first row a drag of the thumb asks for. The rows are
// counted as if all were as high, which is what the "{n} more" footer and
// the wheel count in too.
#include <cstdint>
#include <optional>

#include "model/geometry.h"
#include "model/task_store.h"
#include "render/canvas.h"
#include "render/hit_map.h"
#include "render/palettes.h"

// The thumb's width and its place right of the rows; the band that takes a
// press is wider, reaching into the rows' right end and the card's edge.
inline constexpr float scroll_thumb_width = 3;
inline constexpr float scroll_thumb_gap = 0.5f;  // from the rows' right edge
inline constexpr float scroll_band_inside = 4;   // DIP of the rows that the band covers
inline constexpr float scroll_band_outside = 6;  // DIP right of the rows
inline constexpr float scroll_thumb_min = 14;    // the shortest thumb, DIP
inline constexpr float scroll_track_min = 24;    // a shorter track shows no indicator

// What the paint showed of an area: its first shown row, how many rows it
// showed, one past the last one shown, and how many it has.
struct ShownRows {
    std::uint64_t first = 0;
    std::uint64_t shown = 0;
    std::uint64_t end = 0;
    std::uint64_t count = 0;
    bool operator==(const ShownRows&) const = default;
};

struct ScrollIndicator {
    float track_top = 0, track_bottom = 0;  // DIP
    float thumb_top = 0, thumb_bottom = 0;  // DIP
    bool operator==(const ScrollIndicator&) const = default;
};

// The furthest first row the thumb reaches: the rows that the paint showed
// stand at the end then.
std::uint64_t last_first_row(const ShownRows& rows);

// The thumb on a track: as long as the shown share of the rows (at least
// scroll_thumb_min), at the bottom once the last row shows. Nothing when
// the track is too short or every row shows.
std::optional<ScrollIndicator> place_thumb(float track_top, float track_bottom, const ShownRows& rows);

// The first row for the thumb's top moved to thumb_top (DIP), the track's
// ends holding it: the nearest row, from 0 to last_first_row.
std::uint64_t first_row_at_thumb(const ScrollIndicator& indicator, float thumb_top, const ShownRows& rows);

// What the map of a paint says an area showed (nothing when it does not scroll).
std::optional<ShownRows> shown_rows(const PanelHitMap& map, AreaKey area);

// Draws the indicator of an area whose rows lie in rows_rect and records its
// band (HitKind::ScrollIndicator), when the area scrolls. The track runs down
// the rows, above the footer. Call it after the area's rows are laid out.
void draw_scroll_indicator(Canvas& canvas, const Palette& palette, AreaKey area, RectF rows_rect, PanelHitMap& map);

// The indicator that the map's band of an area stands for, as it was drawn.
std::optional<ScrollIndicator> scroll_indicator_of(const PanelHitMap& map, AreaKey area);
