/*
 * Checks the tray icon's tooltip in two stages. tray_tooltip_text joins the panel title with a
 * second line for the hotkey in effect, if there is one, and tray_tip_field copies UTF-16 text
 * into a fixed, zero-terminated array. The field tests sit around tray_tip_capacity, which counts
 * the terminator, so at most capacity - 1 units of text fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/tray_tooltip.h"

namespace {

const UiText& english = ui_text_record(0);
const UiText& japanese = ui_text_record(5);

struct TipCase {
    // 0 stands for no hotkey; 1 to 3 pick an entry.
    std::uint32_t in_effect;
    const char* tip;
};

class EnglishTip : public testing::TestWithParam<TipCase> {};

TEST_P(EnglishTip, NamesTheHotkeyInEffect) {
    EXPECT_EQ(tray_tooltip_text(GetParam().in_effect, english), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(Tooltip, EnglishTip,
                         testing::Values(TipCase{0, "Planner"}, TipCase{1, "Planner\nQuick add: Win + Alt + N"},
                                         TipCase{2, "Planner\nQuick add: Ctrl + Shift + Space"},
                                         TipCase{3, "Planner\nQuick add: Ctrl + Alt + Enter"},
                                         // Not an entry of the table: no hotkey to name.
                                         TipCase{4, "Planner"}));

TEST(Tooltip, FollowsTheLanguage) {
    const std::string caption(japanese.text(TextId::PanelTitle));
    const std::string label(japanese.text(TextId::QuickAddMenu));
    // If both titles were equal, the checks below could not tell the languages apart.
    ASSERT_NE(caption, english.text(TextId::PanelTitle));
    EXPECT_EQ(tray_tooltip_text(0, japanese), caption);
    EXPECT_EQ(tray_tooltip_text(1, japanese), caption + "\n" + label + ": Win + Alt + N");
}

TEST(TipField, ShortTextIsCopiedAndZeroFilled) {
    const auto field = tray_tip_field(utf8_to_utf16("Planner\nQuick add: Win + Alt + N"));
    const std::u16string expected = utf8_to_utf16("Planner\nQuick add: Win + Alt + N");
    EXPECT_EQ(std::u16string(field.data()), expected);
    // The string built from data() stops at the first zero, so the rest of the field needs its own
    // check.
    for (std::size_t i = expected.size(); i < field.size(); ++i) ASSERT_EQ(field[i], u'\0') << i;
}

TEST(TipField, LongTextIsCutSoThatItStaysTerminated) {
    const std::u16string long_text(300, u'x');
    const auto field = tray_tip_field(long_text);
    EXPECT_EQ(std::u16string(field.data()), std::u16string(tray_tip_capacity - 1, u'x'));
    EXPECT_EQ(field.back(), u'\0');
}

// The longest text that fits, capacity - 1 units. The different last letter reveals a cut made one
// unit too early.
TEST(TipField, TextThatFillsTheFieldExactlyKeepsItsLastUnit) {
    std::u16string text(tray_tip_capacity - 2, u'a');
    text += u'z';
    EXPECT_EQ(std::u16string(tray_tip_field(text).data()), text);
}

TEST(TipField, CutNeverSplitsASurrogatePair) {
    // 126 units, then a character above U+FFFF whose pair would straddle the cut.
    std::u16string text(tray_tip_capacity - 2, u'a');
    text += utf8_to_utf16("\xF0\x9F\x93\x85");  // U+1F4C5, two units
    // One unit too long: a plain cut would keep the first half of the pair, so the whole pair has
    // to go.
    ASSERT_EQ(text.size(), tray_tip_capacity);
    const auto field = tray_tip_field(text);
    EXPECT_EQ(std::u16string(field.data()), std::u16string(tray_tip_capacity - 2, u'a'));
}

// Here the pair ends on the last usable unit, so the guard against splitting must not drop it.
TEST(TipField, PairThatFitsIsKept) {
    std::u16string text(tray_tip_capacity - 3, u'a');
    text += utf8_to_utf16("\xF0\x9F\x93\x85");
    ASSERT_EQ(text.size(), tray_tip_capacity - 1);
    EXPECT_EQ(std::u16string(tray_tip_field(text).data()), text);
}

}  // namespace
