#pragma once
// Drawing one menu level: the soft shadow in the margin, the border and
// body, and each item's highlight, check mark, colour dot, submenu arrow and
// text, in the theme's colours. The check mark stands in front of the text
// in every menu, the dots between it and the text.
#include <cstddef>
#include <optional>
#include <vector>

#include "menu/menu_item.h"
#include "model/geometry.h"
#include "render/canvas.h"
#include "render/palettes.h"

// window: the level's window size in DIP, margin included. submenu_left:
// per item, whether its submenu opens to the left (its arrow points there);
// an item beyond it opens to the right.
DrawStatus paint_menu_level(Canvas& canvas, const Palette& palette, const MenuItems& items, SizeF window,
                            std::optional<std::size_t> hot, const std::vector<bool>& submenu_left = {});
