// The one rule of well-formed UTF-8, and the readers built on it: the check,
// the repair and the conversion to UTF-16 must agree on every sequence.
#include "text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/ui_text.h"

namespace {

using namespace std::string_view_literals;

struct Sequence {
    const char* label;
    std::string_view bytes;  // a step is taken at the first byte
    Utf8Step step;
};

const Sequence sequences[] = {
    {"ASCII", "a"sv, {1, true}},
    {"NUL", "\0"sv, {1, true}},
    {"two bytes", "\xC3\xA9"sv, {2, true}},
    {"smallest two-byte", "\xC2\x80"sv, {2, true}},
    {"three bytes", "\xE2\x82\xAC"sv, {3, true}},
    {"smallest three-byte", "\xE0\xA0\x80"sv, {3, true}},
    {"last before the surrogates", "\xED\x9F\xBF"sv, {3, true}},
    {"first after the surrogates", "\xEE\x80\x80"sv, {3, true}},
    {"four bytes", "\xF0\x9F\x98\x80"sv, {4, true}},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF"sv, {4, true}},
    {"stray continuation", "\x80"sv, {1, false}},
    {"C0 never leads", "\xC0\xAF"sv, {1, false}},
    {"C1 never leads", "\xC1\xBF"sv, {1, false}},
    {"F5 never leads", "\xF5\x80\x80\x80"sv, {1, false}},
    {"FF never leads", "\xFF"sv, {1, false}},
    {"two-byte cut at the end", "\xC3"sv, {1, false}},
    {"two-byte before ASCII", "\xC3z"sv, {1, false}},
    {"overlong three-byte", "\xE0\x9F\xBF"sv, {1, false}},
    {"encoded surrogate", "\xED\xA0\x80"sv, {1, false}},
    {"three-byte cut after two", "\xE2\x82"sv, {2, false}},
    {"three-byte broken at its third", "\xE2\x82z"sv, {2, false}},
    {"overlong four-byte", "\xF0\x8F\xBF\xBF"sv, {1, false}},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80"sv, {1, false}},
    {"four-byte cut after three", "\xF0\x9F\x98"sv, {3, false}},
    {"four-byte broken by a lead", "\xF0\x9F\xC3\xA9"sv, {2, false}},
};

TEST(Utf8Step, ValidLengthOrTheLongestStartOfOne) {
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.label);
        EXPECT_EQ(utf8_step(s.bytes, 0), s.step);
        // The same step in the middle of a text.
        const std::string inside = "ab" + std::string(s.bytes);
        EXPECT_EQ(utf8_step(inside, 2), s.step);
    }
}

TEST(Utf8Step, EveryReaderAgreesWithIt) {
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.label);
        const std::string_view first = s.bytes.substr(0, s.step.length);
        EXPECT_EQ(utf8_sequence_length(s.bytes, 0), s.step.valid ? s.step.length : 0u);
        EXPECT_EQ(is_valid_utf8(first), s.step.valid);
        // The repair keeps a well-formed sequence and replaces each byte of
        // an ill-formed start; the conversion puts one U+FFFD for the start.
        std::string repaired(first);
        if (!s.step.valid) {
            repaired.clear();
            for (std::size_t k = 0; k < first.size(); ++k) repaired += "\xEF\xBF\xBD";
        }
        EXPECT_EQ(repair_utf8(first), repaired);
        if (!s.step.valid) {
            EXPECT_EQ(utf8_to_utf16(first), u"\uFFFD");
        }
    }
}

TEST(Utf8Scalar, DecodesEachLength) {
    struct Case {
        std::string_view bytes;
        char32_t scalar;
    };
    const Case cases[] = {
        {"A"sv, U'A'},
        {"\xC2\x80"sv, U'\u0080'},
        {"\xDF\xBF"sv, U'\u07FF'},
        {"\xE2\x82\xAC"sv, U'\u20AC'},
        {"\xEF\xBF\xBF"sv, U'\uFFFF'},
        {"\xF0\x90\x80\x80"sv, U'\U00010000'},
        {"\xF4\x8F\xBF\xBF"sv, U'\U0010FFFF'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.scalar));
        ASSERT_EQ(utf8_step(c.bytes, 0), (Utf8Step{c.bytes.size(), true}));
        EXPECT_EQ(utf8_scalar(c.bytes), c.scalar);
    }
}

}  // namespace
