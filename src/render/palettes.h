#pragma once
// The three colour themes. Colours are 0xRRGGBB (with an opacity where the
// role has one), except the task editor's GDI colours, which are in COLORREF
// byte order (0x00BBGGRR).
#include <array>
#include <cstdint>

#include "model/settings.h"
#include "model/task_store.h"
#include "render/canvas.h"

struct Palette {
    std::array<std::uint32_t, 4> task_colours;  // red, yellow, green, purple
    Colour primary_text;
    Colour secondary_text;
    Colour tertiary_text;
    Colour accent;
    Colour on_accent;
    Colour card;
    Colour chip;
    Colour hover;
    Colour active_chip;
    Colour error;
    std::uint32_t background;
    std::uint32_t menu_background;  // also the tooltip and the row-button plates
    // The 1-px edge of every popup (menus, tooltips, the editors, quick add):
    // it stands out from their bodies and from what lies around them, the
    // theme's panel and, in the light theme, a white window.
    std::uint32_t popup_border;
    std::uint32_t drag_card;
    // The keyboard's focus ring: it must stand out from the cards, the hover
    // and the accent-filled today chip on the theme's background.
    Colour focus_ring;
    // The task editor's, COLORREF order. Its background stands out from the
    // card and the hovered row it is opened over.
    std::uint32_t editor_background;
    std::uint32_t editor_text;
    std::uint32_t editor_caption;
    std::uint32_t editor_hint;
    std::uint32_t editor_copy_fill;
};

// A value outside the enum gives the dark theme.
const Palette& theme_palette(Theme theme);

// The palette of one paint: the theme's, with the legibility rule applied
// (pinned or locked below 100 % opacity: secondary text 1.0, tertiary 0.8).
Palette paint_palette(Theme theme, bool pinned_or_locked, std::int32_t opacity_percent);

// The background's opacity: the setting while pinned or locked, else opaque.
float background_opacity(bool pinned_or_locked, std::int32_t opacity_percent);

// A task or day colour as its palette colour; None and values outside the
// enum give nothing.
bool has_task_colour(TaskColour colour);
std::uint32_t task_colour_rgb(const Palette& palette, TaskColour colour);
