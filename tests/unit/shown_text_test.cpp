// The start of a task's text that views lay out: cut between characters,
// keeping a base with its marks.
#include "render/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8_text.h"

namespace {

// Counts code points, not what a reader sees as one character: "e" with a combining accent counts
// as two. The limit is measured in the same unit.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += utf8_step(text, i).length) ++count;
    return count;
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

const std::size_t max = max_shown_characters;

// Owns its text, because shown_text returns a view into it that the checks go on reading.
struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;  // the expected start of the text
};

TEST(ShownText, CutsLongTextsBetweenCharactersAndKeepsMarksWithTheirBase) {
    // Leaves room for exactly one more character. A base placed next would fit but its mark would
    // not, so the cut moves back and drops both.
    const std::string just_under = repeated("x", max - 1);
    // The mixed case needs a limit divisible by 4, as each piece holds four characters. In the
    // last case the cut looks for a base, gives up after 32 marks and stays there, so 1 + (max -
    // 33) characters remain.
    const std::vector<ShownCase> cases{
        {"empty", "", ""},
        {"short", "Buy milk", "Buy milk"},
        {"exactly the limit", repeated("x", max), repeated("x", max)},
        {"one over", repeated("x", max + 1), repeated("x", max)},
        {"very long", repeated("x", 100000), repeated("x", max)},
        {"two-byte characters", repeated("\u00e9", max + 10), repeated("\u00e9", max)},
        {"three-byte characters", repeated("\u65e5", max * 3), repeated("\u65e5", max)},
        {"four-byte characters", repeated("\U0001F642", max + 1), repeated("\U0001F642", max)},
        {"mixed widths", repeated("a\u00e9\u65e5\U0001F642", max), repeated("a\u00e9\u65e5\U0001F642", max / 4)},
        {"a mark just past the cut", just_under + "e\u0301tail", just_under},
        {"two marks past the cut", just_under + "e\u0301\u0323tail", just_under},
        {"a mark before the cut", repeated("x", max - 2) + "e\u0301" + "tail", repeated("x", max - 2) + "e\u0301"},
        {"a joined family across the cut", just_under + "\U0001F468\u200D\U0001F469\u200D\U0001F467 and more",
         just_under},
        {"a skin tone past the cut", just_under + "\U0001F44B\U0001F3FD and more", just_under},
        {"a variation selector past the cut", just_under + "\u2764\uFE0F and more", just_under},
        {"a Hebrew point past the cut", just_under + "\u05E9\u05C1 and more", just_under},
        {"nothing but marks", "a" + repeated("\u0301", 100000), "a" + repeated("\u0301", max - 1 - 32)},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view shown = shown_text(c.text);
        EXPECT_EQ(shown.data(), c.text.data());  // a start of the text itself, not a copy
        EXPECT_EQ(std::string(shown), c.shown);
        EXPECT_TRUE(is_valid_utf8(shown));
        // Not an equality: short texts and cuts moved back before a base end below the limit.
        EXPECT_LE(characters(shown), max);
    }
}

}  // namespace
