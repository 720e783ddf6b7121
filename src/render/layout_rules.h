#pragma once
// Which way the list and the calendar are arranged, and the smallest panel
// that arrangement allows; the layout, the cursor and the size limits share it.
#include "model/settings.h"

// The list above the calendar (w and h in DIP).
bool is_stacked(const Settings& settings, float width, float height);

// The smallest panel the layout allows, in DIP (w and h decide the automatic layout).
SizeI minimum_size_dip(const Settings& settings, float width, float height);
