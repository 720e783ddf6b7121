#pragma once
// Drawing one menu level: the soft shadow in the margin, the border and
// body, and each item's highlight, colour dot, check mark, submenu arrow and
// text, in the theme's colours.
#include <cstddef>
#include <optional>

#include "menu/menu_item.h"
#include "model/geometry.h"
#include "render/canvas.h"
#include "render/palettes.h"

// window: the level's window size in DIP, margin included.
DrawStatus paint_menu_level(Canvas& canvas, const Palette& palette, const MenuItems& items, SizeF window,
                            std::optional<std::size_t> hot);
