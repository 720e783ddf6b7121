#include "render/palettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

const Theme themes[] = {Theme::Dark, Theme::Blue, Theme::Light};

double channel(std::uint32_t rgb, int shift) { return static_cast<double>((rgb >> shift) & 0xFF) / 255.0; }

// Relative luminance of an sRGB colour.
double luminance(std::uint32_t rgb) {
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(channel(rgb, 16)) + 0.7152 * linear(channel(rgb, 8)) + 0.0722 * linear(channel(rgb, 0));
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour over an opaque one, as the panel composes it.
std::uint32_t over(Colour top, std::uint32_t below) {
    std::uint32_t out = 0;
    for (const int shift : {16, 8, 0}) {
        const double mixed = channel(top.rgb, shift) * top.opacity + channel(below, shift) * (1 - top.opacity);
        out |= static_cast<std::uint32_t>(std::lround(mixed * 255)) << shift;
    }
    return out;
}

// Hue in degrees, 0 to 360.
double hue(std::uint32_t rgb) {
    const double r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high == low) return 0;
    double h = high == r ? (g - b) / (high - low) : high == g ? 2 + (b - r) / (high - low) : 4 + (r - g) / (high - low);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

std::uint32_t from_gdi(std::uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

TEST(Palettes, EveryThemeIsItsOwnAndAnUnknownOneIsDark) {
    std::set<std::uint32_t> backgrounds;
    for (const Theme theme : themes) backgrounds.insert(theme_palette(theme).background);
    EXPECT_EQ(backgrounds.size(), 3u);
    EXPECT_EQ(&theme_palette(static_cast<Theme>(7)), &theme_palette(Theme::Dark));
}

// A colour typed wrong (a dark text in a dark theme, a swapped pair) shows up
// as text that can no longer be read on what it is drawn on.
TEST(Palettes, TextStaysLegibleOnWhatItIsDrawnOn) {
    for (const Theme theme : themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const Palette& p = theme_palette(theme);
        const std::uint32_t card = over(p.card, p.background);
        const struct {
            const char* name;
            Colour text;
            std::uint32_t below;
            double at_least;
        } cases[] = {
            {"primary on the background", p.primary_text, p.background, 4.5},
            {"primary on a card", p.primary_text, card, 4.5},
            {"secondary on a card", p.secondary_text, card, 4.5},
            {"tertiary on a card", p.tertiary_text, card, 3.0},
            {"error on the background", p.error, p.background, 4.5},
            {"text on the accent", p.on_accent, p.accent.rgb, 4.5},
            {"accent on a card", p.accent, card, 3.0},
            {"primary on the tooltip", p.primary_text, p.menu_background, 4.5},
            {"primary on the dragged card", p.primary_text, p.drag_card, 4.5},
            {"primary on the active chip", p.primary_text, over(p.active_chip, p.background), 4.5},
        };
        for (const auto& c : cases) {
            EXPECT_GE(contrast(over(c.text, c.below), c.below), c.at_least) << c.name;
        }
    }
}

// Each colour is looked up by its name and must look like it; a colour in the
// wrong slot, or a lookup one off, fails here. A coloured day's label is the
// colour itself on its own tint, so it must stay readable there.
TEST(Palettes, TaskColoursLookLikeTheirNames) {
    const struct {
        TaskColour colour;
        double hue_from, hue_to;  // degrees; from > to wraps past 0
    } names[] = {{TaskColour::Red, 345, 15},
                 {TaskColour::Yellow, 30, 65},
                 {TaskColour::Green, 90, 160},
                 {TaskColour::Purple, 250, 290}};
    for (const Theme theme : themes) {
        const Palette& p = theme_palette(theme);
        const std::uint32_t card = over(p.card, p.background);
        for (const auto& name : names) {
            SCOPED_TRACE(testing::Message()
                         << "theme " << static_cast<int>(theme) << " colour " << static_cast<int>(name.colour));
            ASSERT_TRUE(has_task_colour(name.colour));
            const std::uint32_t rgb = task_colour_rgb(p, name.colour);
            const double h = hue(rgb);
            if (name.hue_from < name.hue_to) {
                EXPECT_TRUE(h >= name.hue_from && h <= name.hue_to) << h;
            } else {
                EXPECT_TRUE(h >= name.hue_from || h <= name.hue_to) << h;
            }
            EXPECT_GE(contrast(rgb, card), 4.5);
            const std::uint32_t tint = over({rgb, 0.15f}, card);
            EXPECT_GE(contrast(rgb, tint), 3.0);
        }
    }
    EXPECT_FALSE(has_task_colour(TaskColour::None));
    EXPECT_FALSE(has_task_colour(static_cast<TaskColour>(5)));
    EXPECT_EQ(task_colour_rgb(theme_palette(Theme::Light), TaskColour::None), 0u);
    EXPECT_EQ(task_colour_rgb(theme_palette(Theme::Light), static_cast<TaskColour>(5)), 0u);
}

// The editor's text and caption are the panel's primary text and accent; stored
// the other way round they would show with red and blue swapped.
TEST(Palettes, EditorColoursAreInGdiByteOrder) {
    for (const Theme theme : themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const Palette& p = theme_palette(theme);
        EXPECT_EQ(from_gdi(p.editor_text), p.primary_text.rgb);
        EXPECT_EQ(from_gdi(p.editor_caption), p.accent.rgb);
        const std::uint32_t background = from_gdi(p.editor_background);
        EXPECT_GE(contrast(from_gdi(p.editor_text), background), 4.5);
        EXPECT_GE(contrast(from_gdi(p.editor_hint), background), 4.5);
        EXPECT_GE(contrast(from_gdi(p.editor_caption), background), 4.5);
    }
}

// Every popup (a menu, a tooltip, an editor, quick add) has a 1-px edge that
// a user sees against its own body and against what lies around it: the
// theme's panel, and a white window, over which the light theme's quick-add
// box opens as often as not. A user-interface edge needs 3:1.
TEST(Palettes, ThePopupEdgeStandsOutFromTheBodiesAndTheirSurroundings) {
    for (const Theme theme : themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const Palette& p = theme_palette(theme);
        struct Against {
            const char* name;
            std::uint32_t rgb;
        };
        std::vector<Against> against{{"the menu and tooltip body", p.menu_background},
                                     {"the editor's body", from_gdi(p.editor_background)},
                                     {"the panel", p.background},
                                     {"a card of the panel", over(p.card, p.background)}};
        if (theme == Theme::Light) against.push_back({"a white window", 0xFFFFFF});
        for (const Against& a : against) EXPECT_GE(contrast(p.popup_border, a.rgb), 3.0) << a.name;
    }
}

// The largest difference of the three channels.
int channel_distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (const int shift : {16, 8, 0}) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

// The editor opened over a row is a box of its own: its background is not the
// card's (nor the hovered row's), and the prompt's copy button is not the
// editor's background.
TEST(Palettes, TheEditorBoxStandsOutFromTheCardItIsOpenedOn) {
    for (const Theme theme : themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const Palette& p = theme_palette(theme);
        const std::uint32_t background = from_gdi(p.editor_background);
        const std::uint32_t card = over(p.card, p.background);
        const std::uint32_t hovered = over(p.hover, card);
        EXPECT_GE(channel_distance(background, card), 12);
        EXPECT_GE(channel_distance(background, hovered), 8);
        EXPECT_GE(channel_distance(from_gdi(p.editor_copy_fill), background), 12);
    }
}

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
        const Palette p = paint_palette(Theme::Dark, c.pinned_or_locked, c.opacity);
        EXPECT_FLOAT_EQ(p.secondary_text.opacity, c.secondary);
        EXPECT_FLOAT_EQ(p.tertiary_text.opacity, c.tertiary);
        // Only the opacities change, not the colours.
        EXPECT_EQ(p.secondary_text.rgb, theme_palette(Theme::Dark).secondary_text.rgb);
        EXPECT_EQ(p.tertiary_text.rgb, theme_palette(Theme::Dark).tertiary_text.rgb);
    }
}

}  // namespace
