#include "render/palettes.h"

#include <gtest/gtest.h>

namespace {

struct ThemeRow {
    std::uint32_t theme;
    std::uint32_t red, background, menu, drag_card, accent, active_chip;
    float active_opacity, secondary_opacity, tertiary_opacity, card_opacity;
    std::uint32_t editor_background_gdi;
};

TEST(Palettes, EachThemeHasItsColours) {
    const ThemeRow rows[] = {
        {0, 0xFF7A70, 0x151515, 0x262626, 0x383838, 0x7AB8FF, 0xFFFFFF, 0.18f, 0.85f, 0.55f, 0.05f, 0x272727},
        {1, 0xFF7A70, 0x14161B, 0x21242C, 0x3A4660, 0x7AB8FF, 0x7AB8FF, 0.28f, 0.85f, 0.55f, 0.05f, 0x382F2B},
        {2, 0xCF3A30, 0xF1F1F0, 0xFFFFFF, 0xDCE6F6, 0x2468C8, 0x000000, 0.13f, 0.92f, 0.68f, 0.75f, 0xFFFFFF},
    };
    for (const ThemeRow& row : rows) {
        SCOPED_TRACE(row.theme);
        const Palette& p = theme_palette(row.theme);
        EXPECT_EQ(p.task_colours[0], row.red);
        EXPECT_EQ(p.background, row.background);
        EXPECT_EQ(p.menu_background, row.menu);
        EXPECT_EQ(p.drag_card, row.drag_card);
        EXPECT_EQ(p.accent, (Colour{row.accent, 1.0f}));
        EXPECT_EQ(p.active_chip, (Colour{row.active_chip, row.active_opacity}));
        EXPECT_FLOAT_EQ(p.secondary_text.opacity, row.secondary_opacity);
        EXPECT_FLOAT_EQ(p.tertiary_text.opacity, row.tertiary_opacity);
        EXPECT_FLOAT_EQ(p.card.opacity, row.card_opacity);
        EXPECT_EQ(p.editor_background, row.editor_background_gdi);
    }
}

TEST(Palettes, EditorColoursAreInGdiByteOrder) {
    // The blue theme's caption #7AB8FF is 0x00FFB87A as a COLORREF.
    EXPECT_EQ(theme_palette(1).editor_caption, 0xFFB87Au);
    EXPECT_EQ(theme_palette(2).editor_caption, 0xC86824u);
    EXPECT_EQ(theme_palette(0).editor_copy_fill, 0x3C3C3Cu);
    EXPECT_EQ(theme_palette(1).editor_copy_fill, 0x664A3Au);
}

TEST(Palettes, UnknownThemeIsDark) { EXPECT_EQ(theme_palette(7).background, 0x151515u); }

struct OpacityCase {
    bool pinned_or_locked;
    std::int32_t opacity;
    float background, secondary, tertiary;
};

TEST(Palettes, OpacityAndLegibilityFollowPinningAndLocking) {
    const OpacityCase cases[] = {
        {false, 40, 1.0f, 0.85f, 0.55f},  // a free panel is always opaque
        {true, 40, 0.4f, 1.0f, 0.8f},     // see-through: firmer small text
        {true, 100, 1.0f, 0.85f, 0.55f},  // opaque: the theme's own text
        {true, 99, 0.99f, 1.0f, 0.8f},
    };
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pinned_or_locked << " " << c.opacity);
        EXPECT_FLOAT_EQ(background_opacity(c.pinned_or_locked, c.opacity), c.background);
        const Palette p = paint_palette(0, c.pinned_or_locked, c.opacity);
        EXPECT_FLOAT_EQ(p.secondary_text.opacity, c.secondary);
        EXPECT_FLOAT_EQ(p.tertiary_text.opacity, c.tertiary);
        EXPECT_EQ(p.secondary_text.rgb, 0xC4C8D0u);
    }
}

TEST(Palettes, TaskColoursMapToTheFirstFourEntries) {
    const Palette& p = theme_palette(2);
    EXPECT_FALSE(has_task_colour(0));
    EXPECT_FALSE(has_task_colour(5));
    EXPECT_EQ(task_colour_rgb(p, 1), 0xCF3A30u);
    EXPECT_EQ(task_colour_rgb(p, 2), 0x9A6200u);
    EXPECT_EQ(task_colour_rgb(p, 3), 0x1F7A3Cu);
    EXPECT_EQ(task_colour_rgb(p, 4), 0x7448D0u);
}

}  // namespace
