#include "render/palettes.h"

namespace {

// #RRGGBB to COLORREF byte order.
constexpr std::uint32_t gdi(std::uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

const Palette dark{
    {0xFF7A70, 0xFFC45C, 0x6FD08C, 0xB794FF},
    {0xF2F3F5, 1.0f},
    {0xC4C8D0, 0.85f},
    {0xC4C8D0, 0.55f},
    {0x7AB8FF, 1.0f},
    {0x10141A, 1.0f},
    {0xFFFFFF, 0.05f},
    {0xFFFFFF, 0.07f},
    {0xFFFFFF, 0.08f},
    {0xFFFFFF, 0.18f},
    {0xFF9A90, 1.0f},
    0x151515,
    0x262626,
    0x3D3D3D,
    0x383838,
    gdi(0x272727),
    gdi(0xF2F3F5),
    gdi(0x7AB8FF),
    gdi(0xA2A8B0),
    gdi(0x505050),
    gdi(0x3C3C3C),
};

const Palette blue{
    {0xFF7A70, 0xFFC45C, 0x6FD08C, 0xB794FF},
    {0xF2F3F5, 1.0f},
    {0xC4C8D0, 0.85f},
    {0xC4C8D0, 0.55f},
    {0x7AB8FF, 1.0f},
    {0x10141A, 1.0f},
    {0xFFFFFF, 0.05f},
    {0xFFFFFF, 0.07f},
    {0xFFFFFF, 0.08f},
    {0x7AB8FF, 0.28f},
    {0xFF9A90, 1.0f},
    0x14161B,
    0x21242C,
    0x3A3F4B,
    0x3A4660,
    gdi(0x2B2F38),
    gdi(0xF2F3F5),
    gdi(0x7AB8FF),
    gdi(0xA2A8B0),
    gdi(0x7AB8FF),
    gdi(0x3A4A66),
};

const Palette light{
    {0xCF3A30, 0x9A6200, 0x1F7A3C, 0x7448D0},
    {0x1F1F1E, 1.0f},
    {0x3A3A38, 0.92f},
    {0x3A3A38, 0.68f},
    {0x2468C8, 1.0f},
    {0xFFFFFF, 1.0f},
    {0xFFFFFF, 0.75f},
    {0x000000, 0.06f},
    {0x000000, 0.05f},
    {0x000000, 0.13f},
    {0xB3261E, 1.0f},
    0xF1F1F0,
    0xFFFFFF,
    0xD5D5D2,
    0xDCE6F6,
    gdi(0xFFFFFF),
    gdi(0x1F1F1E),
    gdi(0x2468C8),
    gdi(0x686866),
    gdi(0xC5C5C2),
    gdi(0xE8E8E6),
};

}  // namespace

const Palette& theme_palette(std::uint32_t theme) {
    switch (theme) {
        case 1:
            return blue;
        case 2:
            return light;
        default:
            return dark;
    }
}

Palette paint_palette(std::uint32_t theme, bool pinned_or_locked, std::int32_t opacity_percent) {
    Palette palette = theme_palette(theme);
    if (pinned_or_locked && opacity_percent < 100) {
        // A see-through panel over a busy desktop needs firmer small text.
        palette.secondary_text.opacity = 1.0f;
        palette.tertiary_text.opacity = 0.8f;
    }
    return palette;
}

float background_opacity(bool pinned_or_locked, std::int32_t opacity_percent) {
    if (!pinned_or_locked) return 1.0f;
    return static_cast<float>(opacity_percent) / 100.0f;
}

bool has_task_colour(std::uint32_t colour) { return colour >= 1 && colour <= 4; }

std::uint32_t task_colour_rgb(const Palette& palette, std::uint32_t colour) {
    return has_task_colour(colour) ? palette.task_colours[colour - 1] : 0;
}
