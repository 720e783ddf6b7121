#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {
using Args = std::vector<std::u16string>;

struct SplitCase {
    const char* name;
    std::u16string_view line;
    Args expected;
};

const SplitCase split_cases[] = {
    {"empty line gives the program path", u"", {u"C:\\dir\\Tavolin.exe"}},
    {"program path alone", u"Tavolin.exe", {u"Tavolin.exe"}},
    {"spaces and tabs separate", u"a.exe  one\ttwo \t three", {u"a.exe", u"one", u"two", u"three"}},
    {"trailing blanks add nothing", u"a.exe one  ", {u"a.exe", u"one"}},
    {"quoted program path keeps its space", u"\"C:\\Program Files\\T.exe\" x", {u"C:\\Program Files\\T.exe", u"x"}},
    {"program path knows no backslash escape", u"\"C:\\dir\\\" x", {u"C:\\dir\\", u"x"}},
    {"program path quote in the middle", u"C:\\a\" b\"\\t.exe x", {u"C:\\a b\\t.exe", u"x"}},
    {"blank start gives an empty program path", u" x", {u"", u"x"}},
    {"quoted argument keeps blanks", u"a.exe \"one two\"\tthree", {u"a.exe", u"one two", u"three"}},
    {"empty quoted argument", u"a.exe \"\" x", {u"a.exe", u"", u"x"}},
    {"quote in the middle joins", u"a.exe ab\"c d\"e", {u"a.exe", u"abc de"}},
    {"doubled quote inside quotes", u"a.exe \"a\"\"b c\"", {u"a.exe", u"a\"b c"}},
    {"doubled quote outside quotes opens and closes", u"a.exe a\"\"b c", {u"a.exe", u"ab", u"c"}},
    {"unclosed quote runs to the end", u"a.exe \"a b", {u"a.exe", u"a b"}},
    {"backslashes without a quote are literal", u"a.exe C:\\x\\\\y\\", {u"a.exe", u"C:\\x\\\\y\\"}},
    {"2n backslashes and a quote", u"a.exe a\\\\\"b c\"", {u"a.exe", u"a\\b c"}},
    {"2n+1 backslashes and a quote", u"a.exe a\\\\\\\"b c", {u"a.exe", u"a\\\"b", u"c"}},
    {"one backslash escapes the quote", u"a.exe \\\"x\\\"", {u"a.exe", u"\"x\""}},
    {"escaped quote inside quotes", u"a.exe \"a \\\" b\"", {u"a.exe", u"a \" b"}},
    {"four backslashes then a closing quote", u"a.exe \"x\\\\\\\\\" y", {u"a.exe", u"x\\\\", u"y"}},
};

class SplitCommandLine : public ::testing::TestWithParam<SplitCase> {};
}  // namespace

TEST_P(SplitCommandLine, FollowsTheWindowsRules) {
    EXPECT_EQ(split_command_line(GetParam().line, u"C:\\dir\\Tavolin.exe"), GetParam().expected) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Table, SplitCommandLine, ::testing::ValuesIn(split_cases));

namespace {
struct ModeCase {
    const char* name;
    std::u16string_view line;
    std::u16string_view exe;
    RunMode expected;
};

const ModeCase mode_cases[] = {
    {"plain start", u"Tavolin.exe", u"C:\\T\\Tavolin.exe", RunMode::Normal},
    {"switch after the path", u"Tavolin.exe --uninstall", u"C:\\T\\Tavolin.exe", RunMode::Uninstall},
    {"switch anywhere", u"Tavolin.exe a b --uninstall c", u"C:\\T\\Tavolin.exe", RunMode::Uninstall},
    {"switch in quotes", u"Tavolin.exe \"--uninstall\"", u"C:\\T\\Tavolin.exe", RunMode::Uninstall},
    {"switch as the program path", u"--uninstall", u"C:\\T\\Tavolin.exe", RunMode::Uninstall},
    {"other letter case is not the switch", u"Tavolin.exe --Uninstall", u"C:\\T\\Tavolin.exe", RunMode::Normal},
    {"appended text is not the switch", u"Tavolin.exe --uninstallx", u"C:\\T\\Tavolin.exe", RunMode::Normal},
    {"part of a quoted argument is not the switch", u"Tavolin.exe \"--uninstall now\"", u"C:\\T\\Tavolin.exe",
     RunMode::Normal},
    {"setup name", u"x", u"C:\\T\\Tavolin-Setup.exe", RunMode::Setup},
    {"setup.exe", u"x", u"C:\\T\\setup.exe", RunMode::Setup},
    {"setup in the middle", u"x", u"C:\\T\\MySetup2.exe", RunMode::Setup},
    {"setup only in the extension", u"x", u"C:\\T\\Tavolin.setup", RunMode::Normal},
    {"setup before the last extension", u"x", u"C:\\T\\Tavolin.setup.exe", RunMode::Setup},
    {"setup only in the folder", u"x", u"C:\\setup\\Tavolin.exe", RunMode::Normal},
    {"setup with forward slashes", u"x", u"C:/T/SETUP.EXE", RunMode::Setup},
    {"name without a dot", u"x", u"C:\\T\\setup", RunMode::Setup},
    {"uninstall wins over a setup name", u"s.exe --uninstall", u"C:\\T\\MySetup.exe", RunMode::Uninstall},
};

class DecideRunMode : public ::testing::TestWithParam<ModeCase> {};
}  // namespace

TEST_P(DecideRunMode, Table) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(decide_run_mode(split_command_line(c.line, c.exe), c.exe), c.expected) << c.name;
}
INSTANTIATE_TEST_SUITE_P(Table, DecideRunMode, ::testing::ValuesIn(mode_cases));

TEST(DecideRunMode, UnpairedSurrogateIsNeverTheSwitch) {
    const std::u16string with_high = std::u16string(u"--uninstall") + char16_t(0xD800);
    const std::u16string with_low = char16_t(0xDC00) + std::u16string(u"--uninstall");
    EXPECT_EQ(decide_run_mode({u"T.exe", with_high, with_low}, u"C:\\T.exe"), RunMode::Normal);
}

TEST(ExecutableStem, DropsTheLastExtensionAndLowers) {
    EXPECT_EQ(executable_stem_lower(u"C:\\T\\Tavolin.EXE"), "tavolin");
    EXPECT_EQ(executable_stem_lower(u"C:\\T\\a.b.c"), "a.b");
    EXPECT_EQ(executable_stem_lower(u"C:\\T\\plain"), "plain");
    EXPECT_EQ(executable_stem_lower(u"C:\\T\\.."), "..");
    EXPECT_EQ(executable_stem_lower(u"C:\\T\\\u00C9t\u00E9.exe"), "\u00C9t\u00E9");  // only ASCII folds
    EXPECT_EQ(executable_stem_lower(std::u16string(u"S") + char16_t(0xDC01) + u".exe"), "s\xEF\xBF\xBD");
}

TEST(Utf16ToUtf8, PairsAndLoneSurrogates) {
    EXPECT_EQ(utf16_to_utf8(u"a\u00e9\u20ac"), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(utf16_to_utf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16_to_utf8(std::u16string(1, char16_t(0xD83D)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(utf16_to_utf8(std::u16string(1, char16_t(0xDE00))), "\xEF\xBF\xBD");
    EXPECT_TRUE(is_valid_utf16(u"a\U0001F600"));
    EXPECT_FALSE(is_valid_utf16(std::u16string(1, char16_t(0xD83D))));
    EXPECT_FALSE(is_valid_utf16(std::u16string(u"x") + char16_t(0xDE00)));
}
