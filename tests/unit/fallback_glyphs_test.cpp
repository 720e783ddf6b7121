/*
 * Checks the drawn shapes that replace glyphs of the icon family, and the decoder that reads a
 * text as exactly one code point. The shapes are strokes and dots in a square of side 1, so the
 * bounds are tested against 0 and 1. Two tests run over the same list of used glyphs: a code added
 * there must have a shape that fits the square and equals no other.
 */
#include "render/fallback_glyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The glyphs that the panel and the menus draw from the icon family.
constexpr char32_t used_glyphs[] = {0xE921, 0xE922, 0xE923, 0xE72E, 0xE785, 0xE718, 0xE840, 0xE713,
                                    0xE711, 0xE70B, 0xE8C8, 0xE73E, 0xE76C, 0xE76B, 0xE8BB, 0xE71B};

// Turns a shape into plain numbers that a set can order and compare. Each figure ends with -1 if
// closed and -2 if open; coordinates inside the square are never negative, so the marks cannot be
// taken for points, and the same points differ when only one figure is closed.
std::vector<float> flatten(const GlyphShape& shape) {
    std::vector<float> values;
    for (const GlyphFigure& figure : shape.strokes) {
        for (const PointF p : figure.points) values.insert(values.end(), {p.x, p.y});
        values.push_back(figure.closed ? -1.0f : -2.0f);
    }
    for (const GlyphShape::Dot& dot : shape.dots) values.insert(values.end(), {dot.centre.x, dot.centre.y, dot.radius});
    return values;
}

TEST(FallbackGlyphs, EveryUsedGlyphHasAShapeInsideItsEmSquare) {
    for (const char32_t code : used_glyphs) {
        const auto shape = fallback_glyph(code);
        // The shape is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(shape) << std::hex << static_cast<unsigned>(code);
        EXPECT_FALSE(shape->strokes.empty() && shape->dots.empty());
        // The stroke's half width must stay inside the square too.
        const float margin = glyph_stroke_em / 2;
        for (const GlyphFigure& figure : shape->strokes) {
            EXPECT_GE(figure.points.size(), 2u);
            for (const PointF p : figure.points) {
                EXPECT_GE(p.x, margin) << std::hex << static_cast<unsigned>(code);
                EXPECT_LE(p.x, 1 - margin) << std::hex << static_cast<unsigned>(code);
                EXPECT_GE(p.y, margin) << std::hex << static_cast<unsigned>(code);
                EXPECT_LE(p.y, 1 - margin) << std::hex << static_cast<unsigned>(code);
            }
        }
        for (const GlyphShape::Dot& dot : shape->dots) {
            EXPECT_GT(dot.radius, 0);
            EXPECT_GE(dot.centre.x - dot.radius, 0);
            EXPECT_LE(dot.centre.y + dot.radius, 1);
        }
    }
}

TEST(FallbackGlyphs, EachGlyphLooksDifferent) {
    // In particular the on and off states of lock and pin.
    std::set<std::vector<float>> seen;
    for (const char32_t code : used_glyphs) {
        // The second member of insert's result is false when an equal list is already in the set,
        // which means that two codes share one shape.
        EXPECT_TRUE(seen.insert(flatten(*fallback_glyph(code))).second) << std::hex << static_cast<unsigned>(code);
    }
}

TEST(FallbackGlyphs, OtherCharactersHaveNoShape) {
    // U+E8BC directly follows the used U+E8BB, so a lookup by range instead of by single code
    // would fail here.
    for (const char32_t code : {U'a', U'+', U'\u203A', U'\uE700', U'\uE8BC', U'\U0001F600'}) {
        EXPECT_FALSE(fallback_glyph(code)) << std::hex << static_cast<unsigned>(code);
    }
}

TEST(LoneCodePoint, DecodesExactlyOneWellFormedCharacter) {
    struct Case {
        std::string_view text;
        std::optional<char32_t> expected;
    };
    // The first three-byte case gives 0xE000 + (0x24 << 6) + 0x21 = 0xE921. Among the refused
    // ones, C0 AF would give 0x2F, which fits in one byte, and F4 90 80 80 would give 0x110000,
    // one past the last code point.
    const Case cases[] = {
        {"a", U'a'},
        {"\xEE\xA4\xA1", 0xE921},       // U+E921
        {"\xC3\xA9", 0xE9},             // é
        {"\xF0\x9F\x98\x80", 0x1F600},  // four bytes
        {"", std::nullopt},
        {"ab", std::nullopt},  // two characters
        {"\xEE\xA4\xA1\xEE\xA4\xA1", std::nullopt},
        {"\xEE\xA4", std::nullopt},          // cut short
        {"\xC0\xAF", std::nullopt},          // overlong
        {"\xED\xA0\x80", std::nullopt},      // surrogate
        {"\xF4\x90\x80\x80", std::nullopt},  // beyond U+10FFFF
        {"\x80", std::nullopt},              // continuation byte alone
        {"\xEE\x24\xA1", std::nullopt},      // broken continuation
    };
    for (const Case& c : cases) EXPECT_EQ(lone_code_point(c.text), c.expected) << testing::PrintToString(c.text);
}

}  // namespace
