/*
 * Checks how an executable's path is turned into a quoted command line, how a stored text is
 * compared with such a line, and how a byte count becomes a text length. Non-ASCII characters are
 * spelled as UTF-8 bytes, which keeps the cases independent of the source file's encoding.
 */
#include "startup/run_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(RunEntry, CommandLineIsThePathInQuotes) {
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {R"(C:\Users\Ann\AppData\Local\Programs\Tavolin\Tavolin.exe)",
         R"("C:\Users\Ann\AppData\Local\Programs\Tavolin\Tavolin.exe")"},
        {R"(C:\Program Files\Tavolin\Tavolin.exe)", R"("C:\Program Files\Tavolin\Tavolin.exe")"},
        {"D:\\Gr\xC3\xBC\xC3\x9F\\Tavolin.exe", "\"D:\\Gr\xC3\xBC\xC3\x9F\\Tavolin.exe\""},
        // No path to be had: two quotes, nothing between.
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(quoted_command_line(c.path), c.line);
    }
}

TEST(RunEntry, StoredTextMatchesTheCommandLine) {
    const std::string expected = R"("C:\Tools\Tavolin\Tavolin.exe")";
    // The whole text counts: quotes, slashes and spaces are compared as they are, and only the
    // case of ASCII letters is forgiven. A text one character longer or shorter fails, so a shared
    // beginning is not enough.
    const struct {
        const char* stored;
        bool matches;
        const char* why;
    } cases[] = {
        {R"("C:\Tools\Tavolin\Tavolin.exe")", true, "the same text"},
        {R"("c:\Tools\Tavolin\Tavolin.exe")", true, "drive letter in lower case"},
        {R"("C:\TOOLS\TAVOLIN\TAVOLIN.EXE")", true, "every letter in upper case"},
        {R"("c:\tools\tavolin\tavolin.exe")", true, "every letter in lower case"},
        {R"(C:\Tools\Tavolin\Tavolin.exe)", false, "without the quotes"},
        {R"("C:\Tools\Tavolin\Tavolin.exe" --minimized)", false, "an argument after the quotes"},
        {R"("C:\Tools\Tavolin\Tavolin.exe" )", false, "a trailing space"},
        {R"( "C:\Tools\Tavolin\Tavolin.exe")", false, "a leading space"},
        {R"("C:/Tools/Tavolin/Tavolin.exe")", false, "forward slashes"},
        {R"("C:\Tools\Old\Tavolin.exe")", false, "the executable was moved"},
        {R"("C:\Tools\Tavolin\Tavolin.ex")", false, "one character short"},
        {"", false, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run_text_matches(c.stored, expected), c.matches);
    }
}

// Only A-Z and a-z meet across case: other letters, their UTF-8 bytes included,
// must be equal as they are.
TEST(RunEntry, OnlyAsciiLettersIgnoreCase) {
    // The pairs @ and backquote, [ and {, underscore and DEL differ by 0x20, just as A and a do.
    // Folding case by that bit without checking the letter range would wrongly match them.
    const struct {
        const char* stored;
        const char* expected;
        bool matches;
        const char* why;
    } cases[] = {
        {"\"C:\\\xC3\x84pfel\\T.exe\"", "\"c:\\\xC3\x84PFEL\\t.EXE\"", true, "ASCII letters around a non-ASCII one"},
        {"\"C:\\\xC3\xA4pfel\\T.exe\"", "\"C:\\\xC3\x84pfel\\T.exe\"", false, "a-umlaut against A-umlaut"},
        {"\"C:\\\xCE\xA3\\T.exe\"", "\"C:\\\xCF\x83\\T.exe\"", false, "Greek sigma in two cases"},
        {"\"C:\\@[\\T.exe\"", "\"C:\\`{\\T.exe\"", false, "the neighbours of the letters in the code table"},
        {"\"C:\\_\\T.exe\"", "\"C:\\\x7F\\T.exe\"", false, "underscore against DEL"},
        {"\"C:\\\xEF\xBF\xBD\\T.exe\"", "\"C:\\\xEF\xBF\xBD\\T.exe\"", true, "a replacement character on both sides"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(run_text_matches(c.stored, c.expected), c.matches);
        // Folding only one side would pass in one direction and fail in the other.
        EXPECT_EQ(run_text_matches(c.expected, c.stored), c.matches) << "the other way round";
    }
}

// Two bytes make one unit and the last unit is not counted: 64 bytes are 32 units and give 31.
// Below four bytes the answer is 0; with an unsigned size, 0 / 2 - 1 would wrap to a huge length.
TEST(RunEntry, TextLengthFromTheByteCount) {
    const struct {
        std::size_t bytes;
        std::size_t units;
    } cases[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {64, 31}, {2048, 1023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(run_text_units(c.bytes), c.units);
    }
}

}  // namespace
