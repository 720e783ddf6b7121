#pragma once
// The shape of one menu level: its item rows, its size, where it opens on the
// screen (flipping at the work area's edges), where a submenu opens beside
// its parent item, and which item lies under a point. Lengths are DIP unless
// they say pixels; pixels are DIP times the scale, rounded half away from zero.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "menu/menu_item.h"
#include "model/geometry.h"

namespace menu_metrics {
// The transparent margin around the visible menu that holds the shadow.
inline constexpr float margin = 10;
// Between the visible top and the first item.
inline constexpr float inner_margin = 5;
inline constexpr float item_height = 28;
inline constexpr float separator_height = 9;
// The visible width: the widest text plus room for the dot or check mark in
// front and the arrow behind, kept between the two bounds.
inline constexpr float text_room = 66;
// Between the check mark and the text of a level with colour dots: the dot.
inline constexpr float dot_room = 20;
inline constexpr float min_width = 130;
inline constexpr float max_width = 420;
// The measuring layout of an item text.
inline constexpr float measure_width = 2000;
inline constexpr float measure_height = 100;
}  // namespace menu_metrics

// DIP to pixels, rounded half away from zero.
std::int32_t menu_pixels(float dip, float scale);

float menu_item_height(const MenuItem& item);
// The item's top within the level's window (margin and inner margin included).
float menu_item_top(const MenuItems& items, std::size_t index);
// The visible menu, without the margin.
float menu_visible_height(const MenuItems& items);
float menu_visible_width(float widest_text);
// The same for a level's items: with colour dots, room for them as well.
float menu_level_width(const MenuItems& items, float widest_text);

// Whether a level draws colour dots: any item with text has a task colour.
bool menu_has_dots(const MenuItems& items);
// Where the item texts start within the level's window, DIP: behind the
// check mark, and behind the dots where the level has them.
float menu_text_left(const MenuItems& items);

// The window rectangle (screen pixels, margin included) of a level whose
// visible part measures `visible` pixels, preferred at `preferred` (its
// visible top-left), flipping to end at `anchor` where it would leave the
// work area on the right or at the bottom.
RectI place_menu_level(PointI preferred, PointI anchor, SizeI visible, RectI work_area, std::int32_t margin);

// Where the submenu of an item opens: 2 DIP right of the parent's visible
// edge with its first item level with the parent item; flipped, 2 DIP left of
// the parent or ending at the parent item's bottom.
struct SubmenuPoints {
    PointI preferred;
    PointI anchor;
    bool operator==(const SubmenuPoints&) const = default;
};
SubmenuPoints submenu_points(RectI parent_window, float item_top, float scale);

// Whether a submenu of `visible` pixels opens left of its parent level:
// where it would leave the work area on the right.
bool submenu_opens_left(RectI parent_window, float item_top, SizeI visible, RectI work_area, float scale);

// The item with text under a point given in DIP within a level's window of
// the given width; nothing on the margin, a separator or below the items.
std::optional<std::size_t> menu_item_at(const MenuItems& items, PointF point, float window_width);
