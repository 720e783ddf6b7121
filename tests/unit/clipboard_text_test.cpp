#include "services/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ClipboardText, EveryLineBreakBecomesCrLf) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},      // already CR LF: not doubled
        {"a\rb", "a\rb"},          // a lone CR stays
        {"a\r\r\nb", "a\r\r\nb"},  // a CR before a pair stays, the pair stays one
        {"a\n\r\nb\n", "a\r\n\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"x\n\ry", "x\r\n\ry"},  // LF CR is a break and a lone CR
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(with_crlf_line_breaks(c.text), c.expected);
    }
}

std::vector<unsigned char> utf16le(std::initializer_list<unsigned> units) {
    std::vector<unsigned char> bytes;
    for (const unsigned unit : units) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return bytes;
}

TEST(ClipboardText, UnicodeBlockIsReadUpToItsFirstZeroUnit) {
    const struct {
        const char* name;
        std::vector<unsigned char> block;
        std::string expected;
    } cases[] = {
        {"empty block", {}, ""},
        {"only a terminator", utf16le({0}), ""},
        {"ASCII with terminator", utf16le({'h', 'i', 0}), "hi"},
        {"stops at the first zero unit", utf16le({'a', 0, 'b', 0}), "a"},
        {"no terminator: the whole block", utf16le({'a', 'b'}), "ab"},
        {"odd last byte ignored", {'a', 0, 'b'}, "a"},
        {"two- and three-byte UTF-8", utf16le({0xE9, 0x65E5, 0}), "\xC3\xA9\xE6\x97\xA5"},
        {"surrogate pair", utf16le({0xD83D, 0xDE00, 0}), "\xF0\x9F\x98\x80"},
        {"lone high surrogate", utf16le({'a', 0xD83D, 'b', 0}),
         "a\xEF\xBF\xBD"
         "b"},
        {"lone low surrogate", utf16le({0xDE00, 'x'}), "\xEF\xBF\xBDx"},
        {"high surrogate at the end", utf16le({'x', 0xD800}), "x\xEF\xBF\xBD"},
        {"two high surrogates then a low", utf16le({0xD83D, 0xD83D, 0xDE00}), "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"a zero high byte is not a terminator", utf16le({0x0100, 0}), "\xC4\x80"},
        {"CR LF kept as it is", utf16le({'a', '\r', '\n', 'b', 0}), "a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_of_unicode_block(c.block), c.expected);
    }
}

TEST(ClipboardText, GrabbedTextIsTrimmedAndGetsCrLfLineBreaks) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"word", "word"},
        {"  \t word \r\n", "word"},
        {"\r\n\r\nfirst\nsecond\n\n", "first\r\nsecond"},
        {"first\r\n  second  ", "first\r\n  second"},        // inner white space stays
        {" \xC2\xA0\xE3\x80\x80text\xE2\x80\xAF ", "text"},  // no-break, ideographic and narrow spaces
        {"\xE2\x80\x8B"
         "x",
         "\xE2\x80\x8B"
         "x"},  // a zero-width space is not white space
        {" \n\t\r\n ", ""},
        {"a\rb", "a\rb"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\n\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC\r\n\xE8\xAA\x9E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(prepare_grabbed_text(c.text), c.expected);
    }
}

}  // namespace
