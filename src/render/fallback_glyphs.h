#pragma once
// Line drawings of the icon-font glyphs the panel and the menus use, for a
// system that has neither icon family. Each shape lives in a unit em square
// (0-1, y down) that the canvas scales to the format's size and centres in
// the glyph's box, so a shape takes the place and colour of its glyph.
#include <optional>
#include <string_view>
#include <vector>

#include "model/geometry.h"

struct GlyphFigure {
    std::vector<PointF> points;
    bool closed = false;
};

struct GlyphShape {
    std::vector<GlyphFigure> strokes;  // stroked with glyph_stroke_em
    struct Dot {
        PointF centre;
        float radius = 0;
    };
    std::vector<Dot> dots;  // filled
};

// Stroke width as a share of the em: about one pixel at the small icon size.
inline constexpr float glyph_stroke_em = 0.09f;

// The shape for a code point of the icon fonts; none for any other.
std::optional<GlyphShape> fallback_glyph(char32_t code);

// The code point when the UTF-8 text is exactly one well-formed character.
std::optional<char32_t> lone_code_point(std::string_view text);
