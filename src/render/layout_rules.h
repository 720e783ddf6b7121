#pragma once
// Which way the list and the calendar are arranged, how wide the list is laid
// out, and the smallest panel that arrangement allows; the layout, the
// cursor, the splitter and the size limits share it.
#include <cstdint>

#include "model/settings.h"

// The header band across the top of the panel, DIP: the layout puts the list
// and the calendar below it, the hit test drags the window by it, and the
// splitter keeps the stacked calendar clear of it.
inline constexpr std::int32_t header_height = 48;
// The narrowest a day column may be while seven stand side by side, DIP:
// about eight characters of task text beside the done mark.
inline constexpr std::int32_t day_column_min_width = 80;
// The narrowest the splitter makes the list beside the calendar, DIP.
inline constexpr std::int32_t list_min_width = 188;
// The room the calendar needs right of the list, DIP: the gap after the list,
// seven columns at their narrowest with the six gaps between them, and the
// panel's right margin.
inline constexpr std::int32_t calendar_min_width = 8 + 7 * day_column_min_width + 6 * 6 + 12;
// The same with the panel's left margin instead of the list: the calendar alone
// across the panel, or below the stacked list.
inline constexpr std::int32_t calendar_alone_min_width = 12 + 7 * day_column_min_width + 6 * 6 + 12;

// The list above the calendar (w and h in DIP).
bool is_stacked(const Settings& settings, float width, float height);

// The list's width beside the calendar on a panel w DIP wide: the saved width
// as far as it leaves the calendar its room, giving way down to the list's
// minimum (a saved width below that is kept).
float laid_list_width(const Settings& settings, float width);

// The smallest panel the layout allows, in DIP (w and h decide the automatic layout).
SizeI minimum_size_dip(const Settings& settings, float width, float height);
