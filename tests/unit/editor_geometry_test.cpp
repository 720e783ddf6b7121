/*
 * Checks the arithmetic that places the text editors on the screen. Lengths in DIP times a scale
 * become whole pixels; a popup is laid over a row, the panel or the work area, and its edit field
 * is placed inside it. The results build on each other: the popup is stored at its base height,
 * fitting derives the grown popup from that and the number of lines, and a drag replaces the
 * stored place. One test paints a real row and compares the editor with the drawing; the others
 * pass in plain numbers.
 */
#include "services/editor_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "paint_fixture.h"

// GoogleTest finds PrintTo through the argument's own namespace, so this stands outside the
// unnamed namespace below, where it would not be found. A failed comparison then shows the four
// edges instead of raw bytes.
void PrintTo(const RectI& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

// Calls the RectI version, so it has to come after it.
void PrintTo(const EditorFit& fit, std::ostream* out) {
    *out << "popup ";
    PrintTo(fit.popup, out);
    *out << " edit ";
    PrintTo(fit.edit, out);
    *out << (fit.scroll_to_top ? " to top" : " scrolls");
}

namespace {

constexpr RectI full_hd_work{0, 0, 1920, 1040};

// The products are exact in a float, so a half here is a true half: 13 x 1.5 = 19.5 gives 20
// rounded and 19 truncated, and -0.5 gives -1 and 0.
TEST(EditorGeometry, DipBecomePixelsRoundedHalfAwayFromZeroOrTruncated) {
    const struct {
        float dip, scale;
        std::int32_t rounded, truncated;
    } cases[] = {
        {13, 1.5f, 20, 19}, {12.5f, 1, 13, 12},  {28, 1.25f, 35, 35},   {14, 1.75f, 25, 24},
        {-0.5f, 1, -1, 0},  {16, 1.25f, 20, 20}, {184, 1.5f, 276, 276}, {30, 1.25f, 38, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dip << " x " << c.scale);
        EXPECT_EQ(px_round(c.dip, c.scale), c.rounded);
        EXPECT_EQ(px_trunc(c.dip, c.scale), c.truncated);
    }
}

// Left, top and width come from the region, scaled and set off from the panel's corner. The height
// is 28 DIP whatever the region's: at 1.5 the second row gives 100 + 27 = 127, 50 + 81 = 131, a
// width of 309 and a height of 42, although its region is only 26 DIP high.
TEST(EditorGeometry, InPlaceEditorLiesOverItsRowAtTheBaseHeight) {
    const struct {
        RectI panel;
        RectF region;
        float scale;
        RectI popup;
    } cases[] = {
        {{100, 50, 1000, 510}, {18, 54, 224, 80}, 1, {118, 104, 324, 132}},
        {{100, 50, 1450, 830}, {18, 54, 224, 80}, 1.5f, {127, 131, 436, 173}},
        // Halves round away from zero, each length on its own.
        {{0, 0, 800, 400}, {18.5f, 10.5f, 100.5f, 30}, 1, {19, 11, 101, 39}},
        {{-1800, -20, -800, 440}, {10, 20, 110, 46}, 1.25f, {-1787, 5, -1662, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region.left << " x " << c.scale);
        EXPECT_EQ(in_place_rect(c.panel, c.region, c.scale), c.popup);
    }
}

// The text starts 2 DIP inside the region and the popup 6 DIP before the text, so a region at 40
// gives 40 + 2 - 6 = 36. The right edge stays the region's, except in the last row: 41 would leave
// a width of 5, so the popup is widened to 12, one inset of 6 on either side.
TEST(EditorGeometry, TheEditorOfATasksTextReachesBeyondTheTextOnItsLeftAndToTheRegionsRight) {
    const struct {
        RectI panel;
        RectF region;
        float scale;
        RectI popup;
    } cases[] = {
        // The row's text at x 42 and y 58 DIP: 6 DIP further left, 4 higher.
        {{100, 50, 1000, 510}, {40, 54, 224, 80}, 1, {136, 104, 324, 132}},
        {{100, 50, 1450, 830}, {40, 54, 224, 80}, 1.5f, {154, 131, 436, 173}},
        {{100, 50, 1225, 700}, {40, 54, 224, 80}, 1.25f, {145, 118, 380, 153}},
        // A region narrower than the insets still holds them.
        {{0, 0, 800, 400}, {40, 10, 41, 36}, 1, {36, 10, 48, 38}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region.left << " x " << c.scale);
        EXPECT_EQ(row_edit_rect(c.panel, c.region, c.scale), c.popup);
    }
}

// The popup is 560 by 420 DIP. Around a panel from 856 to 1896 the centre is 1376, and 1376 - 280
// = 1096. A popup that would stick out is shifted whole, not clipped: 1720 to 2280 becomes 1360 to
// 1920. It shrinks only when the work area is smaller. Left of the primary monitor the halving
// goes towards zero: -1401 / 2 is -700, which gives -980.
TEST(EditorGeometry, PromptEditorIsCentredOnThePanelAndKeptInsideTheWorkArea) {
    const struct {
        const char* name;
        RectI work, panel;
        float scale;
        RectI popup;
    } cases[] = {
        {"centred", full_hd_work, {856, 24, 1896, 484}, 1, {1096, 44, 1656, 464}},
        {"pushed left from the right edge", full_hd_work, {1700, 600, 2300, 1000}, 1, {1360, 590, 1920, 1010}},
        {"pushed down from the top edge", full_hd_work, {-200, -400, 200, 100}, 1, {0, 0, 560, 420}},
        {"no larger than the work area", {0, 0, 500, 300}, {0, 0, 400, 200}, 1, {0, 0, 500, 300}},
        {"at 150 %", full_hd_work, {300, 100, 1860, 790}, 1.5f, {660, 130, 1500, 760}},
        {"a monitor left of the primary", {-1920, 0, 0, 1040}, {-1001, 100, -400, 500}, 1, {-980, 90, -420, 510}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prompt_rect(c.work, c.panel, c.scale), c.popup);
    }
}

// The quarter is taken of the work area's height and counted from its top edge: 40 + 1040 / 4 =
// 300. It does not depend on the scale, so at 1.5 the top stays at 260 while the box grows to 840
// by 66. A narrower work area limits the width, as in the last row.
TEST(EditorGeometry, QuickAddIsCentredAcrossAQuarterDown) {
    const struct {
        RectI work;
        float scale;
        RectI popup;
    } cases[] = {
        {full_hd_work, 1, {680, 260, 1240, 304}},
        {{0, 40, 1920, 1080}, 1, {680, 300, 1240, 344}},
        {full_hd_work, 1.5f, {540, 260, 1380, 326}},
        {{0, 0, 400, 600}, 1, {0, 150, 400, 194}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(quick_add_rect(c.work, c.scale), c.popup);
    }
}

// What the popup's height includes depends on the mode. The prompt's 420 contain its bands, so its
// edit ends at 420 - 48 = 372. Quick add's 44 are the box without bands, so the edit moves down by
// the upper band and keeps its height, from 34 to 78.
TEST(EditorGeometry, BandsAndTheEditInsideThePopup) {
    const struct {
        EditorMode mode;
        SizeI popup;
        float scale;
        EditorBands bands;
        RectI edit;
    } cases[] = {
        {EditorMode::NewTask, {206, 28}, 1, {0, 0}, {8, 0, 198, 28}},
        // A task's text: without inner margins, 6 DIP in from the left and 4 from the top.
        {EditorMode::EditText, {215, 28}, 1, {0, 0}, {6, 4, 209, 32}},
        {EditorMode::EditText, {318, 42}, 1.5f, {0, 0}, {9, 6, 309, 48}},
        // Room for the scroll bar: half a margin on the right.
        {EditorMode::EditPrompt, {560, 420}, 1, {44, 48}, {16, 44, 552, 372}},
        {EditorMode::EditPrompt, {840, 630}, 1.5f, {66, 72}, {24, 66, 828, 558}},
        {EditorMode::QuickAdd, {560, 44}, 1, {34, 34}, {16, 34, 544, 78}},
        {EditorMode::QuickAdd, {700, 55}, 1.25f, {43, 43}, {20, 43, 680, 98}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " x " << c.scale);
        const EditorBands bands = editor_bands(c.mode, c.scale);
        EXPECT_EQ(bands, c.bands);
        EXPECT_EQ(edit_child_rect(c.mode, c.popup, bands, c.scale), c.edit);
    }
}

// The height is the base, plus a line height for each line after the first, plus both bands: 28 +
// 2 x 18 = 64 for three lines. From six lines on it stays at 118 and scroll_to_top is false. The
// edit is centred across the popup and within the base height: (206 - 190) / 2 = 8 and (28 - 18) /
// 2 = 5.
TEST(EditorGeometry, GrowingEditorsAddALinePerLineUpToSixAndGrowUpwardsNearTheBottom) {
    const RectI in_place{100, 200, 306, 228};  // base height 28
    // Stored without its bands, 44 high; fitting adds the two of 34, which makes 112 for one line.
    const RectI quick_add{680, 260, 1240, 304};
    const struct {
        const char* name;
        RectI stored;
        std::int32_t line_height;
        EditorBands bands;
        // The popup's lower edge may reach this limit less a quarter of the base height, and
        // beyond that the whole popup moves up. With 240 the lowest edge is 233, so a height of 64
        // puts the top at 169.
        std::int32_t bottom_limit, lines, edit_width;
        EditorFit fit;
    } cases[] = {
        {"one line", in_place, 18, {0, 0}, 1000, 1, 190, {{100, 200, 306, 228}, {8, 5, 198, 23}, true}},
        {"no line counts as one", in_place, 18, {0, 0}, 1000, 0, 190, {{100, 200, 306, 228}, {8, 5, 198, 23}, true}},
        {"three lines", in_place, 18, {0, 0}, 1000, 3, 190, {{100, 200, 306, 264}, {8, 5, 198, 59}, true}},
        {"six lines stop the growth",
         in_place,
         18,
         {0, 0},
         1000,
         6,
         190,
         {{100, 200, 306, 318}, {8, 5, 198, 113}, false}},
        {"the seventh scrolls inside",
         in_place,
         18,
         {0, 0},
         1000,
         7,
         190,
         {{100, 200, 306, 318}, {8, 5, 198, 113}, false}},
        // A quarter of the base height (7) stays free above the panel's bottom.
        {"one line near the bottom fits",
         in_place,
         18,
         {0, 0},
         235,
         1,
         190,
         {{100, 200, 306, 228}, {8, 5, 198, 23}, true}},
        {"grows upwards near the bottom",
         in_place,
         18,
         {0, 0},
         240,
         3,
         190,
         {{100, 169, 306, 233}, {8, 5, 198, 59}, true}},
        {"moves up at once over the bottom row",
         in_place,
         18,
         {0, 0},
         230,
         1,
         190,
         {{100, 195, 306, 223}, {8, 5, 198, 23}, true}},
        {"quick add with its bands",
         quick_add,
         23,
         {34, 34},
         1040,
         1,
         528,
         {{680, 260, 1240, 372}, {16, 44, 544, 67}, true}},
        {"quick add, two lines",
         quick_add,
         23,
         {34, 34},
         1040,
         2,
         528,
         {{680, 260, 1240, 395}, {16, 44, 544, 90}, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fit_growing_editor(c.stored, c.line_height, c.bands, c.bottom_limit, c.lines, c.edit_width), c.fit);
    }
}

// A given origin replaces the centring of the edit. Centred, a line of 16 in a height of 28 would
// start at 6, but the row's text lies 4 below the popup's top, and the first line would jump when
// the editor opens. The origin is in pixels, hence {9, 6} at 150 %.
TEST(EditorGeometry, TheEditorOfATasksTextKeepsItsEditWhereTheRowsTextWasAsItGrows) {
    const RectI stored{136, 104, 324, 132};
    const struct {
        const char* name;
        std::int32_t bottom_limit, lines;
        PointI origin;
        EditorFit fit;
    } cases[] = {
        {"one line", 500, 1, {6, 4}, {{136, 104, 324, 132}, {6, 4, 182, 20}, true}},
        {"three lines", 500, 3, {6, 4}, {{136, 104, 324, 164}, {6, 4, 182, 52}, true}},
        {"at 150 %", 500, 2, {9, 6}, {{136, 104, 324, 148}, {9, 6, 185, 38}, true}},
        {"grows upwards near the bottom", 150, 3, {6, 4}, {{136, 83, 324, 143}, {6, 4, 182, 52}, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fit_growing_editor(stored, 16, {0, 0}, c.bottom_limit, c.lines, 176, c.origin), c.fit);
    }
}

// The editor of a task's text sits over the row's text as the rows draw it:
// its EDIT's first pixel is the pixel the row's text started on, at every
// scale, and it wraps at the row's width.
class RowEditor : public PaintFixture {};

TEST_F(RowEditor, TheEditorsTextStartsWhereTheRowDrewIt) {
    const std::string text = "Write the report for the fourth quarter";
    const std::optional<std::int32_t> id = store.add_task(AreaKey::undated(), end_of_list, text, false, 0);
    ASSERT_TRUE(id);
    paint();
    // Points into the painted map, so nothing may be painted again before the last use below.
    const HitRegion* region = nullptr;
    for (const HitRegion& r : map.regions()) {
        if (r.kind == HitKind::RowText && r.a == static_cast<std::uint32_t>(*id)) region = &r;
    }
    ASSERT_NE(region, nullptr);
    const CanvasCall* drawn = nullptr;
    for (const CanvasCall& call : canvas.calls) {
        // The store holds just this task, so its text is enough to pick out the layout call.
        if (call.op == CanvasOp::DrawTextLayout && call.layout.text == text) drawn = &call;
    }
    ASSERT_NE(drawn, nullptr);
    const RectI panel{300, 120, 1500, 900};
    for (const float scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}) {
        SCOPED_TRACE(scale);
        const RectI popup = row_edit_rect(panel, region->rect, scale);
        const RectI edit = edit_child_rect(EditorMode::EditText, popup.size(), {0, 0}, scale);
        // The popup's and the edit's offsets are rounded separately, yet their sum must equal the
        // drawn point rounded once. Hence the exact comparison, also at 1.25 and 1.75, where
        // halves occur.
        EXPECT_EQ(popup.left + edit.left, panel.left + px_round(drawn->point.x, scale));
        EXPECT_EQ(popup.top + edit.top, panel.top + px_round(drawn->point.y, scale));
        // Pixels are whole and the scaled layout width need not be, so the wrapping width gets a
        // tolerance.
        EXPECT_NEAR(edit.width(), drawn->layout.max_width * scale, 1.5);
    }
}

// Text that fills the box exactly needs no bar: 10 lines of 19 make 190, and the eleventh brings
// it. The huge case multiplies to 2^32, which cut to 32 bits would be 0 and look like a text that
// fits.
TEST(EditorGeometry, PromptScrollBarOnlyForTextTallerThanTheBox) {
    EXPECT_FALSE(prompt_needs_scroll_bar(19, 10, 190));
    EXPECT_TRUE(prompt_needs_scroll_bar(19, 11, 190));
    EXPECT_FALSE(prompt_needs_scroll_bar(19, 1, 328));
    // Huge counts do not wrap around.
    EXPECT_TRUE(prompt_needs_scroll_bar(1 << 20, 1 << 12, 328));
}

// The button is centred in the lower band: 420 - 48 = 372, plus (48 - 30) / 2 gives 381. The
// prompt's hint ends 16 DIP before the button, at 360, while quick add's runs on to the right
// margin. The corner is truncated, not rounded: 14 x 1.25 = 17.5 gives 17.
TEST(EditorGeometry, CaptionCopyButtonAndHintOfThePopupModes) {
    const struct {
        EditorMode mode;
        // The whole client area with its bands: quick add's 112 are the box of 44 and twice 34.
        SizeI client;
        float scale;
        RectI caption, button, hint;
        std::int32_t corner;
    } cases[] = {
        {EditorMode::EditPrompt, {560, 420}, 1, {16, 0, 544, 44}, {376, 381, 544, 411}, {16, 372, 360, 420}, 14},
        {EditorMode::EditPrompt, {840, 630}, 1.5f, {24, 0, 816, 66}, {564, 571, 816, 616}, {24, 558, 540, 630}, 21},
        {EditorMode::QuickAdd, {560, 112}, 1, {16, 0, 544, 34}, {376, 80, 544, 110}, {16, 78, 544, 112}, 14},
        {EditorMode::QuickAdd, {700, 140}, 1.25f, {20, 0, 680, 43}, {470, 99, 680, 137}, {20, 97, 680, 140}, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " x " << c.scale);
        const EditorBands bands = editor_bands(c.mode, c.scale);
        EXPECT_EQ(caption_text_rect(c.client, bands, c.scale), c.caption);
        EXPECT_EQ(copy_button_rect(c.client, bands, c.scale), c.button);
        EXPECT_EQ(hint_text_rect(c.mode, c.client, bands, c.scale), c.hint);
        EXPECT_EQ(copy_button_corner(c.scale), c.corner);
    }
}

// The band runs from 0 up to, but not including, its height: 43 is inside and 44 is not. A band of
// height 0 therefore holds no point, and an editor without a caption can't be dragged by one.
TEST(EditorGeometry, OnlyTheCaptionBandDragsThePopup) {
    const EditorBands prompt{44, 48};
    EXPECT_FALSE(in_caption_band(-1, prompt));
    EXPECT_TRUE(in_caption_band(0, prompt));
    EXPECT_TRUE(in_caption_band(43, prompt));
    EXPECT_FALSE(in_caption_band(44, prompt));
    EXPECT_FALSE(in_caption_band(0, EditorBands{0, 0}));
}

// The second rectangle gives the place and the first only the height: 100 + (304 - 260) = 144. If
// the grown height of 158 were stored as the base, the next fitting would add the lines and bands
// on top of it again.
TEST(EditorGeometry, ADraggedPopupKeepsItsNewPlaceAndItsBaseHeight) {
    // The prompt editor keeps its size.
    EXPECT_EQ(moved_editor_rect({1096, 44, 1656, 464}, {900, 100, 1460, 520}), (RectI{900, 100, 1460, 520}));
    // A quick add grown by two lines: the stored base height moves along with the top.
    EXPECT_EQ(moved_editor_rect({680, 260, 1240, 304}, {600, 100, 1160, 258}), (RectI{600, 100, 1160, 144}));
    // Fitting afterwards starts from the new place.
    const EditorFit fit = fit_growing_editor({600, 100, 1160, 144}, 23, {34, 34}, 1040, 1, 528);
    // The base of 44 and two bands of 34 make 112, so one line ends at 212.
    EXPECT_EQ(fit.popup, (RectI{600, 100, 1160, 212}));
}

}  // namespace
