#include "render/fallback_glyphs.h"

#include <cmath>
#include <numbers>

namespace {

GlyphFigure line(PointF a, PointF b) { return {{a, b}, false}; }

GlyphFigure box(float left, float top, float right, float bottom) {
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true};
}

// Points on a circle from one angle to another (degrees, 0 = right, clockwise
// on screen since y grows downwards).
std::vector<PointF> arc(PointF centre, float radius, float from_degrees, float to_degrees, int steps) {
    std::vector<PointF> points;
    for (int i = 0; i <= steps; ++i) {
        const float degrees = from_degrees + (to_degrees - from_degrees) * static_cast<float>(i) / steps;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        points.push_back({centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)});
    }
    return points;
}

GlyphFigure circle(PointF centre, float radius) {
    std::vector<PointF> points = arc(centre, radius, 0, 360, 24);
    points.pop_back();  // the last point repeats the first
    return {std::move(points), true};
}

// The padlock: a body with a keyhole and a shackle whose right leg reaches
// the body only when locked.
GlyphShape padlock(bool locked) {
    GlyphShape shape;
    std::vector<PointF> shackle{{0.32f, 0.46f}};
    for (const PointF p : arc({0.5f, 0.3f}, 0.18f, 180, 360, 12)) shackle.push_back(p);
    shackle.push_back({0.68f, locked ? 0.46f : 0.34f});
    if (!locked) {
        // Open: the shackle swings up, off the body.
        for (PointF& p : shackle) p.y -= 0.06f;
        shackle.front().y = 0.46f;
    }
    shape.strokes.push_back({std::move(shackle), false});
    shape.strokes.push_back(box(0.2f, 0.46f, 0.8f, 0.9f));
    shape.dots.push_back({{0.5f, 0.68f}, 0.07f});
    return shape;
}

// The push pin, upright with its needle down; unpinned it leans to the right.
GlyphShape push_pin(bool pinned) {
    GlyphShape shape;
    shape.strokes.push_back(
        {{{0.36f, 0.6f}, {0.39f, 0.32f}, {0.3f, 0.1f}, {0.7f, 0.1f}, {0.61f, 0.32f}, {0.64f, 0.6f}}, false});
    shape.strokes.push_back(line({0.2f, 0.6f}, {0.8f, 0.6f}));
    shape.strokes.push_back(line({0.5f, 0.6f}, {0.5f, 0.94f}));
    if (pinned) return shape;
    // 45 degrees clockwise about the centre.
    const float c = std::sqrt(0.5f);
    for (GlyphFigure& figure : shape.strokes) {
        for (PointF& p : figure.points) {
            const float x = p.x - 0.5f, y = p.y - 0.5f;
            p = {0.5f + x * c - y * c, 0.5f + x * c + y * c};
        }
    }
    return shape;
}

GlyphShape gear() {
    GlyphShape shape;
    const PointF centre{0.5f, 0.5f};
    shape.strokes.push_back(circle(centre, 0.26f));
    for (const PointF outer : arc(centre, 0.42f, 30, 330, 5)) {
        const float dx = outer.x - centre.x, dy = outer.y - centre.y;
        const float inner = 0.26f / 0.42f;
        shape.strokes.push_back(line({centre.x + dx * inner, centre.y + dy * inner}, outer));
    }
    shape.dots.push_back({centre, 0.08f});
    return shape;
}

// Two sheets, the front one whole and the back one showing above and right.
GlyphShape two_sheets(float front_top, float back_top) {
    GlyphShape shape;
    shape.strokes.push_back(box(0.15f, front_top, 0.68f, 0.88f));
    shape.strokes.push_back(
        {{{0.32f, front_top}, {0.32f, back_top}, {0.85f, back_top}, {0.85f, 0.7f}, {0.68f, 0.7f}}, false});
    return shape;
}

GlyphShape cross(float inset) {
    GlyphShape shape;
    shape.strokes.push_back(line({inset, inset}, {1 - inset, 1 - inset}));
    shape.strokes.push_back(line({1 - inset, inset}, {inset, 1 - inset}));
    return shape;
}

GlyphShape strokes_only(std::vector<GlyphFigure> figures) {
    GlyphShape shape;
    shape.strokes = std::move(figures);
    return shape;
}

}  // namespace

std::optional<GlyphShape> fallback_glyph(char32_t code) {
    switch (code) {
        case 0xE921:  // minimize
            return strokes_only({line({0.15f, 0.5f}, {0.85f, 0.5f})});
        case 0xE922:  // maximize
            return strokes_only({box(0.18f, 0.18f, 0.82f, 0.82f)});
        case 0xE923:  // restore
            return two_sheets(0.32f, 0.15f);
        case 0xE72E:  // locked
            return padlock(true);
        case 0xE785:  // unlocked
            return padlock(false);
        case 0xE718:  // pin
            return push_pin(false);
        case 0xE840:  // pinned
            return push_pin(true);
        case 0xE713:  // settings
            return gear();
        case 0xE711:  // delete
            return cross(0.22f);
        case 0xE8BB:  // close
            return cross(0.16f);
        case 0xE70B:  // prompt: a note with lines of text
            return strokes_only({box(0.15f, 0.12f, 0.85f, 0.88f), line({0.3f, 0.35f}, {0.7f, 0.35f}),
                                 line({0.3f, 0.5f}, {0.7f, 0.5f}), line({0.3f, 0.65f}, {0.55f, 0.65f})});
        case 0xE8C8:  // copy
            return two_sheets(0.3f, 0.1f);
        case 0xE73E:  // check mark
            return strokes_only({{{{0.14f, 0.52f}, {0.4f, 0.78f}, {0.88f, 0.26f}}, false}});
        case 0xE71B:  // link: two rings of a chain, overlapping
            return strokes_only({circle({0.34f, 0.5f}, 0.2f), circle({0.66f, 0.5f}, 0.2f)});
        case 0xE76C:  // submenu arrow, to the right
            return strokes_only({{{{0.36f, 0.18f}, {0.68f, 0.5f}, {0.36f, 0.82f}}, false}});
        case 0xE76B:  // submenu arrow, to the left
            return strokes_only({{{{0.64f, 0.18f}, {0.32f, 0.5f}, {0.64f, 0.82f}}, false}});
        default:
            return std::nullopt;
    }
}

std::optional<char32_t> lone_code_point(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t code;
    if (lead < 0x80) {
        length = 1, code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
    return code;
}
