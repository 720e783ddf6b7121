/*
 * Packs an area into the two numbers a region carries and back, and answers lookups on a map by
 * linear scans, or by key for the add rows. The pointers that lookups return point into the map's
 * own vectors, so they hold until the next push or the map's end.
 */
#include "render/hit_map.h"

#include <algorithm>

std::uint32_t area_payload_a(AreaKey area) { return area.is_undated() ? 0u : 1u; }

std::uint64_t area_payload_b(AreaKey area) {
    if (area.is_undated()) return 0;
    // Sign-extended so that days before 1970 come back unchanged.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(area.day()));
}

// The upper half of b is dropped: day -1 travels as 64 one bits, and its low 32 bits read back as
// -1.
DayNumber day_from_payload_b(std::uint64_t b) {
    return static_cast<DayNumber>(static_cast<std::int32_t>(static_cast<std::uint32_t>(b & 0xFFFFFFFFu)));
}

// With a at 0, b is ignored.
AreaKey area_from_payload(std::uint32_t a, std::uint64_t b) {
    return a == 0 ? AreaKey::undated() : AreaKey::of_day(day_from_payload_b(b));
}

const HitRegion* PanelHitMap::find_region(PointF point) const {
    for (auto it = regions_.rbegin(); it != regions_.rend(); ++it) {
        if (it->rect.contains(point)) return &*it;
    }
    return nullptr;
}

bool PanelHitMap::text_cut(std::uint32_t task_id) const {
    return std::find(cut_texts_.begin(), cut_texts_.end(), task_id) != cut_texts_.end();
}

const AreaScroll* PanelHitMap::find_area_scroll(AreaKey area) const {
    for (const AreaScroll& scroll : area_scrolls_) {
        if (scroll.area == area) return &scroll;
    }
    return nullptr;
}

std::optional<RectF> PanelHitMap::add_row_rect(AreaKey area) const {
    const auto it = add_row_rects_.find(area);
    if (it == add_row_rects_.end()) return std::nullopt;
    return it->second;
}
