// A paragraph reads the way of its first strong character: the rows, the
// editor, the tooltips and the quick-add box all ask this one rule.
#include "text/text_direction.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;

constexpr auto none = StrongDirection::None;
constexpr auto ltr = StrongDirection::LeftToRight;
constexpr auto rtl = StrongDirection::RightToLeft;

TEST(TextDirection, TheFirstStrongCharacterDecides) {
    struct Case {
        const char* label;
        std::string_view text;
        StrongDirection expected;
    };
    // Isolates nest by depth. In the nested case the depth goes 1, 2, back to 1, so the Hebrew
    // letter is still hidden; the second end brings it to 0 and "b" decides. An end without a
    // start must not take the depth below 0. In the ill-formed case FF and C3 are passed over one
    // by one, without swallowing what follows. The cut sequence is the lead byte of a Hebrew
    // letter, but with nothing after it there is no letter.
    const Case cases[] = {
        {"empty", ""sv, none},
        {"Latin", "Write report"sv, ltr},
        {"Hebrew", "\u05e9\u05dc\u05d5\u05dd"sv, rtl},
        {"Arabic", "\u0645\u0631\u062d\u0628\u0627"sv, rtl},
        {"Hebrew then digits", "\u05e9\u05dc\u05d5\u05dd 10"sv, rtl},
        {"digits then Hebrew", "10 \u05e9\u05dc\u05d5\u05dd"sv, rtl},
        {"digits then Latin", "10 apples"sv, ltr},
        {"Latin then Hebrew", "Buy \u05e9\u05dc\u05d5\u05dd"sv, ltr},
        {"Hebrew then Latin", "\u05e9\u05dc\u05d5\u05dd Buy"sv, rtl},
        {"digits and punctuation only", "10:30 - (2)!"sv, none},
        {"Arabic-Indic digits are not strong", "\u0661\u0660 apples"sv, ltr},
        {"extended Arabic-Indic digits are not strong", "\u06f1\u06f0 apples"sv, ltr},
        {"Hebrew points are not strong", "\u05b0\u05b4 apples"sv, ltr},
        {"Arabic marks are not strong", "\u064b\u0651 apples"sv, ltr},
        {"Latin accents alone are not strong", "\u0301 \u05e9"sv, rtl},
        {"Arabic comma is not strong", "\u060c apples"sv, ltr},
        {"an emoji is not strong", "\U0001F600 \u05e9"sv, rtl},
        {"arrows and symbols are not strong", "\u2192 \u2605 \u20ac \u05e9"sv, rtl},
        {"right-to-left mark", "\u200f10 apples"sv, rtl},
        {"left-to-right mark", "\u200e\u05e9\u05dc\u05d5\u05dd"sv, ltr},
        {"Cyrillic", "\u041f\u0440\u0438\u0432\u0435\u0442"sv, ltr},
        {"Greek", "\u0393\u03b5\u03b9\u03b1"sv, ltr},
        {"Japanese", "\u65e5\u672c\u8a9e \u05e9"sv, ltr},
        {"Latin-1 ordinal is a letter", "\u00aa \u05e9"sv, ltr},
        {"Latin-1 multiplication sign is not", "\u00d7 \u05e9"sv, rtl},
        {"Hebrew presentation form", "\ufb2a"sv, rtl},
        {"Arabic presentation form", "\ufef5"sv, rtl},
        {"Syriac", "\u0710"sv, rtl},
        {"Thaana", "\u0780"sv, rtl},
        {"an isolate is passed over", "\u2066abc\u2069\u05e9"sv, rtl},
        {"nested isolates are passed over", "\u2067\u2066a\u2069\u05e9\u2069b"sv, ltr},
        {"an isolate never closed hides the rest", "\u2068abc"sv, none},
        {"a stray isolate end is neutral", "\u2069\u05e9"sv, rtl},
        {"an ill-formed byte is passed over", "\xff\xc3 \u05e9"sv, rtl},
        {"a cut sequence at the end", "12 \xd7"sv, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(first_strong_direction(c.text), c.expected);
        // A text without a strong character gives None, and this must then answer false: such a
        // text reads left to right.
        EXPECT_EQ(reads_right_to_left(c.text), c.expected == rtl);
    }
}

// Tests the classification without decoding or isolates, so that a failure tells whether the table
// or the scan is at fault.
TEST(TextDirection, EachCodePointOnItsOwn) {
    struct Case {
        char32_t code;
        StrongDirection expected;
    };
    // Many entries are neighbours with different answers, because the script's block alone does
    // not decide: 05D0 and 05BE are right-to-left but 05B0 between such characters is a point and
    // gives None, and 066D is strong while 066A is not. The last ones lie above FFFF, so the code
    // must not be narrowed to 16 bits.
    const Case cases[] = {
        {U'A', ltr},     {U'z', ltr},    {U'0', none},   {U' ', none},   {U'\n', none},   {0x00E9, ltr},
        {0x00B5, ltr},   {0x00BF, none}, {0x05D0, rtl},  {0x05EA, rtl},  {0x05BE, rtl},   {0x05B0, none},
        {0x0627, rtl},   {0x0608, rtl},  {0x0660, none}, {0x0669, none}, {0x066A, none},  {0x066D, rtl},
        {0x06E5, rtl},   {0x06F5, none}, {0x200E, ltr},  {0x200F, rtl},  {0x200B, none},  {0x2014, none},
        {0x2071, ltr},   {0x3002, none}, {0x3042, ltr},  {0xFEFF, none}, {0xFF10, none},  {0xFF21, ltr},
        {0x1F4A9, none}, {0x10900, rtl}, {0x1E900, rtl}, {0x20000, ltr}, {0xE0041, none},
    };
    for (const Case& c : cases) {
        // Puts the code point in the failure message as a decimal number.
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        EXPECT_EQ(strong_direction(c.code), c.expected);
    }
}

}  // namespace
