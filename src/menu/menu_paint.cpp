/*
 * Paints a level back to front: shadow, border, body, then the rows from top to bottom. The
 * running y repeats the row heights that menu_item_top sums, so highlight and hit testing agree
 * only while both use the same metrics. A negative status from a text call ends the painting at
 * once and leaves the level half drawn, so the caller has to discard that image.
 */
#include "menu/menu_paint.h"

#include "menu/menu_geometry.h"
#include "render/glyphs.h"

DrawStatus paint_menu_level(Canvas& canvas, const Palette& palette, const MenuItems& items, SizeF window,
                            std::optional<std::size_t> hot, const std::vector<bool>& submenu_left) {
    const float w = window.width;
    const float h = window.height;
    // The shadow: ten layers drawn over each other, darkening towards the
    // menu and shifted 2 DIP down.
    for (int i = 0; i < 10; ++i) {
        const auto f = static_cast<float>(i);
        // Layer 0 starts at the window's left edge with radius 18 and opacity 0.012; layer 9 is
        // inset by 9 with radius 9 and opacity 0.048.
        canvas.fill_rounded_rect({f, f + 2, w - f, h - f + 2}, 18 - f, 18 - f, {0x000000, 0.012f + 0.004f * f});
    }
    canvas.fill_rounded_rect({10, 10, w - 10, h - 10}, 9, 9, {palette.popup_border, 1.0f});
    canvas.fill_rounded_rect({11, 11, w - 11, h - 11}, 8, 8, {palette.menu_background, 1.0f});

    const float text_left = menu_text_left(items);
    float y = menu_metrics::margin + menu_metrics::inner_margin;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (item.is_separator()) {
            canvas.fill_rect({21, y + 4, w - 21, y + 5}, palette.chip);
            y += menu_metrics::separator_height;
            continue;
        }
        const float b = y + menu_metrics::item_height;
        if (hot == i) canvas.fill_rounded_rect({15, y, w - 15, b}, 6, 6, palette.active_chip);
        if (has_task_colour(item.colour)) {
            // In a level with dots text_left is 63, so the dot spans 45 to 55, clear of the check
            // mark's box that ends at 43.
            canvas.fill_ellipse({text_left - 13, (y + b) / 2}, 5, 5, {task_colour_rgb(palette, item.colour), 1.0f});
        }
        if (item.checked) {
            if (const DrawStatus status =
                    canvas.draw_text(glyph::check_mark, TextFormatId::IconSmall, {15, y, 43, b}, palette.accent, true);
                status < 0)
                return status;
        }
        if (item.has_submenu()) {
            const bool left = i < submenu_left.size() && submenu_left[i];
            if (const DrawStatus status =
                    canvas.draw_text(left ? glyph::submenu_left : glyph::submenu_right, TextFormatId::IconSmall,
                                     {w - 43, y, w - 15, b}, palette.secondary_text, true);
                status < 0)
                return status;
        }
        // For an unclamped level this box is 4 DIP wider than the widest text: the window is text
        // + 86 wide, less 43 and 39.
        if (const DrawStatus status = canvas.draw_text(item.text, TextFormatId::Regular, {text_left, y, w - 39, b},
                                                       palette.primary_text, false);
            status < 0)
            return status;
        y = b;
    }
    return draw_ok;
}
