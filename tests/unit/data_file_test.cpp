/*
 * Checks the data file's text format from both ends: what the writer puts on each line, and what
 * the reader accepts, corrects, ignores or refuses. Bodies written by hand get a correct check
 * line from sealed, so that a refusal comes from the line under test and not from the hash. They
 * then go through load, which expects success, or damage_of, which hands back the fault. Stores
 * built by calls are written, read and compared by their contents, and random and mangled data
 * widen this beyond the chosen cases. The last test reads through an in-memory file system to tell
 * a missing, an unreadable, a damaged and a good file apart.
 */
#include "model/data_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "memory_file_system.h"
#include "store_contents.h"

namespace {

// Leading zeros are kept, so the result has 16 digits for each value; the 17th byte is for the
// NUL. The cast makes the argument fit %llx where std::uint64_t is a different type of the same
// width.
std::string hex16(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// The body followed by its correct check line.
std::string sealed(const std::string& body) { return body + "end\t" + hex16(fnv1a_64(body)) + "\n"; }

const std::string header = "TAVOLIN 1\n";

// The identity line the writer puts after the task of this id.
std::string uid_line(const TaskStore& store, std::int32_t id) {
    // The digits are copied with an explicit length because the array has no room for a closing
    // NUL. The id must be in the store, since the found task is used without a check.
    char digits[task_uid_digits];
    format_task_uid(store.find_task(id)->uid, digits);
    return "cfg\tuid\t" + std::string(digits, task_uid_digits) + "\n";
}

// On damage the test is marked as failed but goes on with an empty result. Callers that index into
// a list use at(), which then throws instead of reading past the end.
LoadedData load(const std::string& bytes) {
    auto result = read_data_text(bytes);
    if (auto* damage = std::get_if<DataDamage>(&result)) {
        ADD_FAILURE() << "damaged: " << damage->reason << " at line " << damage->line;
        return {};
    }
    return std::move(std::get<LoadedData>(result));
}

// The damage is returned as a copy because the variant it lies in ends with this call. An empty
// result means that the file loaded.
std::optional<DataDamage> damage_of(const std::string& bytes, bool verify = true) {
    auto result = read_data_text(bytes, verify);
    if (auto* damage = std::get_if<DataDamage>(&result)) return *damage;
    return std::nullopt;
}

// Fixed values pin the hash itself. The other tests compute hash and check line with the same
// function, so they would still pass if it changed, while files written earlier would no longer
// match.
TEST(Fnv1a64, MatchesKnownValues) {
    EXPECT_EQ(fnv1a_64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a_64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a_64("foobar"), 0x85944171f73967e8ull);
}

// Only these keys have a line when each setting is at its default. Position, language, hotkey,
// list height, layout, theme and restore rectangle are left out until they are set to something
// else.
TEST(WriteDataText, EmptyStoreWithDefaultsWritesTheFixedLines) {
    const std::string body =
        "TAVOLIN 1\ncfg\tsize\t1040 460\ncfg\topacity\t70\ncfg\tpin\t0\ncfg\tlock\t0\ncfg\tperiod\t7\n"
        "cfg\tview\t0\ncfg\tlist\t230\ncfg\tcols\t100 100 100 100 100 100 100\n";
    EXPECT_EQ(write_data_text(Settings{}, TaskStore{}), sealed(body));
}

TEST(WriteDataText, WritesEveryLineInOrder) {
    Settings settings;
    // Each setting here differs from its default, so the lines left out of a default file are
    // written as well.
    settings.position = PointI{-5, 7};
    settings.size = {800, 300};
    settings.opacity = 55;
    settings.pinned = true;
    settings.locked = true;
    settings.period_days = 14;
    settings.language = "de";
    settings.hotkey = Hotkey::Off;
    settings.list_height = 200;
    settings.layout = ListLayout::Top;
    settings.theme = Theme::Blue;
    settings.restore_rect = RectI{1, 2, 30, 40};
    settings.view = ViewMode::CalendarOnly;
    settings.list_width = 300;
    settings.column_weights = {1, 2, 3, 4, 5, 6, -7};
    TaskStore store;
    // Days count from 1970-01-01: 20447 is 2025-12-25, and -1, used below, is 1969-12-31.
    const DayNumber christmas = 20447;
    const auto gift = *store.add_task(AreaKey::of_day(christmas), end_of_list, "gift", false, 0);
    const auto linked = *store.add_task(AreaKey::of_day(christmas), end_of_list, "call", true, 3);
    const auto undated = *store.add_task(AreaKey::undated(), end_of_list, "call", true, 3);
    // Group 3 links this task with the undated one. The colour and the prompt are set on this one
    // alone, yet the expected text has them under both copy lines.
    store.set_task_colour(linked, TaskColour::Yellow);
    store.set_task_prompt(linked, "line\\one\n\tline two");
    store.set_day_colour(christmas, TaskColour::Purple);
    store.set_day_colour(-1, TaskColour::Red);
    // Settings come first, then the undated tasks, then the days' tasks, then the day colours by
    // rising day. A task's colour, note and identity follow its own line, because such a line
    // belongs to the task before it. In the note a backslash is doubled, and a line feed and a tab
    // become \n and \t, which keeps the prompt on one line.
    const std::string body =
        "TAVOLIN 1\ncfg\tpos\t-5 7\ncfg\tsize\t800 300\ncfg\topacity\t55\ncfg\tpin\t1\ncfg\tlock\t1\ncfg\tperiod\t14\n"
        "cfg\tlang\tde\ncfg\thotkey\t0\ncfg\tlisth\t200\ncfg\tlayout\t2\ncfg\ttheme\t1\ncfg\tback\t1 2 30 40\n"
        "cfg\tview\t2\ncfg\tlist\t300\ncfg\tcols\t1 2 3 4 5 6 -7\n"
        "copy\t-\t1\t3\tcall\ncfg\tcolor\t2\ncfg\tnote\tline\\\\one\\n\\tline two\n" +
        uid_line(store, undated) + "task\t2025-12-25\t0\tgift\n" + uid_line(store, gift) +
        "copy\t2025-12-25\t1\t3\tcall\ncfg\tcolor\t2\ncfg\tnote\tline\\\\one\\n\\tline two\n" +
        uid_line(store, linked) + "cfg\tday\t1969-12-31\t1\ncfg\tday\t2025-12-25\t4\n";
    const std::string text = write_data_text(settings, store);
    EXPECT_EQ(text, sealed(body));
    const LoadedData loaded = load(text);
    EXPECT_EQ(loaded.settings, settings);
    EXPECT_EQ(contents_of(loaded.store), contents_of(store));
}

// Each named choice has a number of its own in the file and reads back as the
// same name; a default choice writes no line of its own (the view always has one).
TEST(WriteDataText, EveryChoiceIsStoredAsItsNumber) {
    struct Case {
        Settings settings;
        std::string line;  // empty: no line for this key
        std::string key;
    };
    // Takes a pointer to the member to set and leaves the other settings at their defaults, so one
    // choice is tested at a time.
    const auto with = [](auto Settings::*field, auto value) {
        Settings s;
        s.*field = value;
        return s;
    };
    // Zero and default are not the same thing. Hotkey::Off is written as 0 because WinAltN is the
    // default and has no line, whereas Theme::Dark is the default and writes nothing.
    const Case cases[] = {
        {with(&Settings::view, ViewMode::Both), "cfg\tview\t0\n", "view"},
        {with(&Settings::view, ViewMode::ListOnly), "cfg\tview\t1\n", "view"},
        {with(&Settings::view, ViewMode::CalendarOnly), "cfg\tview\t2\n", "view"},
        {with(&Settings::layout, ListLayout::Auto), "", "layout"},
        {with(&Settings::layout, ListLayout::Left), "cfg\tlayout\t1\n", "layout"},
        {with(&Settings::layout, ListLayout::Top), "cfg\tlayout\t2\n", "layout"},
        {with(&Settings::theme, Theme::Dark), "", "theme"},
        {with(&Settings::theme, Theme::Blue), "cfg\ttheme\t1\n", "theme"},
        {with(&Settings::theme, Theme::Light), "cfg\ttheme\t2\n", "theme"},
        {with(&Settings::hotkey, Hotkey::Off), "cfg\thotkey\t0\n", "hotkey"},
        {with(&Settings::hotkey, Hotkey::WinAltN), "", "hotkey"},
        {with(&Settings::hotkey, Hotkey::CtrlShiftSpace), "cfg\thotkey\t2\n", "hotkey"},
        {with(&Settings::hotkey, Hotkey::CtrlAltEnter), "cfg\thotkey\t3\n", "hotkey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.empty() ? "no " + c.key + " line" : c.line);
        const std::string text = write_data_text(c.settings, TaskStore{});
        if (c.line.empty()) {
            EXPECT_EQ(text.find("cfg\t" + c.key + "\t"), std::string::npos);
        } else {
            EXPECT_NE(text.find(c.line), std::string::npos);
        }
        EXPECT_EQ(load(text).settings, c.settings);
        // The line alone, read into defaults, gives the same choice.
        if (!c.line.empty()) {
            // Without the writer's other lines, this shows that the number by itself carries the
            // choice.
            EXPECT_EQ(load(sealed(header + c.line)).settings, c.settings);
        }
    }
}

// The colours' numbers, for a task's colour line and for a day line alike.
TEST(WriteDataText, EveryColourIsStoredAsItsNumber) {
    const std::pair<TaskColour, std::string> colours[] = {
        {TaskColour::Red, "1"}, {TaskColour::Yellow, "2"}, {TaskColour::Green, "3"}, {TaskColour::Purple, "4"}};
    for (const auto& [colour, number] : colours) {
        SCOPED_TRACE(number);
        TaskStore store;
        const auto id = *store.add_task(AreaKey::undated(), end_of_list, "t", false, 0);
        store.set_task_colour(id, colour);
        // Day 3 is 1970-01-04, the date looked for in the day line below.
        store.set_day_colour(3, colour);
        const std::string text = write_data_text(Settings{}, store);
        EXPECT_NE(text.find("task\t-\t0\tt\ncfg\tcolor\t" + number + "\n"), std::string::npos);
        EXPECT_NE(text.find("cfg\tday\t1970-01-04\t" + number + "\n"), std::string::npos);
        const LoadedData loaded = load(text);
        EXPECT_EQ(contents_of(loaded.store), contents_of(store));
    }
    // No colour writes no colour line.
    TaskStore plain;
    // The text must not contain "color", since the search runs over the whole file.
    plain.add_task(AreaKey::undated(), end_of_list, "t", false, 0);
    EXPECT_EQ(write_data_text(Settings{}, plain).find("color"), std::string::npos);
}

TEST(WriteDataText, SettingsTheReaderWouldRefuseAreWrittenAsItReadsThem) {
    // Numbers outside their range move to its nearest end: size 50 by 30000 becomes 100 by 20000,
    // and opacity 5 becomes 20. A choice with no name falls back to its default, as does the
    // period of 10 days. The rectangle is dropped because its left and right edges are both 5.
    Settings settings;
    settings.size = {50, 30000};
    settings.opacity = 5;
    settings.period_days = 10;
    // Written as it stands, this value would end its line and begin a second one that sets the
    // pin. The expected settings have no language and leave the pin at its default.
    settings.language = "xx\ncfg\tpin\t1";
    settings.hotkey = static_cast<Hotkey>(9);
    settings.list_height = 1;
    settings.layout = static_cast<ListLayout>(3);
    settings.theme = static_cast<Theme>(7);
    settings.restore_rect = RectI{5, 5, 5, 9};
    settings.view = static_cast<ViewMode>(8);
    settings.list_width = 99999;
    Settings expected;
    expected.size = {100, 20000};
    expected.opacity = 20;
    expected.list_height = 60;
    expected.list_width = 10000;
    EXPECT_EQ(sanitise_settings(settings), expected);
    EXPECT_EQ(load(write_data_text(settings, TaskStore{})).settings, expected);
}

struct CheckLineCase {
    const char* name;
    std::string check_line;  // %s stands for the hash's 16 digits
    bool loads;
};

// A pattern without %s comes back as it is, which lets a case give a fixed wrong hash or no check
// line at all.
std::string apply_hash(std::string pattern, std::uint64_t hash) {
    const std::size_t at = pattern.find("%s");
    if (at != std::string::npos) pattern.replace(at, 2, hex16(hash));
    return pattern;
}

class CheckLine : public testing::TestWithParam<CheckLineCase> {};

TEST_P(CheckLine, DecidesWhetherTheFileLoads) {
    // The body is sound, so the check line alone decides the outcome.
    const std::string body = header + "task\t-\t0\tx\n";
    const std::string file = body + apply_hash(GetParam().check_line, fnv1a_64(body));
    const auto damage = damage_of(file);
    EXPECT_EQ(!damage.has_value(), GetParam().loads) << (damage ? damage->reason : "loaded");
    if (damage) {
        EXPECT_EQ(damage->line, 0u);
    }
}

// GoogleTest makes this part of the test's name, so case names must be unique and free of spaces
// and punctuation.
std::string check_case_name(const testing::TestParamInfo<CheckLineCase>& param_info) { return param_info.param.name; }

// The hash is read as a hexadecimal number, so a plus sign and leading zeros do no harm: +000 and
// 16 digits loads. A leading 1 makes 17 significant digits, more than 64 bits hold, and is
// refused. The line must also end in a bare LF directly after the digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckLine,
    testing::Values(CheckLineCase{"Exact", "end\t%s\n", true},
                    CheckLineCase{"PlusAndLeadingZeros", "end\t+000%s\n", true},
                    CheckLineCase{"CrBeforeLf", "end\t%s\r\n", false}, CheckLineCase{"NoFinalLf", "end\t%s", false},
                    CheckLineCase{"EmptyHash", "end\t\n", false}, CheckLineCase{"LonePlus", "end\t+\n", false},
                    CheckLineCase{"SpaceAfter", "end\t%s \n", false},
                    CheckLineCase{"SeventeenSignificantDigits", "end\t1%s\n", false},
                    CheckLineCase{"WrongValue", "end\t0000000000000000\n", false},
                    CheckLineCase{"NoTab", "end %s\n", false}, CheckLineCase{"Missing", "", false}),
    check_case_name);

TEST(ReadDataText, HashDigitsMayBeUpperCaseOrFewer) {
    // Find a body whose hash starts with a zero digit, then drop that digit.
    for (int n = 0;; ++n) {
        // The unknown key is ignored by the reader, so the number can vary freely to find a
        // fitting hash without changing what is loaded.
        const std::string body = header + "cfg\tunknown\t" + std::to_string(n) + "\n";
        const std::uint64_t hash = fnv1a_64(body);
        // The top four bits are the first of the 16 digits. About one hash in sixteen has them all
        // zero, so the search soon ends.
        if ((hash >> 60) != 0) continue;
        // Leaves 15 digits that still stand for the same number.
        std::string digits = hex16(hash).substr(1);
        EXPECT_FALSE(damage_of(body + "end\t" + digits + "\n"));
        for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_FALSE(damage_of(body + "end\t" + digits + "\n"));
        break;
    }
}

// A small file with something of each sort: a two-byte character, a grouped and ticked task, a
// prompt with escapes, a colour and a day colour. The read_data_file test at the end checks the
// position 1, 2 and the yellow day 3 set here, so change them together.
std::string small_file() {
    TaskStore store;
    const auto id = *store.add_task(AreaKey::of_day(3), end_of_list, "t\xC3\xA4sk", true, 2);
    store.set_task_prompt(id, "p\tq\nr");
    store.set_task_colour(id, TaskColour::Red);
    store.set_day_colour(3, TaskColour::Yellow);
    Settings settings;
    settings.position = PointI{1, 2};
    return write_data_text(settings, store);
}

TEST(ReadDataText, EveryCutOfASmallFileIsDamaged) {
    const std::string file = small_file();
    ASSERT_FALSE(damage_of(file));
    // The longest cut drops just the final LF, and even that must be refused. Others fall inside
    // the two-byte character, an escape or the hash.
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_TRUE(damage_of(file.substr(0, length))) << "cut at " << length;
    }
}

TEST(ReadDataText, EverySingleByteChangeIsDamaged) {
    const std::string file = small_file();
    // Searched from the end, because the check line is the last place where "end\t" stands,
    // whatever the tasks contain.
    const std::size_t check_line = file.rfind("end\t");
    for (std::size_t i = 0; i < file.size(); ++i) {
        // In the check line, 0x20 only changes the case of a hash digit.
        for (const unsigned char flip : {0x01, 0x20, 0x80}) {
            if (i >= check_line && flip == 0x20) continue;
            // A new copy for each flip, so that exactly one byte differs from the good file.
            std::string changed = file;
            changed[i] = static_cast<char>(changed[i] ^ flip);
            EXPECT_TRUE(damage_of(changed)) << "byte " << i << " flipped by " << int{flip};
        }
    }
}

TEST(ReadDataText, CrLfLineEndsAreDamaged) {
    std::string converted;
    for (const char c : small_file()) {
        // The check line gets a CR as well, and the bytes before it no longer give the hash it
        // holds.
        if (c == '\n') converted += '\r';
        converted += c;
    }
    EXPECT_TRUE(damage_of(converted));
}

TEST(ReadDataText, CrLfOnOrdinaryLinesIsAcceptedWhenTheHashCoversThem) {
    // Here the CRs were in the body when it was hashed and the check line ends in a bare LF. The
    // reader drops the CR: the period still reads as 21 and the text is "x".
    const LoadedData loaded = load(sealed("TAVOLIN 1\r\ncfg\tperiod\t21\r\ntask\t-\t1\tx\r\n"));
    EXPECT_EQ(loaded.settings.period_days, 21);
    EXPECT_EQ(loaded.store.tasks_of_area(AreaKey::undated()).at(0).text, "x");
}

struct DamagedCase {
    const char* name;
    std::string body;  // sealed before reading
    std::size_t line;
};

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsRefusedAtTheLine) {
    // With a correct check line around the body, a refusal must come from the line itself.
    const auto damage = damage_of(sealed(GetParam().body));
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->line, GetParam().line) << damage->reason;
    EXPECT_FALSE(damage->reason.empty());
}

std::string damaged_case_name(const testing::TestParamInfo<DamagedCase>& param_info) { return param_info.param.name; }

// Several cases stand right beside an accepted value. Group 2147483647 is refused while 2147483646
// loads elsewhere as the highest group. Colour 256 on a day is refused while 9 is capped. A list
// height too big for 32 bits is refused while 70000 is cut to the limit. A colour that is no
// number is refused even with no task before it, where a good one would be ignored. An "end" line
// that is not the last is an unknown kind of line.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile,
                         testing::Values(DamagedCase{"NoLines", "", 1}, DamagedCase{"OtherHeader", "TAVOLIN 2\n", 1},
                                         DamagedCase{"HeaderWithSpace", "TAVOLIN 1 \n", 1},
                                         DamagedCase{"EmptyLine", header + "cfg\tpin\t1\n\ntask\t-\t0\tx\n", 3},
                                         DamagedCase{"UnknownKind", header + "item\t-\t0\tx\n", 2},
                                         DamagedCase{"SecondHeader", header + header, 2},
                                         DamagedCase{"TaskWithThreeFields", header + "task\t-\t0\n", 2},
                                         DamagedCase{"TaskAlone", header + "task\n", 2},
                                         DamagedCase{"TaskBadDate", header + "task\t2023-02-29\t0\tx\n", 2},
                                         DamagedCase{"TaskBlankText", header + "task\t-\t0\t \xE3\x80\x80\n", 2},
                                         DamagedCase{"CopyWithoutGroup", header + "copy\t-\t0\ttext\n", 2},
                                         DamagedCase{"CopyGroupNegative", header + "copy\t-\t0\t-1\ttext\n", 2},
                                         DamagedCase{"CopyGroupAtInt32Max", header + "copy\t-\t0\t2147483647\ttext\n",
                                                     2},
                                         DamagedCase{"CopyGroupLonePlus", header + "copy\t-\t0\t+\ttext\n", 2},
                                         DamagedCase{"CopyEmptyText", header + "copy\t-\t0\t4\t\n", 2},
                                         DamagedCase{"DayBadDate", header + "cfg\tday\t2024-13-01\t1\n", 2},
                                         DamagedCase{"DayColour256", header + "cfg\tday\t2024-01-01\t256\n", 2},
                                         DamagedCase{"DayColourExtraField", header + "cfg\tday\t2024-01-01\t1\tx\n", 2},
                                         DamagedCase{"PeriodTen", header + "cfg\tperiod\t10\n", 2},
                                         DamagedCase{"OpacityNotANumber", header + "cfg\topacity\tabc\n", 2},
                                         DamagedCase{"OpacityLoneMinus", header + "cfg\topacity\t-\n", 2},
                                         DamagedCase{"OpacitySpace", header + "cfg\topacity\t 50\n", 2},
                                         DamagedCase{"ListhTooBigForInt32", header + "cfg\tlisth\t2147483648\n", 2},
                                         DamagedCase{"PosOneNumber", header + "cfg\tpos\t5\n", 2},
                                         DamagedCase{"PosThreeNumbers", header + "cfg\tpos\t1 2 3\n", 2},
                                         DamagedCase{"SizeTwoSpaces", header + "cfg\tsize\t100  200\n", 2},
                                         DamagedCase{"HotkeyFour", header + "cfg\thotkey\t4\n", 2},
                                         DamagedCase{"HotkeyNegative", header + "cfg\thotkey\t-1\n", 2},
                                         DamagedCase{"LayoutThree", header + "cfg\tlayout\t3\n", 2},
                                         DamagedCase{"ThemeThree", header + "cfg\ttheme\t3\n", 2},
                                         DamagedCase{"ListEmpty", header + "cfg\tlist\t\n", 2},
                                         DamagedCase{"ColsSix", header + "cfg\tcols\t1 2 3 4 5 6\n", 2},
                                         DamagedCase{"ColsEight", header + "cfg\tcols\t1 2 3 4 5 6 7 8\n", 2},
                                         DamagedCase{"ColorBadBeforeAnyTask", header + "cfg\tcolor\tred\n", 2},
                                         DamagedCase{"ColorNegative", header + "task\t-\t0\tx\ncfg\tcolor\t-1\n", 3},
                                         DamagedCase{"OldCheckLineInside", header + "end\t0123\n", 2}),
                         damaged_case_name);

TEST(ReadDataText, InvalidUtf8IsDamagedAtItsLine) {
    // In order: a byte UTF-8 does not use, two overlong forms, a surrogate, a code point above
    // U+10FFFF, a sequence cut short and a continuation byte on its own.
    for (const std::string bad :
         {"\xFF", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\x80"}) {
        const auto damage = damage_of(sealed(header + "task\t-\t0\tx\ntask\t-\t0\ty" + bad + "\n"));
        ASSERT_TRUE(damage);
        EXPECT_EQ(damage->line, 3u);
    }
    // The neighbours that are valid: U+10FFFF is the highest code point, U+FFFF the last with
    // three bytes and U+0800 the first with three.
    EXPECT_FALSE(damage_of(sealed(header + "task\t-\t0\t\xF4\x8F\xBF\xBF \xEF\xBF\xBF \xE0\xA0\x80\n")));
}

// The lines are read while the file is hashed; a fault of the file as a whole
// (invalid UTF-8 anywhere, the check line) is still the one reported, even
// when an earlier line is damaged too.
struct FirstFaultCase {
    const char* name;
    std::string file;
    // Compared word for word, unlike in the cases above, because a fault in another line could
    // otherwise pass for the expected one.
    std::string reason;
    std::size_t line;
};

class FirstFault : public testing::TestWithParam<FirstFaultCase> {};

TEST_P(FirstFault, IsTheFilesOwnBeforeALines) {
    const auto damage = damage_of(GetParam().file);
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->reason, GetParam().reason);
    EXPECT_EQ(damage->line, GetParam().line);
}

std::string first_fault_name(const testing::TestParamInfo<FirstFaultCase>& param_info) { return param_info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFault,
    testing::Values(
        FirstFaultCase{"Utf8AfterABadLine", sealed(header + "item\n" + "task\t-\t0\tx\n" + "task\t-\t0\t\xFF\n"),
                       "the file is not valid UTF-8", 4},
        FirstFaultCase{"Utf8InTheCheckLineAfterABadHeader", "TAVOLIN 2\nend\t\xC3\n", "the file is not valid UTF-8", 2},
        FirstFaultCase{"Utf8RightBeforeTheCheckLine", sealed(header + "task\t-\t0\tx\xC3"),
                       "the file is not valid UTF-8", 2},
        FirstFaultCase{"WrongHashAfterABadLine", header + "item\nend\t0000000000000000\n",
                       "the check line does not match the file", 0},
        FirstFaultCase{"HashNotHexAfterABadHeader", "TAVOLIN 2\nend\tzz\n",
                       "the check line's hash is not a hexadecimal number", 0},
        FirstFaultCase{"NoFinalLfAfterABadLine", header + "item\nend\t0", "the file does not end with LF", 0},
        FirstFaultCase{"BadLineWhenTheFileIsSound", sealed(header + "task\t-\t0\tx\nitem\n"), "unknown line kind", 3}),
    first_fault_name);

TEST(ReadDataText, ACheckLineInsideALineEndsTheHashedPartThere) {
    // The body has no final LF, so the check line follows directly and the last line starts as
    // "task\t-\t0\tfriend\t". The part before "end\t" is what was hashed, which leaves "fri" as
    // the text.
    const LoadedData loaded = load(sealed(header + "task\t-\t0\tfri"));
    EXPECT_EQ(loaded.store.tasks_of_area(AreaKey::undated()).at(0).text, "fri");
}

// The reader takes a date that differs from the one before only in its last
// two digits as a day of the same month; every such neighbour reads as the
// date alone does, and one that is no date is still refused.
TEST(ReadDataText, DatesFollowingEachOtherReadAsEachAlone) {
    const std::pair<const char*, const char*> pairs[] = {
        {"2024-02-28", "2024-02-29"}, {"2023-02-28", "2023-02-29"}, {"2024-01-31", "2024-01-05"},
        {"2024-04-30", "2024-04-31"}, {"2024-05-30", "2024-05-31"}, {"2024-01-05", "2024-01-00"},
        {"2024-01-09", "2024-01-10"}, {"2024-1-015", "2024-1-016"}, {"24-1-00015", "24-1-00029"},
        {"24-1-00015", "24-1-00027"}, {"2024-12-31", "2024-12-3x"}, {"2024-1-+05", "2024-1-+31"},
        {"2024-1-+05", "2024-1-+12"}, {"2024-01-31", "2024-01-31"}};
    for (const auto& [first, second] : pairs) {
        const std::string body = header + "task\t" + first + "\t0\ta\ntask\t" + second + "\t0\tb\n";
        // The expected day comes from parsing the date on its own, so a shortcut for neighbouring
        // dates has to agree with the full parse.
        const std::optional<DayNumber> day = parse_date_text(second);
        auto result = read_data_text(sealed(body));
        if (!day) {
            const auto* damage = std::get_if<DataDamage>(&result);
            ASSERT_NE(damage, nullptr) << second;
            EXPECT_EQ(damage->line, 3u) << second;
            continue;
        }
        const auto* loaded = std::get_if<LoadedData>(&result);
        ASSERT_NE(loaded, nullptr) << second;
        // A load numbers the tasks from 1 in file order, so id 2 is the second task.
        EXPECT_EQ(loaded->store.area_of_task(2), AreaKey::of_day(*day)) << first << " then " << second;
    }
}

TEST(ReadDataText, OnlyEndIsDamaged) {
    // None of these has a header. The last one has a correct hash of an empty body, so it fails
    // for want of a header and not for its check line.
    for (const std::string& file : std::vector<std::string>{"end", "end\n", "end\t\n", sealed("")})
        EXPECT_TRUE(damage_of(file)) << file;
}

TEST(ReadDataText, SettingsFollowTheReadersRules) {
    const LoadedData loaded =
        load(sealed(header + "cfg\tsize\t50 30000\ncfg\topacity\t5\ncfg\tlisth\t+70000\ncfg\tlist\t-3\n"
                             "cfg\tlang\tfr\ncfg\tlang\tklingon\ncfg\tlocked\t1\ncfg\tlock\ttrue\n"
                             "cfg\tperiod\t+30\ncfg\thotkey\t+003\ncfg\tlayout\t2\ncfg\ttheme\t02\n"
                             "cfg\tback\t1 2 3 4 x\ncfg\tview\t2\ncfg\tview\t02\n"
                             "cfg\tcols\t1 -2 3 4 5 6 7 extra\ncfg\tpos\t-2147483648 2147483647\n"));
    const Settings& s = loaded.settings;
    // Out-of-range numbers move to the limit instead of being refused: 50 by 30000 gives 100 by
    // 20000.
    EXPECT_EQ(s.size, (SizeI{100, 20000}));
    EXPECT_EQ(s.opacity, 20);
    // The file says +70000; a plus sign is accepted and the value is cut to the upper limit. The
    // list width of -3 below rises to the lower limit of 100.
    EXPECT_EQ(s.list_height, 10000);
    EXPECT_EQ(s.list_width, 100);
    // After "fr" and then "klingon" no language is left: a later line the reader does not know
    // does not keep the earlier one.
    EXPECT_EQ(s.language, std::nullopt);
    EXPECT_TRUE(s.pinned);
    EXPECT_FALSE(s.locked);
    EXPECT_EQ(s.period_days, 30);
    EXPECT_EQ(s.hotkey, Hotkey::CtrlAltEnter);
    EXPECT_EQ(s.layout, ListLayout::Top);
    // Written as 02, and read as the number 2.
    EXPECT_EQ(s.theme, Theme::Light);
    EXPECT_EQ(s.restore_rect, (RectI{1, 2, 3, 4}));
    // The view is stricter than the theme: 02 does not count as 2 here, and it replaces the 2 of
    // the line before with the default.
    EXPECT_EQ(s.view, ViewMode::Both);
    // Words after the seventh number are ignored, as is the x after the four numbers of "back"
    // above.
    EXPECT_EQ(s.column_weights, (std::array<std::int32_t, 7>{1, -2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s.position, (PointI{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}));
}

TEST(ReadDataText, BackIsDroppedUnlessFourNumbersFormARectangle) {
    // The four numbers are left, top, right and bottom. In "5 2 3 4" the right edge lies left of
    // the left edge, and in "1 4 3 4" top and bottom are equal, so neither encloses anything.
    for (const std::string value : {"1 2 3", "1 2 3 4 5", "5 2 3 4", "1 4 3 4", "", "1 2 3 x 4"}) {
        // The good rectangle comes first, to show that a bad later line removes it instead of
        // leaving it in force.
        const std::string file = sealed(header + "cfg\tback\t0 0 9 9\ncfg\tback\t" + value + "\n");
        EXPECT_EQ(load(file).settings.restore_rect, std::nullopt) << value;
    }
}

TEST(ReadDataText, IgnoredLinesAreIgnored) {
    const LoadedData loaded =
        load(sealed(header + "cfg\ncfg\tx\ncfg\tnewkey\tvalue\ncfg\tsize\t1 2\tmore\ncfg\tcolor\t3\ncfg\tnote\tlost\n"
                             "task\t-\t0\tfirst\n"));
    // The size line has a third field, "more", and is ignored as a whole; its 1 by 2 is not even
    // raised to the lower limit.
    EXPECT_EQ(loaded.settings.size, Settings{}.size);
    const Task& task = loaded.store.tasks_of_area(AreaKey::undated()).at(0);
    EXPECT_EQ(task.colour, TaskColour::None);  // the colour and note before any task changed nothing
    EXPECT_EQ(task.prompt, "");
}

// Day lines: 0 removes an earlier colour, a value above 4 is stored as the
// last colour, and a later line for the same day wins.
TEST(ReadDataText, DayLinesSetRemoveAndCapDayColours) {
    // The two spellings of 5 February 2024 name the same day, so the 0 takes away the colour 3 set
    // just before. For 25 December the later +002 wins over 1.
    const LoadedData loaded = load(sealed(header + "cfg\tday\t2024-02-29\t9\n"
                                                   "cfg\tday\t2024-2-5\t3\ncfg\tday\t02024-02-05\t0\n"
                                                   "cfg\tday\t2025-12-25\t1\ncfg\tday\t2025-12-25\t+002\n"));
    // Day 19782 is 2024-02-29, whose 9 was capped to the last colour; day 20447 is 2025-12-25.
    const std::map<DayNumber, TaskColour> expected{{19782, TaskColour::Purple}, {20447, TaskColour::Yellow}};
    EXPECT_EQ(loaded.store.day_colours(), expected);
}

TEST(ReadDataText, TasksFollowTheReadersRules) {
    const LoadedData loaded =
        load(sealed("VELLUMSTACK 1\n"
                    "task\t-\t1\t  leading space\n"
                    "task\t-\tyes\ttab\tinside\ttext\n"
                    "copy\t2024-2-5\t1\t0\tgroup zero\n"
                    "copy\t02024-02-05\t0\t+0012\tlinked\ncfg\tcolor\t9\n"
                    "cfg\tnote\t\\n\\nback\\\\slash\\ttab\\qx\\\\n\\\n"
                    "copy\t-\t0\t2147483646\tlast group\n"));
    const TaskList& list = loaded.store.tasks_of_area(AreaKey::undated());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, "leading space");
    EXPECT_TRUE(list[0].done);
    // Tabs separate the fields, but those behind the text's start belong to the text and are read
    // as spaces.
    EXPECT_EQ(list[1].text, "tab inside text");
    // "yes" does not tick the task, and it does not damage the file either.
    EXPECT_FALSE(list[1].done);
    EXPECT_EQ(list[2].group, max_group);
    // The highest group is in use, so there is no number above it to hand out.
    EXPECT_EQ(loaded.store.next_group(), std::nullopt);
    const TaskList& day = loaded.store.tasks_of_area(AreaKey::of_day(*parse_date_text("2024-02-05")));
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].group, 0);
    EXPECT_EQ(day[1].group, 12);
    EXPECT_EQ(day[1].colour, TaskColour::Purple);
    EXPECT_EQ(day[1].prompt, "back\\slash\ttabqx\\n\\");
    // A copy with group 0 is written back as a task.
    EXPECT_NE(write_data_text(loaded.settings, loaded.store).find("task\t2024-02-05\t1\tgroup zero\n"),
              std::string::npos);
}

TEST(ReadDataText, PromptWithBackslashTabAndLinesIsOneLineAndReadsBack) {
    TaskStore store;
    const auto id = *store.add_task(AreaKey::undated(), end_of_list, "x", false, 0);
    // Holds a backslash followed by the letter n as well as a real line feed. In the file they are
    // \\n and \n, so without the doubled backslash both would read back as a line feed.
    store.set_task_prompt(id, "C:\\dir\\n\tvalue\nsecond line");
    const std::string text = write_data_text(Settings{}, store);
    EXPECT_NE(text.find("cfg\tnote\tC:\\\\dir\\\\n\\tvalue\\nsecond line\n"), std::string::npos);
    EXPECT_EQ(load(text).store.tasks_of_area(AreaKey::undated()).at(0).prompt, "C:\\dir\\n\tvalue\nsecond line");
}

TEST(ReadDataText, NulInATextAndAHugeTextWriteBackUnchanged) {
    TaskStore store;
    // The length is given because a string built from the literal alone would end at the NUL.
    const std::string with_nul("a\0b", 3);
    store.add_task(AreaKey::undated(), end_of_list, with_nul, false, 0);
    // 50 MiB, or 52428800 bytes, in a single line, which shows that no smaller fixed length limits
    // a text.
    std::string huge(50u << 20, 'w');
    for (std::size_t i = 7; i < huge.size(); i += 8) huge[i] = ' ';
    // The loop above also puts a space at the last index, since the length is a multiple of 8.
    // With z there the text does not end in a space.
    huge.back() = 'z';
    store.add_task(AreaKey::of_day(1), end_of_list, huge, false, 0);
    const std::string text = write_data_text(Settings{}, store);
    const LoadedData loaded = load(text);
    EXPECT_EQ(loaded.store.tasks_of_area(AreaKey::undated()).at(0).text, with_nul);
    // Compared inside EXPECT_TRUE so that a failure does not print both huge texts, as EXPECT_EQ
    // would.
    EXPECT_TRUE(loaded.store.tasks_of_area(AreaKey::of_day(1)).at(0).text == huge);
    EXPECT_TRUE(write_data_text(loaded.settings, loaded.store) == text);
}

TEST(ReadDataTextUnverified, LoadsWhateverTheCheckLineSays) {
    const std::string body = header + "cfg\tperiod\t14\ntask\t-\t0\tx\n";
    // From a hash that is no number with CR LF behind it, over cut-off lines, to no check line at
    // all. The last check in the loop shows that each of them is refused when verified.
    for (const std::string check : {"end\tnot a hash\r\n", "end\t0\n", "end", "end\n", "end\t", ""}) {
        auto result = read_data_text(body + check, false);
        ASSERT_TRUE(std::holds_alternative<LoadedData>(result)) << check;
        const LoadedData& loaded = std::get<LoadedData>(result);
        EXPECT_EQ(loaded.settings.period_days, 14);
        EXPECT_EQ(loaded.store.tasks_of_area(AreaKey::undated()).size(), 1u);
        EXPECT_TRUE(damage_of(body + check, true)) << check;
    }
    // Without a check line the last line needs no LF.
    auto unterminated = read_data_text(header + "task\t-\t0\tlast", false);
    ASSERT_TRUE(std::holds_alternative<LoadedData>(unterminated));
    EXPECT_EQ(std::get<LoadedData>(unterminated).store.tasks_of_area(AreaKey::undated()).at(0).text, "last");
}

TEST(ReadDataTextUnverified, StillAppliesEveryOtherRule) {
    // Leaving out verification skips the comparison with the check line, not the rules for the
    // lines before it.
    EXPECT_EQ(damage_of(header + "cfg\tperiod\t10\nend\t0\n", false)->line, 2u);
    EXPECT_EQ(damage_of("TAVOLIN 1\xFF\n", false)->line, 1u);
    EXPECT_EQ(damage_of("end\t0\n", false)->line, 1u);
    EXPECT_EQ(damage_of(header + "end\t0\ntask\t-\t0\tx\n", false)->line, 2u);  // not the last line
}

// ---- Round trips over random stores and settings --------------------------

struct RandomData {
    std::mt19937 random;
    // The seed fixes the sequence, so a failing round can be run again. An added or removed draw
    // changes all the data after it.
    explicit RandomData(std::uint32_t seed) : random(seed) {}

    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    std::string text(bool prompt) {
        // Pieces with a meaning in the file, such as "end\t", "cfg", tabs, line ends and
        // backslashes, are mixed with characters of two, three and four bytes. Put together at
        // random they also form lookalikes of escapes and check lines.
        static const char* const pieces[] = {"a",
                                             "Zz",
                                             " ",
                                             "\t",
                                             "\n",
                                             "\r\n",
                                             "\\",
                                             "\\n",
                                             "-",
                                             "1",
                                             "\xC3\xA9",
                                             "\xE3\x80\x80",
                                             "\xF0\x9F\x99\x82",
                                             "end\t",
                                             "cfg",
                                             std::string_view("\0", 1).data()};
        std::string out;
        const int count = pick(prompt ? 12 : 6);
        for (int i = 0; i < count; ++i) {
            const int which = pick(16);
            // Read as a C string, the last piece would be empty, so the NUL is built as a string
            // of one character.
            out += which == 15 ? std::string(1, '\0') : std::string(pieces[which]);
        }
        return out;
    }

    Settings settings() {
        Settings s;
        // The full 32-bit range, negative numbers included. Mixed with draws inside the limits, it
        // gives settings that stay as they are and settings that have to be corrected.
        const auto any = [&] { return static_cast<std::int32_t>(random()); };
        if (pick(2)) s.position = PointI{any(), any()};
        s.size = {pick(3) ? 100 + pick(19901) : any(), 100 + pick(19901)};
        s.opacity = pick(4) ? 20 + pick(81) : any();
        s.pinned = pick(2);
        s.locked = pick(2);
        s.period_days = pick(5) ? std::array{7, 14, 21, 30}[pick(4)] : any();
        if (pick(2)) s.language = std::array<std::string, 8>{"en", "es", "pt", "de", "fr", "ja", "zh", "EN"}[pick(8)];
        // The cast can give 4, one above the highest hotkey; layout, theme and view can likewise
        // be drawn as 3.
        s.hotkey = static_cast<Hotkey>(pick(5));
        s.list_height = pick(3) ? 60 + pick(9941) : any();
        s.layout = static_cast<ListLayout>(pick(4));
        s.theme = static_cast<Theme>(pick(4));
        // The remainders run from -999 to 999, so many of these are no rectangle and must be
        // dropped by the writer.
        if (pick(2)) s.restore_rect = RectI{any() % 1000, any() % 1000, any() % 1000, any() % 1000};
        s.view = static_cast<ViewMode>(pick(4));
        s.list_width = pick(3) ? 100 + pick(9901) : any();
        for (auto& weight : s.column_weights) weight = any();
        return s;
    }

    // One task in three is undated. The others fall on days 19980 to 20019, few enough for lists
    // to hold several tasks, and they include the days used for copies and colours below.
    AreaKey area() { return pick(3) == 0 ? AreaKey::undated() : AreaKey::of_day(pick(40) - 20 + 20000); }

    // Built by the operations the program uses, copies made as a drag does.
    TaskStore store() {
        TaskStore store;
        std::vector<std::int32_t> ids;
        const int steps = pick(60);
        for (int step = 0; step < steps; ++step) {
            // Removed ids stay in the vector, so later steps also act on tasks the store no longer
            // holds, and on id 0 while nothing has been added.
            const std::int32_t id = ids.empty() ? 0 : ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))];
            switch (pick(8)) {
                case 0:
                case 1:
                    // A text can come out empty or blank, so the id is kept only if the store gave
                    // one.
                    if (auto added = store.add_task(area(), static_cast<std::size_t>(pick(5)), text(false), pick(2), 0))
                        ids.push_back(*added);
                    break;
                case 2: {
                    const Task* task = store.find_task(id);
                    const AreaKey day = AreaKey::of_day(20000 + pick(5));
                    // A day takes one member of a group at most, so the copy is skipped if the
                    // task or another of its group is already there.
                    if (task == nullptr || store.area_has_group_member(day, id, task->group)) break;
                    // A task without a group gets a new number first, which the copy then shares.
                    // With at most 59 steps the numbers cannot run out.
                    if (task->group == 0) store.assign_group(id, *store.next_group());
                    // A value and not a pointer, because add_task changes the lists that a pointer
                    // would lead into. It is taken after the group is assigned, so it carries the
                    // new number.
                    const Task copy = *store.find_task(id);
                    if (auto added = store.add_task(day, end_of_list, copy.text, copy.done, copy.group)) {
                        store.set_task_prompt(*added, copy.prompt);
                        store.set_task_colour(*added, copy.colour);
                        ids.push_back(*added);
                    }
                    break;
                }
                case 3:
                    store.remove_task(id);
                    break;
                case 4:
                    store.set_task_prompt(id, text(true));
                    break;
                case 5:
                    // Can be 5, one past the last colour; the day colours below can be 5 or 6.
                    store.set_task_colour(id, static_cast<TaskColour>(pick(6)));
                    break;
                case 6:
                    store.toggle_done(id);
                    break;
                default:
                    store.set_day_colour(20000 + pick(10), static_cast<TaskColour>(pick(7)));
            }
        }
        return store;
    }
};

TEST(DataFileRoundTrip, RandomStoresAndSettingsReadBackEqualAndRewriteIdentically) {
    RandomData data(424242);
    for (int round = 0; round < 400; ++round) {
        const Settings settings = data.settings();
        const TaskStore store = data.store();
        const std::string text = write_data_text(settings, store);
        const LoadedData loaded = load(text);
        // The drawn settings may be out of range, so the loaded ones are compared with the
        // corrected form.
        ASSERT_EQ(loaded.settings, sanitise_settings(settings)) << "round " << round;
        ASSERT_EQ(contents_of(loaded.store), contents_of(store)) << "round " << round << "\n" << text;
        // What was read must give the same bytes again, so repeated loads and saves do not alter
        // the file.
        ASSERT_TRUE(write_data_text(loaded.settings, loaded.store) == text) << "round " << round;
    }
}

TEST(DataFileRoundTrip, MangledFilesNeverCrashAndWhatLoadsRoundTrips) {
    RandomData data(777);
    int loaded_count = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string file = write_data_text(data.settings(), data.store());
        const int edits = 1 + data.pick(4);
        // Erasing can leave nothing, and pick must not be called with 0.
        for (int e = 0; e < edits && !file.empty(); ++e) {
            const std::size_t at = static_cast<std::size_t>(data.pick(static_cast<int>(file.size())));
            switch (data.pick(3)) {
                case 0:
                    file[at] = static_cast<char>(data.pick(256));
                    break;
                case 1:
                    file.erase(at, static_cast<std::size_t>(data.pick(8)));
                    break;
                default:
                    file.insert(at, data.text(true));
            }
        }
        // A changed file seldom passes the check line, so about half the reads leave it out and
        // reach the rules for single lines.
        const bool verify = data.pick(2);
        auto result = read_data_text(file, verify);
        if (auto* first = std::get_if<LoadedData>(&result)) {
            ++loaded_count;
            const std::string text = write_data_text(first->settings, first->store);
            // The text written from a mangled file must load with its check line verified and,
            // written once more, stay the same.
            const LoadedData again = load(text);
            ASSERT_TRUE(write_data_text(again.settings, again.store) == text) << file;
        }
    }
    EXPECT_GT(loaded_count, 0);  // unverified reads of mangled lines do load sometimes
}

// The reader settles copy groups at the end of the file; what it gives must be
// what the group-wide operations give when called line by line.
TEST(ReadDataText, CopyGroupsEndAsTheOperationsLineByLineLeaveThem) {
    // Each round builds the same data twice, as lines for the reader and as calls on a store. For
    // example, two copies of group 1 with the note n0 after the first and n2 after the second must
    // both end with n2.
    std::mt19937 random(99);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 300; ++round) {
        std::string body = header;
        TaskStore expected;
        // The task that note and colour lines belong to, which is the last one added. While it is
        // empty such lines are written all the same, and the reader has to ignore them.
        std::optional<std::int32_t> current;
        const int lines = pick(40);
        for (int line = 0; line < lines; ++line) {
            const int kind = pick(5);
            if (kind <= 1) {
                // Four numbers over up to 39 lines make groups meet often. Group 0 means no group
                // and is written as a task line.
                const int group = pick(4);
                const bool undated = pick(2) == 0;
                const DayNumber day = 20000 + pick(3);
                const std::string text = "t" + std::to_string(pick(3));
                body += (group == 0 ? "task\t" : "copy\t") + (undated ? std::string("-") : format_date_text(day)) +
                        "\t0\t" + (group == 0 ? "" : std::to_string(group) + "\t") + text + "\n";
                current = expected.add_task(undated ? AreaKey::undated() : AreaKey::of_day(day), end_of_list, text,
                                            false, group);
            } else if (kind <= 3) {
                // An empty note is included so that a later line can also clear a prompt that the
                // group already had.
                const std::string note = pick(4) == 0 ? "" : "n" + std::to_string(pick(3));
                body += "cfg\tnote\t" + note + "\n";
                if (current) expected.set_task_prompt(*current, note);
            } else {
                // The numbers 5 and 6 lie past the last colour and must end the same way on both
                // paths.
                const int colour = pick(7);
                body += "cfg\tcolor\t" + std::to_string(colour) + "\n";
                if (current) expected.set_task_colour(*current, static_cast<TaskColour>(colour));
            }
        }
        const LoadedData loaded = load(sealed(body));
        ASSERT_EQ(loaded.store.areas(), expected.areas()) << body;
    }
}

// ---- read_data_file over the file seam ----------------------------------------

TEST(ReadDataFile, MapsEachOutcome) {
    MemoryFileSystem files;
    const std::string path = "dir/Tavolin-data.txt";

    auto outcome = read_data_file(files, path);
    ASSERT_TRUE(std::holds_alternative<DataMissing>(outcome));
    EXPECT_EQ(std::get<DataMissing>(outcome).error, MemoryFileSystem::missing_error());

    files.files[path] = small_file();
    // The file now exists but its read fails. That must come back as unreadable, with the error
    // unchanged, and not as missing.
    files.failing.insert("read " + path);
    files.injected = IoError{false, 32, "Sharing violation"};
    outcome = read_data_file(files, path);
    ASSERT_TRUE(std::holds_alternative<DataUnreadable>(outcome));
    EXPECT_EQ(std::get<DataUnreadable>(outcome).error, files.injected);
    files.failing.clear();

    outcome = read_data_file(files, path);
    ASSERT_TRUE(std::holds_alternative<LoadedData>(outcome));
    EXPECT_EQ(std::get<LoadedData>(outcome).settings.position, (PointI{1, 2}));
    EXPECT_EQ(std::get<LoadedData>(outcome).store.day_colour(3), TaskColour::Yellow);

    files.files[path] = "TAVOLIN 1\nend\t0\n";
    outcome = read_data_file(files, path);
    ASSERT_TRUE(std::holds_alternative<DataDamage>(outcome));
    EXPECT_EQ(std::get<DataDamage>(outcome).line, 0u);
    // Reading changes nothing on disk.
    EXPECT_EQ(files.files.size(), 1u);
    // A damaged file is left in place byte for byte, so its contents stay there for whoever
    // handles the damage.
    EXPECT_EQ(files.files[path], "TAVOLIN 1\nend\t0\n");
}

}  // namespace
