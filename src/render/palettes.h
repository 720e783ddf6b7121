#pragma once
// The three colour themes. Entries 0-27 are 0xRRGGBB colours (with an
// opacity where the role has one); entries 28-33 are the task editor's GDI
// colours in COLORREF byte order (0x00BBGGRR).
#include <array>
#include <cstdint>

#include "render/canvas.h"

struct Palette {
    std::array<std::uint32_t, 4> task_colours;  // entries 0-3: red, yellow, green, purple
    Colour primary_text;                        // 4, 5
    Colour secondary_text;                      // 6, 7
    Colour tertiary_text;                       // 8, 9
    Colour accent;                              // 10, 11
    Colour on_accent;                           // 12, 13
    Colour card;                                // 14, 15
    Colour chip;                                // 16, 17
    Colour hover;                               // 18, 19
    Colour active_chip;                         // 20, 21
    Colour error;                               // 22, 23
    std::uint32_t background;                   // 24
    std::uint32_t menu_background;              // 25, also the tooltip and the row-button plates
    std::uint32_t menu_border;                  // 26
    std::uint32_t drag_card;                    // 27
    // 28-33, COLORREF order.
    std::uint32_t editor_background;
    std::uint32_t editor_text;
    std::uint32_t editor_caption;
    std::uint32_t editor_hint;
    std::uint32_t editor_border;
    std::uint32_t editor_copy_fill;
};

// 0 dark, 1 blue, 2 light; any other value gives the dark theme.
const Palette& theme_palette(std::uint32_t theme);

// The palette of one paint: the theme's, with the legibility rule applied
// (pinned or locked below 100 % opacity: secondary text 1.0, tertiary 0.8).
Palette paint_palette(std::uint32_t theme, bool pinned_or_locked, std::int32_t opacity_percent);

// The background's opacity: the setting while pinned or locked, else opaque.
float background_opacity(bool pinned_or_locked, std::int32_t opacity_percent);

// A task or day colour 1-4 as its palette colour; 0 and others give nothing.
bool has_task_colour(std::uint32_t colour);
std::uint32_t task_colour_rgb(const Palette& palette, std::uint32_t colour);
