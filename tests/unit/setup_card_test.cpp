/*
 * Checks the setup window's card without opening a window: which control lies under a point, the
 * window and icon sizes at different scales, the premultiplied icon pixels, and what gets painted.
 * The paint tests hand paint_setup_card a canvas that records its calls and a callback in place of
 * the icon drawing, then look up the recorded calls by text or rectangle. Layout is in DIPs on a
 * 400 x 440 card, and the same control rectangles serve the hit tests and the paint tests, so
 * moving a control means changing both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recording_canvas.h"
#include "render/palettes.h"
#include "setup/setup_card.h"

namespace {

// The numbers setup_control_at answers with and SetupCard::hovered takes; setup_no_control is the
// answer for a point outside all four.
constexpr std::uint8_t install_button = 0, startup_box = 1, shortcut_box = 2, close_button = 3;

struct HitCase {
    PointF point;
    std::uint8_t expected;
};

// Each control's left and top edges are inside, its right and bottom edges
// outside; the title, the tagline, the gap between the boxes and the footer
// belong to no control.
TEST(SetupHitTest, ControlEdges) {
    // Points come in pairs on either side of an edge, a tenth of a DIP apart: 39.9 misses the
    // startup row and 40 hits it, 359.9 hits and 360 misses. The rows end at 268 and start again
    // at 272, so 268 and 271.9 hit neither.
    const HitCase cases[] = {
        {{356, 12}, close_button},
        {{387.9f, 39.9f}, close_button},
        {{355.9f, 20}, setup_no_control},
        {{388, 20}, setup_no_control},
        {{370, 11.9f}, setup_no_control},
        {{370, 40}, setup_no_control},
        {{40, 236}, startup_box},
        {{359.9f, 267.9f}, startup_box},
        {{39.9f, 250}, setup_no_control},
        {{360, 250}, setup_no_control},
        {{200, 268}, setup_no_control},
        {{200, 271.9f}, setup_no_control},
        {{40, 272}, shortcut_box},
        {{359.9f, 303.9f}, shortcut_box},
        {{200, 304}, setup_no_control},
        {{40, 330}, install_button},
        {{359.9f, 373.9f}, install_button},
        {{360, 350}, setup_no_control},
        {{200, 374}, setup_no_control},
        {{200, 329.9f}, setup_no_control},
        {{200, 150}, setup_no_control},
        {{200, 190}, setup_no_control},
        {{200, 400}, setup_no_control},
        {{0, 0}, setup_no_control},
        {{399.9f, 439.9f}, setup_no_control},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(setup_control_at(c.point), c.expected);
    }
}

TEST(SetupWindowSize, PixelsAtEachScale) {
    EXPECT_EQ(setup_window_pixels(1.0f), (SizeI{400, 440}));
    EXPECT_EQ(setup_window_pixels(1.25f), (SizeI{500, 550}));
    EXPECT_EQ(setup_window_pixels(1.5f), (SizeI{600, 660}));
    // Truncated, not rounded: 400 x 1.0025 is 401 and 440 x 1.0025 is 441.1.
    EXPECT_EQ(setup_window_pixels(1.0025f), (SizeI{401, 441}));
}

// The icon is 88 DIPs wide, so it needs 88 x dpi / 96 pixels, and the 128-pixel image serves until
// that exceeds 128. The larger image is then scaled down instead of the smaller one being scaled
// up.
TEST(SetupIcon, ImageSizeByDpi) {
    EXPECT_EQ(setup_icon_pixels(96), 128);   // 100 %: 88 pixels
    EXPECT_EQ(setup_icon_pixels(120), 128);  // 125 %: 110 pixels
    EXPECT_EQ(setup_icon_pixels(144), 256);  // 150 %: 132 pixels
    EXPECT_EQ(setup_icon_pixels(192), 256);  // 200 %
    // 128 pixels exactly still come from the small image; just above, the large one.
    EXPECT_EQ(setup_icon_pixels(128.0f * 96.0f / 88.0f), 128);
    // 88 x 140 / 96 is 128.33 pixels, just too many for the small image.
    EXPECT_EQ(setup_icon_pixels(140), 256);
}

// Alpha is the top byte and stays as it is; each colour byte becomes colour x alpha / 255. In
// 0x80FF8040 alpha is 128, so 255, 128 and 64 become 128, 64 and 32, giving 0x80804020. A fully
// transparent pixel loses its colour altogether.
TEST(SetupIcon, PremultipliesEveryPixel) {
    std::vector<std::uint32_t> pixels = {0xFFFFFFFF, 0x00FFFFFF, 0x80FF8040, 0x40102030, 0xFF123456};
    premultiply_bgra(pixels);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, 0x00000000, 0x80804020, 0x4004080C, 0xFF123456}));
}

// Paints one card onto a recording canvas. The card keeps its changes from one paint to the next
// within a test, while the recorded calls cover the latest paint only.
class SetupPaint : public testing::Test {
protected:
    RecordingCanvas canvas;
    SetupCard card;
    // Empty when the last paint never reached the icon callback.
    std::optional<RectF> icon_box;
    // How many canvas calls came before the icon. Read it only when icon_box is set, as paint()
    // clears that one and leaves this count alone.
    std::size_t calls_before_icon = 0;

    SetupPaint() { card.texts = &ui_text_record(0); }

    // Passing anything but draw_ok makes the icon step fail, as the callback returns this value to
    // paint_setup_card.
    DrawStatus paint(DrawStatus icon_result = draw_ok) {
        // Without a fresh canvas, calls from earlier loop passes would be found again. This also
        // drops a fail_draw_text_at set beforehand, so a test that uses it has to call
        // paint_setup_card itself.
        canvas = RecordingCanvas{};
        icon_box.reset();
        return paint_setup_card(canvas, card, [&](RectF box) {
            icon_box = box;
            calls_before_icon = canvas.calls.size();
            return icon_result;
        });
    }

    // Null when the text was not drawn. The pointer leads into canvas.calls, so it must not be
    // used after the next paint().
    const CanvasCall* text(std::string_view wanted) const { return canvas.first_text(wanted); }

    // The fills of a rectangle, in order.
    std::vector<Colour> fills_of(RectF rect) const {
        std::vector<Colour> found;
        for (const CanvasCall& call : canvas.calls) {
            // Rectangles are compared exactly, so a highlight is found only under the very
            // rectangle of its control, and the other fills of the card do not get in.
            if (call.op == CanvasOp::FillRoundedRect && call.rect == rect) found.push_back(call.colour);
        }
        return found;
    }
};

// Each 18-DIP square sits 10 in from its row's left edge and is centred in the row's 32: 236 + (32
// - 18) / 2 = 243. The shortcut row repeats the startup row 36 lower.
const RectF startup_row{40, 236, 360, 268};
const RectF shortcut_row{40, 272, 360, 304};
const RectF startup_square{50, 243, 68, 261};
const RectF shortcut_square{50, 279, 68, 297};
const RectF install_rect{40, 330, 360, 374};
const RectF close_rect{356, 12, 388, 40};
// A private-use character that shows as a tick only in an icon font, which is why the tests check
// the format along with the text.
const char* const check_mark = "\uE73E";

TEST_F(SetupPaint, FrameThenIconThenTexts) {
    ASSERT_EQ(paint(), draw_ok);
    // The checks below index the first two calls.
    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].op, CanvasOp::FillRoundedRect);
    EXPECT_EQ(canvas.calls[0].rect, (RectF{0, 0, 400, 440}));
    EXPECT_FLOAT_EQ(canvas.calls[0].radius_x, 16);
    EXPECT_FLOAT_EQ(canvas.calls[0].radius_y, 16);
    EXPECT_EQ(canvas.calls[0].colour, (Colour{0x3D3D3D, 1.0f}));
    // The second fill is inset by 1 on every side with a radius smaller by 1, so the first stays
    // visible as an even border, round the corners too.
    EXPECT_EQ(canvas.calls[1].rect, (RectF{1, 1, 399, 439}));
    EXPECT_FLOAT_EQ(canvas.calls[1].radius_x, 15);
    EXPECT_EQ(canvas.calls[1].colour, (Colour{0x151515, 1.0f}));

    // The 88-DIP icon centred at the top, drawn over the frame and under everything else.
    ASSERT_TRUE(icon_box);
    // (400 - 88) / 2 = 156 on the left, and 156 + 88 = 244 on the right.
    EXPECT_EQ(*icon_box, (RectF{156, 40, 244, 128}));
    EXPECT_EQ(calls_before_icon, 2u);

    const CanvasCall* title = text("Tavolin");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->format, TextFormatId::Large);
    EXPECT_EQ(title->rect, (RectF{20, 142, 380, 174}));
    EXPECT_EQ(title->colour, (Colour{0xF2F3F5, 1.0f}));
    EXPECT_TRUE(title->centred);

    const CanvasCall* tagline = text("Your tasks, always in sight");
    ASSERT_NE(tagline, nullptr);
    EXPECT_EQ(tagline->format, TextFormatId::Regular);
    EXPECT_EQ(tagline->rect, (RectF{20, 178, 380, 200}));
    EXPECT_EQ(tagline->colour, (Colour{0xC4C8D0, 0.85f}));
    EXPECT_TRUE(tagline->centred);

    const CanvasCall* close = text("\uE8BB");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->format, TextFormatId::IconRegular);
    EXPECT_EQ(close->rect, close_rect);
    EXPECT_EQ(close->colour, (Colour{0xC4C8D0, 0.85f}));
    EXPECT_TRUE(close->centred);
}

// The card's accent is the panel's own (its dark theme's, the card being
// dark), with the panel's text colour on it.
const Colour panel_accent = theme_palette(Theme::Dark).accent;
const Colour on_panel_accent = theme_palette(Theme::Dark).on_accent;

// The card is painted with its defaults: not installed, startup checked, shortcut unchecked,
// nothing hovered.
TEST_F(SetupPaint, FreshInstallOffersInstallWithStartupChecked) {
    ASSERT_EQ(paint(), draw_ok);
    const CanvasCall* button = text("Install");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text("Update"), nullptr);
    EXPECT_EQ(button->format, TextFormatId::Semibold);
    EXPECT_EQ(button->rect, install_rect);
    EXPECT_EQ(button->colour, on_panel_accent);
    EXPECT_TRUE(button->centred);
    EXPECT_EQ(fills_of(install_rect), (std::vector<Colour>{panel_accent}));

    EXPECT_EQ(fills_of(startup_square), (std::vector<Colour>{panel_accent}));
    EXPECT_EQ(fills_of(shortcut_square), (std::vector<Colour>{{0xFFFFFF, 0.14f}}));
    const std::vector<CanvasCall> marks = canvas.calls_with_text(check_mark);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].rect, startup_square);
    EXPECT_EQ(marks[0].colour, on_panel_accent);
    EXPECT_EQ(marks[0].format, TextFormatId::IconRegular);
    EXPECT_TRUE(marks[0].centred);

    const CanvasCall* startup = text("Start with Windows");
    ASSERT_NE(startup, nullptr);
    // The label starts 12 to the right of the square and runs to the row's end; it is not centred,
    // so both labels begin at the same x.
    EXPECT_EQ(startup->rect, (RectF{80, 236, 360, 268}));
    EXPECT_EQ(startup->colour, (Colour{0xF2F3F5, 1.0f}));
    EXPECT_FALSE(startup->centred);
    const CanvasCall* shortcut = text("Desktop shortcut");
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->rect, (RectF{80, 272, 360, 304}));
    EXPECT_FALSE(shortcut->centred);

    // The version is written out here, in StatusTextReplacesTheVersionInLightRed and in
    // TextsInTheCurrentLanguage; change all three together.
    const CanvasCall* footer = text("No account, works offline · version 1.0.0");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->format, TextFormatId::Small);
    EXPECT_EQ(footer->rect, (RectF{20, 388, 380, 420}));
    EXPECT_EQ(footer->colour, (Colour{0xC4C8D0, 0.55f}));
    EXPECT_TRUE(footer->centred);
    // The footer is the last thing drawn.
    EXPECT_EQ(&canvas.calls.back(), footer);
}

TEST_F(SetupPaint, FoundInstallationOffersUpdateWithItsChoices) {
    struct Case {
        bool start_with_windows, desktop_shortcut;
    };
    // The fourth combination, startup alone, is what the fresh install test paints.
    for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.start_with_windows << c.desktop_shortcut);
        card.installed = true;
        card.start_with_windows = c.start_with_windows;
        card.desktop_shortcut = c.desktop_shortcut;
        ASSERT_EQ(paint(), draw_ok);
        EXPECT_NE(text("Update"), nullptr);
        EXPECT_EQ(text("Install"), nullptr);
        const auto box_colour = [](bool checked) { return checked ? panel_accent : Colour{0xFFFFFF, 0.14f}; };
        EXPECT_EQ(fills_of(startup_square), (std::vector<Colour>{box_colour(c.start_with_windows)}));
        EXPECT_EQ(fills_of(shortcut_square), (std::vector<Colour>{box_colour(c.desktop_shortcut)}));
        std::vector<RectF> marked;
        for (const CanvasCall& mark : canvas.calls_with_text(check_mark)) marked.push_back(mark.rect);
        // Filled in drawing order, startup first, because comparing the vectors compares the order
        // of the ticks as well.
        std::vector<RectF> expected;
        if (c.start_with_windows) expected.push_back(startup_square);
        if (c.desktop_shortcut) expected.push_back(shortcut_square);
        EXPECT_EQ(marked, expected);
    }
}

// A status takes over the footnote's box and format but is drawn at full opacity, where the
// footnote has 0.55.
TEST_F(SetupPaint, StatusTextReplacesTheVersionInLightRed) {
    card.status = "C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe: Access is denied. (os error 5)";
    ASSERT_EQ(paint(), draw_ok);
    EXPECT_EQ(text("No account, works offline · version 1.0.0"), nullptr);
    const CanvasCall* footer = text(*card.status);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->rect, (RectF{20, 388, 380, 420}));
    EXPECT_EQ(footer->format, TextFormatId::Small);
    EXPECT_EQ(footer->colour, (Colour{0xFF8A80, 1.0f}));
    EXPECT_TRUE(footer->centred);
}

// Each hovered control gets its highlight under its content; the others none.
TEST_F(SetupPaint, HoverHighlightsOnlyTheHoveredControl) {
    struct Case {
        std::uint8_t hovered;
        // The fills expected in each control's rectangle, in drawing order. Only the install
        // button has a fill of its own at rest, so its highlight comes second, over the accent;
        // the others have none until hovered.
        std::vector<Colour> close, startup, shortcut, install;
    };
    const Colour accent = panel_accent;
    const Case cases[] = {
        {setup_no_control, {}, {}, {}, {accent}},
        {close_button, {{0xFFFFFF, 0.10f}}, {}, {}, {accent}},
        {startup_box, {}, {{0xFFFFFF, 0.05f}}, {}, {accent}},
        {shortcut_box, {}, {}, {{0xFFFFFF, 0.05f}}, {accent}},
        {install_button, {}, {}, {}, {accent, {0xFFFFFF, 0.15f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hovered));
        card.hovered = c.hovered;
        ASSERT_EQ(paint(), draw_ok);
        EXPECT_EQ(fills_of(close_rect), c.close);
        EXPECT_EQ(fills_of(startup_row), c.startup);
        EXPECT_EQ(fills_of(shortcut_row), c.shortcut);
        EXPECT_EQ(fills_of(install_rect), c.install);
    }
    // The row's highlight lies under its box.
    card.hovered = startup_box;
    ASSERT_EQ(paint(), draw_ok);
    std::vector<RectF> order;
    for (const CanvasCall& call : canvas.calls) {
        if (call.rect == startup_row || call.rect == startup_square) order.push_back(call.rect);
    }
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], startup_row);
    EXPECT_EQ(order[1], startup_square);
}

// The expected texts come from the same record the card is given, so this checks which TextId goes
// where and leaves the wording free to change.
TEST_F(SetupPaint, TextsInTheCurrentLanguage) {
    const UiText& german = ui_text_record(3);
    card.texts = &german;
    card.installed = true;
    ASSERT_EQ(paint(), draw_ok);
    EXPECT_NE(text(german.text(TextId::SetupTagline)), nullptr);
    EXPECT_NE(text(german.text(TextId::Update)), nullptr);
    EXPECT_NE(text(german.text(TextId::StartWithWindows)), nullptr);
    EXPECT_NE(text(german.text(TextId::DesktopShortcut)), nullptr);
    EXPECT_NE(text(std::string(german.text(TextId::SetupFootnote)) + " 1.0.0"), nullptr);
}

// The boxes follow the window's DIP width (it is 400 at every scale, less a
// truncated pixel).
TEST_F(SetupPaint, CentredBoxesFollowTheWidth) {
    // 499 x 549 pixels at 125 % come to this size. The icon then starts at 199.6 - 44 = 155.6, and
    // the title's box ends 20 short of the right edge, at 379.2.
    card.size = {399.2f, 439.2f};
    ASSERT_EQ(paint(), draw_ok);
    EXPECT_EQ(canvas.calls[0].rect, (RectF{0, 0, 399.2f, 439.2f}));
    ASSERT_TRUE(icon_box);
    EXPECT_FLOAT_EQ(icon_box->left, 399.2f / 2 - 44);
    EXPECT_EQ(text("Tavolin")->rect.right, 379.2f);
}

// Any failing step fails the whole paint, so that nothing half-drawn is shown.
TEST_F(SetupPaint, AFailingStepFailsThePaint) {
    // The value is arbitrary; the test asks only that the result is not draw_ok.
    EXPECT_NE(paint(-7), draw_ok);
    EXPECT_EQ(text("Tavolin"), nullptr);  // nothing after the icon was drawn
    // Every one of the text calls: title, tagline, close glyph, check mark,
    // two labels, the button and the footer.
    for (long n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        canvas = RecordingCanvas{};
        // Text calls count from 0 on each fresh canvas. There are eight because the default card
        // has one box ticked; a second tick would add a call and shift those after it.
        canvas.fail_draw_text_at = n;
        EXPECT_NE(paint_setup_card(canvas, card, [](RectF) { return draw_ok; }), draw_ok);
    }
    canvas = RecordingCanvas{};
    // One past the last text call, so nothing fails. Success here shows that the loop above
    // covered every text call.
    canvas.fail_draw_text_at = 8;
    EXPECT_EQ(paint_setup_card(canvas, card, [](RectF) { return draw_ok; }), draw_ok);
}

}  // namespace
