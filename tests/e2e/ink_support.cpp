/*
 * Classifies pixels by their colour distance from a background and reduces them to spans. The
 * column functions build on one another: ink_columns gives a flag per column, ink_span keeps the
 * outermost set flags, and split_at_widest_gap uses both. Rows are scanned directly. A box's right
 * and bottom edges are excluded, and no state survives a call.
 */
#include "ink_support.h"

#include <map>
#include <tuple>

namespace e2e {

Rgb commonest_colour(const ScreenShot& shot, const RECT& box) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb c = shot.at(x, y);
            ++counts[{c.r, c.g, c.b}];
        }
    }
    // Returned unchanged for an empty box, far outside the 0 to 255 of a colour channel.
    Rgb best{-1000, -1000, -1000};
    int most = 0;
    for (const auto& [colour, count] : counts) {
        // On a tie the colour first in map order wins: lowest red, then green, then blue.
        if (count > most) {
            most = count;
            best = {std::get<0>(colour), std::get<1>(colour), std::get<2>(colour)};
        }
    }
    return best;
}

std::vector<bool> ink_columns(const ScreenShot& shot, const RECT& box, Rgb background, int threshold) {
    std::vector<bool> columns;
    for (int x = box.left; x < box.right; ++x) {
        bool ink = false;
        for (int y = box.top; y < box.bottom && !ink; ++y) ink = colour_distance(shot.at(x, y), background) > threshold;
        columns.push_back(ink);
    }
    return columns;
}

std::optional<InkSpan> ink_span(const ScreenShot& shot, const RECT& box, Rgb background, int threshold) {
    const std::vector<bool> columns = ink_columns(shot, box, background, threshold);
    std::optional<InkSpan> span;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (!columns[static_cast<std::size_t>(i)]) continue;
        if (!span) span = InkSpan{box.left + i, box.left + i};
        span->last = box.left + i;
    }
    return span;
}

std::optional<InkSpan> ink_rows(const ScreenShot& shot, const RECT& box, Rgb background, int threshold) {
    std::optional<InkSpan> span;
    for (int y = box.top; y < box.bottom; ++y) {
        bool ink = false;
        for (int x = box.left; x < box.right && !ink; ++x) ink = colour_distance(shot.at(x, y), background) > threshold;
        if (!ink) continue;
        if (!span) span = InkSpan{y, y};
        span->last = y;
    }
    return span;
}

std::optional<InkParts> split_at_widest_gap(const ScreenShot& shot, const RECT& box, Rgb background, int threshold) {
    const std::optional<InkSpan> whole = ink_span(shot, box, background, threshold);
    if (!whole) return std::nullopt;
    const std::vector<bool> columns = ink_columns(shot, box, background, threshold);
    // Flags count from box.left but spans hold shot columns, hence the subtraction.
    const auto ink_at = [&](int x) { return columns[static_cast<std::size_t>(x - box.left)]; };
    int best_start = 0, best_width = 0;
    // Both ends of the whole span hold ink, so the box's empty margins never count as gaps.
    for (int x = whole->first; x <= whole->last;) {
        if (ink_at(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x <= whole->last && !ink_at(x)) ++x;
        // Among equally wide gaps the leftmost stays.
        if (x - start > best_width) {
            best_width = x - start;
            best_start = start;
        }
    }
    if (best_width == 0) return std::nullopt;
    // With ink in columns 10 to 14 and 20 to 25, the gap starts at 15 and is 5 wide, giving 10 to
    // 14 and 20 to 25.
    return InkParts{{whole->first, best_start - 1}, {best_start + best_width, whole->last}};
}

}  // namespace e2e
