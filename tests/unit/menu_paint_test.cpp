/*
 * Paints menu levels onto a canvas that records its calls and compares those calls with expected
 * ones. Their order matters, since later shapes cover earlier ones: ten shadow layers, the border
 * and the body come first, so the items start at call 12. The tests read the items' calls from
 * there or pick them out by kind, text or format. Positions are in DIP from the window's corner,
 * shadow margin included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_paint.h"
#include "recording_canvas.h"

namespace {

MenuItem item(const char* text, bool checked = false, TaskColour colour = TaskColour::None, MenuItems submenu = {}) {
    MenuItem result;
    result.text = text;
    result.checked = checked;
    result.colour = colour;
    result.submenu = std::move(submenu);
    return result;
}

// A window of 150 x 85 DIP: 130 visible, three items around a separator.
constexpr SizeF window{150, 10 + 10 + 28 + 9 + 28 + 10};

TEST(MenuPaint, ShadowBorderAndBodyUnderTheItems) {
    RecordingCanvas canvas;
    const Palette& palette = theme_palette(Theme::Light);
    ASSERT_EQ(paint_menu_level(canvas, palette, {item("Edit")}, {150, 58}, std::nullopt), draw_ok);
    ASSERT_GE(canvas.calls.size(), 12u);
    // Each layer lies 1 DIP further in than the one before, with a smaller radius and a higher
    // opacity, and all are shifted 2 DIP down. The last, at 9, spans 9 to 141 across with radius 9
    // and opacity 0.048, just outside the border at 10 to 140.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const CanvasCall& call = canvas.calls[static_cast<std::size_t>(i)];
        const auto f = static_cast<float>(i);
        EXPECT_EQ(call.op, CanvasOp::FillRoundedRect);
        EXPECT_EQ(call.rect, (RectF{f, f + 2, 150 - f, 58 - f + 2}));
        EXPECT_FLOAT_EQ(call.radius_x, 18 - f);
        EXPECT_EQ(call.colour.rgb, 0x000000u);
        EXPECT_FLOAT_EQ(call.colour.opacity, 0.012f + 0.004f * f);
    }
    // The border is a filled shape, not a stroke: the body, 1 DIP smaller on each side, is painted
    // over it and leaves a 1-DIP rim. The other way round the border would hide the body.
    EXPECT_EQ(canvas.calls[10].rect, (RectF{10, 10, 140, 48}));
    EXPECT_EQ(canvas.calls[10].colour, (Colour{palette.popup_border, 1.0f}));
    EXPECT_FLOAT_EQ(canvas.calls[10].radius_x, 9);
    EXPECT_EQ(canvas.calls[11].rect, (RectF{11, 11, 139, 47}));
    EXPECT_EQ(canvas.calls[11].colour, (Colour{0xFFFFFF, 1.0f}));
    EXPECT_FLOAT_EQ(canvas.calls[11].radius_x, 8);
}

TEST(MenuPaint, ItemsHighlightTextSeparatorAndArrow) {
    RecordingCanvas canvas;
    const Palette& palette = theme_palette(Theme::Dark);
    const MenuItems items = {item("Edit"), MenuItem{}, item("Color", false, TaskColour::None, {item("Red")})};
    ASSERT_EQ(paint_menu_level(canvas, palette, items, window, 2), draw_ok);
    const std::vector<CanvasCall> after(canvas.calls.begin() + 12, canvas.calls.end());

    std::vector<CanvasCall> expected;
    CanvasCall text;
    text.op = CanvasOp::DrawText;
    // The text starts at 43: the item's left edge at 15 plus a 28-DIP column for the check mark,
    // kept even though nothing is checked.
    text.rect = {43, 15, 111, 43};
    text.colour = palette.primary_text;
    text.text = "Edit";
    expected.push_back(text);
    CanvasCall line;
    line.op = CanvasOp::FillRect;
    // A 1-DIP line in the middle of the separator's 9 DIP, which run from 43 to 52; it stops 6 DIP
    // short of the items' edges at 15 and 135.
    line.rect = {21, 47, 129, 48};
    line.colour = palette.chip;
    expected.push_back(line);
    // The highlight has to come before the arrow and the text of its item, or it would cover them.
    CanvasCall hot;
    hot.op = CanvasOp::FillRoundedRect;
    hot.rect = {15, 52, 135, 80};
    hot.radius_x = hot.radius_y = 6;
    hot.colour = palette.active_chip;
    expected.push_back(hot);
    CanvasCall arrow;
    arrow.op = CanvasOp::DrawText;
    arrow.rect = {107, 52, 135, 80};
    arrow.colour = palette.secondary_text;
    arrow.text = "\uE76C";
    arrow.format = TextFormatId::IconSmall;
    arrow.centred = true;
    expected.push_back(arrow);
    text.rect = {43, 52, 111, 80};
    text.text = "Color";
    expected.push_back(text);
    EXPECT_EQ(after, expected);
}

// One look across menus: the check mark in front of the text in every menu,
// the colour dots (where a level has them) between it and the text.
TEST(MenuPaint, CheckMarksStandInFrontOfTheTextInEveryMenu) {
    struct Case {
        const char* name;
        MenuItems items;
        float text_left;
    };
    // A dot on item 0 moves the text of item 1 too, from 43 to 63, so "No color" leaves the dot
    // column free although it has no dot.
    const Case cases[] = {
        {"no dots", {item("40 %"), item("55 %", true)}, 43},
        {"dots", {item("Red", false, TaskColour::Red), item("No color", true)}, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        const Palette& palette = theme_palette(Theme::Blue);
        ASSERT_EQ(paint_menu_level(canvas, palette, c.items, {170, 86}, std::nullopt), draw_ok);
        const std::vector<CanvasCall> checks = canvas.calls_with_text("\uE73E");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].rect, (RectF{15, 43, 43, 71}));
        EXPECT_EQ(checks[0].colour, palette.accent);
        EXPECT_EQ(checks[0].format, TextFormatId::IconSmall);
        EXPECT_TRUE(checks[0].centred);
        const CanvasCall* text = canvas.first_text(c.items[1].text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->rect, (RectF{c.text_left, 43, 131, 71}));
    }
}

// A submenu that opens to the left has its arrow point there; the others,
// and items the list says nothing about, point right.
TEST(MenuPaint, SubmenuArrowsPointWhereTheirSubmenusOpen) {
    struct Case {
        const char* name;
        // One entry per item, not per submenu: entry 0 belongs to "Edit", which has no arrow, so
        // the two arrows answer to entries 1 and 2.
        std::vector<bool> submenu_left;
        std::vector<const char*> arrows;
    };
    const Case cases[] = {
        {"all to the right", {false, false, false}, {"\uE76C", "\uE76C"}},
        {"all to the left", {false, true, true}, {"\uE76B", "\uE76B"}},
        {"only the first", {false, true, false}, {"\uE76B", "\uE76C"}},
        {"nothing said", {}, {"\uE76C", "\uE76C"}},
    };
    const MenuItems items = {item("Edit"), item("Color", false, TaskColour::None, {item("Red")}),
                             item("Layout", false, TaskColour::None, {item("Auto")})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        ASSERT_EQ(paint_menu_level(canvas, theme_palette(Theme::Dark), items, {150, 114}, std::nullopt, c.submenu_left),
                  draw_ok);
        std::vector<std::string> arrows;
        for (const CanvasCall& call : canvas.calls) {
            // Check marks use IconSmall as well; with no item checked here, what is left are the
            // arrows.
            if (call.op == CanvasOp::DrawText && call.format == TextFormatId::IconSmall) arrows.push_back(call.text);
        }
        EXPECT_EQ(arrows, (std::vector<std::string>(c.arrows.begin(), c.arrows.end())));
    }
}

// Red takes palette entry 0 and Purple entry 3, one less than their colour values. The dots are
// centred in their rows, at 15 + 14 = 29 and 43 + 14 = 57, and "No color" draws none.
TEST(MenuPaint, ColourDotsInTheTaskColoursOfTheTheme) {
    for (Theme theme : {Theme::Dark, Theme::Light}) {
        SCOPED_TRACE(static_cast<int>(theme));
        RecordingCanvas canvas;
        const Palette& palette = theme_palette(theme);
        const MenuItems items = {item("Red", false, TaskColour::Red), item("Purple", true, TaskColour::Purple),
                                 item("No color")};
        ASSERT_EQ(paint_menu_level(canvas, palette, items, {150, 114}, std::nullopt), draw_ok);
        std::vector<CanvasCall> dots;
        for (const CanvasCall& call : canvas.calls) {
            if (call.op == CanvasOp::FillEllipse) dots.push_back(call);
        }
        ASSERT_EQ(dots.size(), 2u);
        EXPECT_EQ(dots[0].point, (PointF{50, 29}));
        EXPECT_FLOAT_EQ(dots[0].radius_x, 5);
        EXPECT_EQ(dots[0].colour, (Colour{palette.task_colours[0], 1.0f}));
        EXPECT_EQ(dots[1].point, (PointF{50, 57}));
        EXPECT_EQ(dots[1].colour, (Colour{palette.task_colours[3], 1.0f}));
    }
}

// The first text, "Edit", is made to fail: the error comes back as a negative value and "Exit" is
// not drawn any more.
TEST(MenuPaint, AFailingTextEndsThePaint) {
    RecordingCanvas canvas;
    canvas.fail_draw_text_at = 0;
    EXPECT_LT(
        paint_menu_level(canvas, theme_palette(Theme::Dark), {item("Edit"), item("Exit")}, {150, 86}, std::nullopt), 0);
    EXPECT_TRUE(canvas.calls_with_text("Exit").empty());
}

}  // namespace
