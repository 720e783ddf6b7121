/*
 * Both functions are plain arithmetic on their arguments, without state or system calls.
 */
#include "panel/settings_button.h"

#include "panel/panel_geometry.h"

PointI settings_button_anchor(RectI panel, RectF button, float scale) {
    return {panel.left + round_to_i32(static_cast<double>(button.left) * scale),
            panel.top + round_to_i32(static_cast<double>(button.bottom) * scale) + round_to_i32(3.0 * scale)};
}

bool settings_menu_just_closed(std::optional<std::uint32_t> closed_at, std::uint32_t now) {
    // Unsigned subtraction survives the wrap: closed at 0xFFFFFFF0 and now 0x10 gives 32, still
    // within the limit.
    return closed_at && now - *closed_at <= 200;
}
