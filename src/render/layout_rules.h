#pragma once
// Which way the list and the calendar are arranged, and the smallest panel
// that arrangement allows; the layout, the cursor and the size limits share it.
#include <cstdint>

#include "model/settings.h"

// The header band across the top of the panel, DIP: the layout puts the list
// and the calendar below it, the hit test drags the window by it, and the
// splitter keeps the stacked calendar clear of it.
inline constexpr std::int32_t header_height = 48;
// The narrowest the calendar may be beside the list, DIP.
inline constexpr std::int32_t calendar_min_width = 530;

// The list above the calendar (w and h in DIP).
bool is_stacked(const Settings& settings, float width, float height);

// The smallest panel the layout allows, in DIP (w and h decide the automatic layout).
SizeI minimum_size_dip(const Settings& settings, float width, float height);
