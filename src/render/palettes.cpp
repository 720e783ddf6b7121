/*
 * Holds three constant colour sets and picks one by theme, then derives what a paint needs from
 * it. theme_palette gives a reference to the shared set, while paint_palette works on a copy that
 * it may adjust for a see-through panel. background_opacity tests the same pinned-or-locked flag,
 * so a panel that is neither stays opaque with unadjusted text. The task colour functions index
 * into whichever palette the caller passes.
 */
#include "render/palettes.h"

namespace {

// #RRGGBB to COLORREF byte order.
constexpr std::uint32_t gdi(std::uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

// Editor colours go through gdi() and are stored with red in the low byte: 0x7AB8FF becomes
// 0xFFB87A. The other fields stay 0xRRGGBB, so the two kinds must not be mixed.
const Palette dark{
    .task_colours = {0xFF7A70, 0xFFC45C, 0x6FD08C, 0xB794FF},
    .primary_text = {0xF2F3F5, 1.0f},
    .secondary_text = {0xC4C8D0, 0.85f},
    .tertiary_text = {0xC4C8D0, 0.55f},
    .accent = {0x7AB8FF, 1.0f},
    .on_accent = {0x10141A, 1.0f},
    .card = {0xFFFFFF, 0.05f},
    .chip = {0xFFFFFF, 0.07f},
    .hover = {0xFFFFFF, 0.08f},
    .active_chip = {0xFFFFFF, 0.18f},
    .error = {0xFF9A90, 1.0f},
    .background = 0x151515,
    .menu_background = 0x262626,
    .popup_border = 0x8A8A8A,
    .drag_card = 0x383838,
    .focus_ring = {0x9CCBFF, 1.0f},
    .editor_background = gdi(0x3C3C3C),
    .editor_text = gdi(0xF2F3F5),
    .editor_caption = gdi(0x7AB8FF),
    .editor_hint = gdi(0xA2A8B0),
    .editor_copy_fill = gdi(0x525252),
};

const Palette blue{
    .task_colours = {0xFF7A70, 0xFFC45C, 0x6FD08C, 0xB794FF},
    .primary_text = {0xF2F3F5, 1.0f},
    .secondary_text = {0xC4C8D0, 0.85f},
    .tertiary_text = {0xC4C8D0, 0.55f},
    .accent = {0x7AB8FF, 1.0f},
    .on_accent = {0x10141A, 1.0f},
    .card = {0xFFFFFF, 0.05f},
    .chip = {0xFFFFFF, 0.07f},
    .hover = {0xFFFFFF, 0.08f},
    .active_chip = {0x7AB8FF, 0.28f},
    .error = {0xFF9A90, 1.0f},
    .background = 0x14161B,
    .menu_background = 0x21242C,
    .popup_border = 0x7D8AA8,
    .drag_card = 0x3A4660,
    .focus_ring = {0xFFFFFF, 0.9f},
    .editor_background = gdi(0x343946),
    .editor_text = gdi(0xF2F3F5),
    .editor_caption = gdi(0x7AB8FF),
    .editor_hint = gdi(0xA2A8B0),
    .editor_copy_fill = gdi(0x3A4A66),
};

// Chips and hover are black at low opacity here, to darken a light background where the other two
// sets lighten a dark one with white.
const Palette light{
    .task_colours = {0xCF3A30, 0x9A6200, 0x1F7A3C, 0x7448D0},
    .primary_text = {0x1F1F1E, 1.0f},
    .secondary_text = {0x3A3A38, 0.92f},
    .tertiary_text = {0x3A3A38, 0.68f},
    .accent = {0x2468C8, 1.0f},
    .on_accent = {0xFFFFFF, 1.0f},
    .card = {0xFFFFFF, 0.75f},
    .chip = {0x000000, 0.06f},
    .hover = {0x000000, 0.05f},
    .active_chip = {0x000000, 0.13f},
    .error = {0xB3261E, 1.0f},
    .background = 0xF1F1F0,
    .menu_background = 0xFFFFFF,
    .popup_border = 0x7E7E7A,
    .drag_card = 0xDCE6F6,
    .focus_ring = {0x1A56B0, 1.0f},
    .editor_background = gdi(0xE6EEFB),
    .editor_text = gdi(0x1F1F1E),
    .editor_caption = gdi(0x2468C8),
    .editor_hint = gdi(0x686866),
    .editor_copy_fill = gdi(0xD3DDF0),
};

}  // namespace

const Palette& theme_palette(Theme theme) {
    switch (theme) {
        case Theme::Blue:
            return blue;
        case Theme::Light:
            return light;
        // Any value other than Blue or Light ends up here, so the function always has a palette to
        // refer to.
        default:
            return dark;
    }
}

Palette paint_palette(Theme theme, bool pinned_or_locked, std::int32_t opacity_percent) {
    Palette palette = theme_palette(theme);
    // At exactly 100 percent the palette's own opacities stay.
    if (pinned_or_locked && opacity_percent < 100) {
        // A see-through panel over a busy desktop needs firmer small text.
        palette.secondary_text.opacity = 1.0f;
        palette.tertiary_text.opacity = 0.8f;
    }
    return palette;
}

float background_opacity(bool pinned_or_locked, std::int32_t opacity_percent) {
    if (!pinned_or_locked) return 1.0f;
    // The cast comes before the division, as 85 / 100 in integers would give 0 instead of 0.85.
    // The percentage is not clamped here.
    return static_cast<float>(opacity_percent) / 100.0f;
}

// A range test, which relies on the task colours being consecutive enumerators from Red to Purple.
bool has_task_colour(TaskColour colour) { return colour >= TaskColour::Red && colour <= TaskColour::Purple; }

std::uint32_t task_colour_rgb(const Palette& palette, TaskColour colour) {
    // Keeps the index below inside the array. The 0 returned is also the value of black, so
    // has_task_colour is what tells the two apart.
    if (!has_task_colour(colour)) return 0;
    // Counted from Red, which gives index 0, so the order of task_colours must follow the
    // enumerators.
    return palette.task_colours[static_cast<std::size_t>(colour) - static_cast<std::size_t>(TaskColour::Red)];
}
