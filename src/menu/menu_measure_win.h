#pragma once
// The width of a menu level's widest item text, measured with DirectWrite in
// the regular text format, as the level's width needs it.
#include "menu/menu_item.h"
#include "render/drawing_resources_win.h"

// In DIP; items that cannot be measured count as 0 wide.
float widest_menu_text(const DrawingResources& resources, const MenuItems& items);
