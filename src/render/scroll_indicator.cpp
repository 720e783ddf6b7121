/*
 * Turns the row slots and scroll entry that painting left in the hit map into a track and thumb,
 * and a moved thumb back into a first row. Drawing counts an area's slots, places the thumb and
 * records a band in the same map. A later lookup rebuilds the indicator from that band and those
 * slots, so the slots, scroll entry and footer must be in the map before the drawing.
 */
#include "render/scroll_indicator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float track_inset = 2;  // DIP kept free at both ends of the track

// The footer's top when it lies below the rows (not in a day's label row).
std::optional<float> footer_top(const PanelHitMap& map, AreaKey area, RectF rows_rect) {
    for (const HitRegion& region : map.regions()) {
        const bool ours = area.is_undated()
                              ? region.kind == HitKind::ListFooter
                              : region.kind == HitKind::DayFooter && day_from_payload_b(region.a) == area.day();
        if (ours && region.rect.top > rows_rect.top) return region.rect.top;
    }
    return std::nullopt;
}

}  // namespace

std::uint64_t last_first_row(const ShownRows& rows) {
    // Zero shown rows count as one, so 5 rows with none shown give 4, still a valid row index.
    const std::uint64_t shown = std::max<std::uint64_t>(rows.shown, 1);
    return rows.count > shown ? rows.count - shown : 0;
}

std::optional<ScrollIndicator> place_thumb(float track_top, float track_bottom, const ShownRows& rows) {
    const float track = track_bottom - track_top;
    if (track < scroll_track_min || rows.count == 0) return std::nullopt;
    if (rows.first == 0 && rows.end >= rows.count) return std::nullopt;
    const float share = static_cast<float>(std::min(rows.shown, rows.count)) / static_cast<float>(rows.count);
    // The check against scroll_track_min keeps track above scroll_thumb_min, which clamp needs for
    // ordered bounds. With a track of 100 and 10 of 50 rows shown from row 20, length is 20, last
    // is 40 and the thumb starts 40 below track_top.
    const float length = std::clamp(track * share, scroll_thumb_min, track);
    const std::uint64_t last = last_first_row(rows);
    float fraction = 1;
    if (rows.end < rows.count) {
        fraction = last == 0 ? 0 : std::min(1.0f, static_cast<float>(rows.first) / static_cast<float>(last));
    }
    const float top = track_top + (track - length) * fraction;
    return ScrollIndicator{track_top, track_bottom, top, top + length};
}

std::uint64_t first_row_at_thumb(const ScrollIndicator& indicator, float thumb_top, const ShownRows& rows) {
    const float room = (indicator.track_bottom - indicator.track_top) - (indicator.thumb_bottom - indicator.thumb_top);
    // A thumb as long as its track cannot move, so the current row stands and nothing divides by
    // zero.
    if (!(room > 0)) return rows.first;
    const float fraction = std::clamp((thumb_top - indicator.track_top) / room, 0.0f, 1.0f);
    const std::uint64_t last = last_first_row(rows);
    return static_cast<std::uint64_t>(std::llround(static_cast<double>(fraction) * static_cast<double>(last)));
}

std::optional<ShownRows> shown_rows(const PanelHitMap& map, AreaKey area) {
    const AreaScroll* scroll = map.find_area_scroll(area);
    if (scroll == nullptr) return std::nullopt;
    ShownRows rows{scroll->first_row, 0, scroll->first_row, scroll->row_count};
    for (const RowSlot& slot : map.row_slots()) {
        if (slot.area != area) continue;
        ++rows.shown;
        // Rows that could not be laid out have no slot, so end follows the highest index, not the
        // count: slots 3 and 5 give shown 2 but end 6.
        rows.end = std::max(rows.end, slot.row + 1);
    }
    return rows;
}

void draw_scroll_indicator(Canvas& canvas, const Palette& palette, AreaKey area, RectF rows_rect, PanelHitMap& map) {
    const std::optional<ShownRows> rows = shown_rows(map, area);
    if (!rows) return;
    const float bottom = footer_top(map, area, rows_rect).value_or(rows_rect.bottom);
    const std::optional<ScrollIndicator> indicator =
        place_thumb(rows_rect.top + track_inset, bottom - track_inset, *rows);
    if (!indicator) return;
    const float left = rows_rect.right + scroll_thumb_gap;
    const float right = left + scroll_thumb_width;
    const float radius = scroll_thumb_width / 2;
    canvas.fill_rounded_rect({left, indicator->track_top, right, indicator->track_bottom}, radius, radius,
                             {palette.secondary_text.rgb, 0.12f});
    canvas.fill_rounded_rect({left, indicator->thumb_top, right, indicator->thumb_bottom}, radius, radius,
                             {palette.secondary_text.rgb, 0.55f});
    // The band is wider than the track but exactly as tall, because scroll_indicator_of hands its
    // top and bottom to place_thumb as the track's ends; padding them would shift the rebuilt
    // thumb.
    map.push_region({rows_rect.right - scroll_band_inside, indicator->track_top, rows_rect.right + scroll_band_outside,
                     indicator->track_bottom},
                    HitKind::ScrollIndicator, area_payload_a(area), area_payload_b(area));
}

std::optional<ScrollIndicator> scroll_indicator_of(const PanelHitMap& map, AreaKey area) {
    for (const HitRegion& region : map.regions()) {
        if (region.kind != HitKind::ScrollIndicator || area_from_payload(region.a, region.b) != area) continue;
        const std::optional<ShownRows> rows = shown_rows(map, area);
        if (!rows) return std::nullopt;
        return place_thumb(region.rect.top, region.rect.bottom, *rows);
    }
    return std::nullopt;
}
