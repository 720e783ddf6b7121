// Hebrew and Arabic tasks read from the right: in the panel's rows their
// paragraph starts at the right edge and a number after the first word
// stands left of it, as the edit control and every browser show it; the
// editor opened on such a task shows it the same way.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "e2e_support.h"
#include "ink_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "screen_support.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

const AreaKey list = AreaKey::undated();

// The list's rows, side by side on a 900 x 520 panel: from y 54, one line
// and 26 DIP each, the text between x 42 and the list's right edge.
constexpr float row_top = 54, row_height = 26, text_left = 42, list_right = 230;

const char* const digits = "10";
const char* const right_to_left_digits = "\u200f10";  // a right-to-left mark first
const char* const hebrew = "\u05e9\u05dc\u05d5\u05dd 10";
const char* const arabic = "\u0645\u0631\u062d\u0628\u0627 10";

class TextDirection : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings.theme = Theme::Light;
        for (const char* text : {digits, right_to_left_digits, hebrew, arabic})
            store.add_task(list, end_of_list, text, false, 0);
    }

    LONG px(float dip) const { return static_cast<LONG>(dip * scale + 0.5f); }

    // The text band of row i, in the panel shot's pixels.
    RECT row_box(int i) const {
        const float top = row_top + row_height * static_cast<float>(i);
        return {px(text_left - 2), px(top + 3), px(list_right - 6), px(top + row_height - 3)};
    }

    void save_panel_shot(const std::wstring& name) const {
        if (!screenshot_folder().empty()) save_shot(ScreenShot::capture(rect_of(panel)), name);
    }
};

TEST_F(TextDirection, RowsOfHebrewAndArabicStartAtTheRightWithTheirNumberLeftOfTheWord) {
    start();
    pause(300ms);
    save_panel_shot(L"text-direction-rows");
    const ScreenShot shot = ScreenShot::capture(rect_of(panel));
    ASSERT_GT(shot.width(), 0);
    const Rgb background = commonest_colour(shot, row_box(0));

    // "10" alone has no strong character: it reads left to right, from the text's start.
    const std::optional<InkSpan> plain = ink_span(shot, row_box(0), background);
    ASSERT_TRUE(plain) << "the digits' row shows nothing";
    EXPECT_LE(plain->first, px(text_left + 2));
    // With a right-to-left mark before them the same digits stand at the right end.
    const std::optional<InkSpan> marked = ink_span(shot, row_box(1), background);
    ASSERT_TRUE(marked) << "the marked digits' row shows nothing";
    EXPECT_NEAR(marked->width(), plain->width(), 2);
    EXPECT_GT(marked->first, px((text_left + list_right) / 2)) << "the marked digits do not stand at the right";

    for (int row : {2, 3}) {
        SCOPED_TRACE(row == 2 ? "Hebrew" : "Arabic");
        const std::optional<InkSpan> whole = ink_span(shot, row_box(row), background);
        ASSERT_TRUE(whole) << "the row shows nothing";
        // The paragraph ends where the right-to-left digits end: at the right.
        EXPECT_NEAR(whole->last, marked->last, 2);
        EXPECT_GT(whole->first, px(text_left + 20));
        // The number stands left of the word: the left part, parted at the
        // space, is as wide as "10".
        const std::optional<InkParts> parts = split_at_widest_gap(shot, row_box(row), background);
        ASSERT_TRUE(parts);
        EXPECT_NEAR(parts->left.width(), plain->width(), 2) << "the left part is not the number";
        EXPECT_GT(parts->right.width(), parts->left.width());
    }
}

TEST_F(TextDirection, TheEditorShowsAHebrewTaskFromTheRightWithItsNumberLeftOfTheWord) {
    start();
    pause(300ms);
    const ScreenShot rows = ScreenShot::capture(rect_of(panel));
    const std::optional<InkSpan> plain = ink_span(rows, row_box(0), commonest_colour(rows, row_box(0)));
    ASSERT_TRUE(plain);

    left_click(screen_point(80, row_top + 2 * row_height + 13), 100ms, 200ms);
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr) << "a click on the task's text opened no editor";
    ASSERT_EQ(narrow(editor_text(editor)), hebrew);
    pause(400ms);
    RECT area = rect_of(editor);
    InflateRect(&area, px(24), px(24));
    if (!screenshot_folder().empty()) save_shot(ScreenShot::capture(area), L"text-direction-editor");

    const RECT r = rect_of(editor);
    const ScreenShot shot = ScreenShot::capture(r);
    ASSERT_GT(shot.width(), 0);
    // Inside the popup's edge.
    const RECT inside{2, 2, shot.width() - 2, shot.height() - 2};
    const Rgb background = commonest_colour(shot, inside);
    const std::optional<InkSpan> whole = ink_span(shot, inside, background);
    ASSERT_TRUE(whole) << "the editor shows nothing";
    EXPECT_GT(whole->first, shot.width() / 2) << "the text does not start at the right";
    const std::optional<InkParts> parts = split_at_widest_gap(shot, inside, background);
    ASSERT_TRUE(parts);
    EXPECT_NEAR(parts->left.width(), plain->width(), 3) << "the left part is not the number";
    EXPECT_GT(parts->right.width(), parts->left.width());
    press_key(VK_ESCAPE);
}

}  // namespace
