#pragma once
// The settings button's menu: where it opens below the button, and the rule
// that keeps a click which closed it from opening it again.
#include <cstdint>
#include <optional>

#include "model/geometry.h"

// The menu's top-left in screen pixels: under the button's left edge, 3 DIP
// below it. button: the button's region in DIP; panel: screen pixels.
PointI settings_button_anchor(RectI panel, RectF button, float scale);

// True while the menu closed at most 200 ms ago (a wrapping millisecond count).
bool settings_menu_just_closed(std::optional<std::uint32_t> closed_at, std::uint32_t now);
