#include "render/changed_region.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace {

// Beyond this many changed calls the change is the whole panel's (a theme, a
// language, another day): telling them apart would cost more than it saves.
constexpr std::size_t most_changed_calls = 512;

// A partial drawing of more than this share of the panel is drawn whole.
constexpr double largest_partial_share = 0.5;

constexpr std::size_t unmatched = std::numeric_limits<std::size_t>::max();

std::int64_t area_of(const RectI& r) { return r.empty() ? 0 : std::int64_t{r.width()} * r.height(); }

RectI united(const RectI& a, const RectI& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// after_to_before[j]: the call of `before` that call j of `after` draws
// again, or unmatched. Equal calls pair up in their order.
std::vector<std::size_t> match_calls(const PaintRecord& before, const PaintRecord& after) {
    struct Bucket {
        std::vector<std::size_t> calls;  // indices into before, in order; unmatched once taken
        std::size_t first_free = 0;
    };
    std::unordered_map<std::uint64_t, Bucket> buckets;
    buckets.reserve(before.calls.size());
    for (std::size_t i = 0; i < before.calls.size(); ++i) {
        Bucket& bucket = buckets[before.calls[i].drawing_hash()];
        bucket.calls.push_back(i);
    }
    std::vector<std::size_t> after_to_before(after.calls.size(), unmatched);
    for (std::size_t j = 0; j < after.calls.size(); ++j) {
        const auto found = buckets.find(after.calls[j].drawing_hash());
        if (found == buckets.end()) continue;
        Bucket& bucket = found->second;
        while (bucket.first_free < bucket.calls.size() && bucket.calls[bucket.first_free] == unmatched)
            ++bucket.first_free;
        for (std::size_t k = bucket.first_free; k < bucket.calls.size(); ++k) {
            if (bucket.calls[k] == unmatched || !before.calls[bucket.calls[k]].same_drawing(after.calls[j])) continue;
            after_to_before[j] = bucket.calls[k];
            bucket.calls[k] = unmatched;
            break;
        }
    }
    return after_to_before;
}

// Keeps only the longest run of matches whose order is the same in both
// paints; the others are unmatched again (they moved over or under other
// calls).
void keep_ordered_matches(std::vector<std::size_t>& after_to_before) {
    std::vector<std::size_t> tails;  // tails[k]: index j ending the best run of length k + 1
    std::vector<std::size_t> previous(after_to_before.size(), unmatched);
    for (std::size_t j = 0; j < after_to_before.size(); ++j) {
        const std::size_t value = after_to_before[j];
        if (value == unmatched) continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), value,
                                         [&](std::size_t tail, std::size_t v) { return after_to_before[tail] < v; });
        if (at != tails.begin()) previous[j] = *(at - 1);
        if (at == tails.end()) {
            tails.push_back(j);
        } else {
            *at = j;
        }
    }
    std::vector<bool> kept(after_to_before.size(), false);
    for (std::size_t j = tails.empty() ? unmatched : tails.back(); j != unmatched; j = previous[j]) kept[j] = true;
    for (std::size_t j = 0; j < after_to_before.size(); ++j) {
        if (!kept[j]) after_to_before[j] = unmatched;
    }
}

// Joins overlapping rectangles until none overlap.
void join_overlapping(std::vector<RectI>& rects) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size();) {
                if (rects[a].intersect(rects[b]).empty()) {
                    ++b;
                    continue;
                }
                // The grown rectangle is compared with the rest again.
                rects[a] = united(rects[a], rects[b]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                joined = true;
                b = a + 1;
            }
        }
    }
}

}  // namespace

std::vector<RectI> panel_tiles(SizeI panel) {
    std::vector<RectI> tiles;
    for (std::int32_t top = 0; top < panel.height; top += tile_height) {
        for (std::int32_t left = 0; left < panel.width; left += tile_width) {
            tiles.push_back(
                {left, top, std::min(left + tile_width, panel.width), std::min(top + tile_height, panel.height)});
        }
    }
    return tiles;
}

ChangedRegion changed_region(const PaintRecord& before, const PaintRecord& after, SizeI panel_size) {
    const ChangedRegion whole{true, {}, {}};
    if (before.scale != after.scale || panel_size.width <= 0 || panel_size.height <= 0) return whole;

    std::vector<std::size_t> after_to_before = match_calls(before, after);
    keep_ordered_matches(after_to_before);
    std::vector<bool> before_kept(before.calls.size(), false);
    for (const std::size_t i : after_to_before) {
        if (i != unmatched) before_kept[i] = true;
    }

    const RectI panel{0, 0, panel_size.width, panel_size.height};
    std::vector<RectI> rects;
    const auto add = [&](const DrawCall& call) {
        const RectI inside = call.pixels.intersect(panel);
        if (!inside.empty()) rects.push_back(inside);
    };
    for (std::size_t j = 0; j < after.calls.size(); ++j) {
        if (after_to_before[j] == unmatched) add(after.calls[j]);
    }
    for (std::size_t i = 0; i < before.calls.size(); ++i) {
        if (!before_kept[i]) add(before.calls[i]);
    }
    if (rects.size() > most_changed_calls) return whole;

    // The tiles of the changed calls themselves, before their rectangles are joined.
    std::int64_t drawn = 0;
    std::vector<RectI> tiles;
    for (const RectI& tile : panel_tiles(panel_size)) {
        const bool touched =
            std::any_of(rects.begin(), rects.end(), [&](const RectI& rect) { return !rect.intersect(tile).empty(); });
        if (!touched) continue;
        tiles.push_back(tile);
        drawn += area_of(tile);
    }

    join_overlapping(rects);

    if (static_cast<double>(drawn) > largest_partial_share * static_cast<double>(area_of(panel))) return whole;
    return {false, rects, tiles};
}
