/*
 * Turns a level's items, its measured text width and the display scale into row positions, sizes,
 * window rectangles and hit results, all without stored state. Row functions work in DIP inside
 * the level's window, placement works in screen pixels, and menu_pixels is the crossing between
 * them. A submenu's place comes from submenu_points followed by place_menu_level;
 * submenu_opens_left runs the same two steps, so an arrow drawn from it agrees with the later
 * opening.
 */
#include "menu/menu_geometry.h"

#include <algorithm>
#include <cmath>

std::int32_t menu_pixels(float dip, float scale) {
    const double value = static_cast<double>(dip) * static_cast<double>(scale);
    // std::clamp would pass a NaN through, and casting a NaN or an out-of-range double to int32 is
    // undefined, so both are dealt with before the cast. 10 DIP at scale 1.25 is 12.5 and becomes
    // 13.
    if (!(value == value)) return 0;  // not a number
    return static_cast<std::int32_t>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

float menu_item_height(const MenuItem& item) {
    return item.is_separator() ? menu_metrics::separator_height : menu_metrics::item_height;
}

float menu_item_top(const MenuItems& items, std::size_t index) {
    float top = menu_metrics::margin + menu_metrics::inner_margin;
    for (std::size_t i = 0; i < index && i < items.size(); ++i) top += menu_item_height(items[i]);
    return top;
}

float menu_visible_height(const MenuItems& items) {
    float height = 2 * menu_metrics::inner_margin;
    for (const MenuItem& item : items) height += menu_item_height(item);
    return height;
}

float menu_visible_width(float widest_text) {
    return std::clamp(menu_metrics::text_room + widest_text, menu_metrics::min_width, menu_metrics::max_width);
}

float menu_level_width(const MenuItems& items, float widest_text) {
    // The dot room goes in before the clamp, so short texts may not widen the level: 30 + 20 + 66
    // is 116, still raised to 130.
    return menu_visible_width(widest_text + (menu_has_dots(items) ? menu_metrics::dot_room : 0));
}

bool menu_has_dots(const MenuItems& items) {
    return std::any_of(items.begin(), items.end(), [](const MenuItem& item) {
        return !item.is_separator() && item.colour >= TaskColour::Red && item.colour <= TaskColour::Purple;
    });
}

float menu_text_left(const MenuItems& items) { return 43 + (menu_has_dots(items) ? menu_metrics::dot_room : 0); }

namespace {
// One axis of the placement: the visible start of a level of length `length`.
std::int32_t place_axis(std::int32_t preferred, std::int32_t anchor, std::int32_t length, std::int32_t low,
                        std::int32_t high) {
    if (preferred + length > high) {
        // With preferred and anchor 1900, length 200 and high 1920, the end 2100 passes the edge
        // and the level starts at 1700. If that were below low, it would be pushed against high
        // instead, or start at low when longer than the area.
        const std::int32_t flipped = anchor - length;
        return flipped < low ? std::max(low, high - length) : flipped;
    }
    return std::max(low, preferred);
}
}  // namespace

RectI place_menu_level(PointI preferred, PointI anchor, SizeI visible, RectI work_area, std::int32_t margin) {
    const std::int32_t x = place_axis(preferred.x, anchor.x, visible.width, work_area.left, work_area.right);
    const std::int32_t y = place_axis(preferred.y, anchor.y, visible.height, work_area.top, work_area.bottom);
    return {x - margin, y - margin, x + visible.width + margin, y + visible.height + margin};
}

SubmenuPoints submenu_points(RectI parent_window, float item_top, float scale) {
    const std::int32_t margin = menu_pixels(menu_metrics::margin, scale);
    const std::int32_t gap = menu_pixels(2, scale);
    // item_top already counts the margin. Taking off the inner margin puts the submenu's visible
    // top 5 DIP above the parent item, which brings its first row level with that item.
    const std::int32_t top = parent_window.top + menu_pixels(item_top - menu_metrics::inner_margin, scale);
    const float span = menu_metrics::item_height + 2 * menu_metrics::inner_margin;
    return {{parent_window.right - margin + gap, top},
            {parent_window.left + margin - gap, top + menu_pixels(span, scale)}};
}

bool submenu_opens_left(RectI parent_window, float item_top, SizeI visible, RectI work_area, float scale) {
    const SubmenuPoints points = submenu_points(parent_window, item_top, scale);
    const std::int32_t margin = menu_pixels(menu_metrics::margin, scale);
    return place_menu_level(points.preferred, points.anchor, visible, work_area, margin).left < parent_window.left;
}

std::optional<std::size_t> menu_item_at(const MenuItems& items, PointF point, float window_width) {
    if (point.x < menu_metrics::margin || point.x >= window_width - menu_metrics::margin) return std::nullopt;
    float top = menu_item_top(items, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float height = menu_item_height(items[i]);
        if (!items[i].is_separator() && top <= point.y && point.y < top + menu_metrics::item_height) return i;
        top += height;
    }
    return std::nullopt;
}
