// The calendar and table exports: escaping, folding, quoting, and the to-dos
// and rows a store gives.
#include "model/task_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8_text.h"

namespace {

struct TextCase {
    const char* name;
    // A std::string and not a plain pointer, so that a case can hold a NUL inside its text.
    std::string input;
    std::string expected;
};

TEST(CalendarText, EscapesWhatTextCannotHoldPlain) {
    // Each backslash is doubled again by the C++ literal. In "backslash before comma" the text
    // a\,b becomes a\\\,b: two for the backslash and one more for the comma. CR LF counts as one
    // break only in that order, so LF CR gives two. Other control characters become U+FFFD, the
    // bytes EF BF BD. Some literals are split before a "b" because a hex escape would take that
    // letter as another digit.
    const std::vector<TextCase> cases{
        {"plain", "Buy milk", "Buy milk"},
        {"comma", "eggs, bread", "eggs\\, bread"},
        {"semicolon", "a;b", "a\\;b"},
        {"backslash", "C:\\Users", "C:\\\\Users"},
        {"backslash before n", "C:\\new", "C:\\\\new"},
        {"two backslashes", "\\\\", "\\\\\\\\"},
        {"backslash before comma", "a\\,b", "a\\\\\\,b"},
        {"quotes and colon stay", "\"Sea View\": 2", "\"Sea View\": 2"},
        {"LF", "one\ntwo", "one\\ntwo"},
        {"CR", "one\rtwo", "one\\ntwo"},
        {"CR LF is one break", "one\r\ntwo", "one\\ntwo"},
        {"LF CR is two", "one\n\rtwo", "one\\n\\ntwo"},
        {"CR at the end", "one\r", "one\\n"},
        {"tab stays", "a\tb", "a\tb"},
        {"other controls",
         std::string("a\x01"
                     "b\x7f",
                     4),
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
        {"NUL", std::string("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"CJK", "日本語、中文", "日本語、中文"},
        {"Arabic comma is no comma", "مرحبا، عالم", "مرحبا، عالم"},
        {"emoji", "🎉 👨‍👩‍👧‍👦", "🎉 👨‍👩‍👧‍👦"},
        {"empty", "", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(escape_calendar_text(c.input), c.expected) << c.name;
}

// The physical lines of a folded content line, without their CR LF.
std::vector<std::string> physical_lines(const std::string& folded) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Moves start past each CR LF found. It ends equal to the size only if the last line was
    // closed too, which the check below relies on.
    for (std::size_t end; (end = folded.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(folded.substr(start, end - start));
    }
    EXPECT_EQ(start, folded.size()) << "the folded text does not end in CR LF";
    return lines;
}

std::string unfolded(const std::vector<std::string>& lines) {
    std::string line;
    // Takes off just the one space that folding put in, so spaces of the text itself survive. A
    // continuation line must not be empty here, since substr(1) would throw.
    for (std::size_t i = 0; i < lines.size(); ++i) line += i == 0 ? lines[i] : lines[i].substr(1);
    return line;
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

TEST(CalendarFolding, KeepsLinesTo75OctetsWithoutSplittingACharacter) {
    struct FoldCase {
        const char* name;
        std::string line;
        std::size_t physical;  // how many lines it gives
    };
    // The first line holds 75 octets and each later one 74 after its space, so 149 fit on two
    // lines and 150 need three. With "SUMMARY:" taking 8, 67 are left: 33 two-octet characters
    // fill 66 of them and the line ends at 74. A joined emoji is several code points and may be
    // folded between them; kept whole, it would end the first line at 12 + 2 * 26 = 64, below the
    // minimum checked further down.
    const std::vector<FoldCase> cases{
        {"short", "SUMMARY:x", 1},
        {"exactly 75", std::string(75, 'a'), 1},
        {"76", std::string(76, 'a'), 2},
        {"75 then 74 per line", std::string(75 + 74, 'a'), 2},
        {"one past the second line", std::string(75 + 74 + 1, 'a'), 3},
        // Two-octet characters after an odd prefix: the 75th octet would
        // start a character whose second octet is the 76th.
        {"two-octet at the fold", "SUMMARY:" + repeated("é", 40), 2},
        {"three-octet at the fold", "SUMMARY:" + repeated("日", 60), 3},
        {"four-octet at the fold", "SUMMARY:" + repeated("🎉", 40), 3},
        {"joined emoji", "DESCRIPTION:" + repeated("👨‍👩‍👧‍👦 ", 12), 5},
        {"Arabic", "DESCRIPTION:" + repeated("مرحبا بالعالم، ", 10), 4},
        {"empty", "", 1},
    };
    for (const FoldCase& c : cases) {
        const std::vector<std::string> lines = physical_lines(fold_calendar_line(c.line));
        EXPECT_EQ(lines.size(), c.physical) << c.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 75u) << c.name << " line " << i;
            // Searching backwards from position 0 can match only there, so this asks whether the
            // line starts with a space.
            if (i > 0) {
                EXPECT_EQ(lines[i].rfind(' ', 0), 0u) << c.name << " line " << i;
            }
            EXPECT_TRUE(is_valid_utf8(lines[i])) << c.name << " line " << i << " splits a character";
            // A line is only cut short to keep a character whole.
            if (i + 1 < lines.size()) {
                // A UTF-8 character has at most four octets, so at most three stay unused before
                // one that does not fit: 75 - 3 = 72.
                EXPECT_GE(lines[i].size(), 72u) << c.name << " line " << i;
            }
        }
        // Taking the folds out must give the input back, so no octet was lost, added or moved.
        EXPECT_EQ(unfolded(lines), c.line) << c.name;
    }
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    // A comma, a quote or a line break puts the field in quotes, and quotes inside are doubled. A
    // lone quote therefore becomes four: two around the field and two for the one it holds.
    const std::vector<TextCase> cases{
        {"plain", "Buy milk", "Buy milk"},
        {"empty", "", ""},
        {"comma", "eggs, bread", "\"eggs, bread\""},
        {"quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"lone quote", "\"", "\"\"\"\""},
        {"LF", "one\ntwo", "\"one\ntwo\""},
        {"CR", "one\rtwo", "\"one\rtwo\""},
        {"CR LF", "one\r\ntwo", "\"one\r\ntwo\""},
        {"semicolon stays", "a;b", "a;b"},
        {"backslash stays", "C:\\new", "C:\\new"},
        {"tab stays", "a\tb", "a\tb"},
        {"spaces stay", "  padded  ", "  padded  "},
        {"CJK", "日本語", "日本語"},
        {"Arabic comma is no comma", "مرحبا، عالم", "مرحبا، عالم"},
        {"emoji and comma", "🎉,🎉", "\"🎉,🎉\""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(csv_field(c.input), c.expected) << c.name;
}

TEST(SafeCsvField, NeutralisesFormulasAndReplacesControlCharacters) {
    // A first character of =, +, -, @, tab or CR gets an apostrophe before it, and the field is
    // then quoted even without a comma: "-" becomes "'-" in quotes. The choice goes by the very
    // first character, so a space, LF or ESC before the = leaves the apostrophe out. Control
    // characters other than tab, CR and LF become U+FFFD in any position.
    const std::vector<TextCase> cases{
        {"plain", "Buy milk", "Buy milk"},
        {"empty", "", ""},
        {"equals", "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"plus", "+1+2", "\"'+1+2\""},
        {"minus", "-2+3", "\"'-2+3\""},
        {"lone minus", "-", "\"'-\""},
        {"at", "@SUM(A1)", "\"'@SUM(A1)\""},
        {"leading tab", "\t=1", "\"'\t=1\""},
        {"leading CR", "\r=1", "\"'\r=1\""},
        {"equals later", "a=b", "a=b"},
        {"minus later", "2025-12-25", "2025-12-25"},
        {"tab later", "a\tb", "a\tb"},
        {"leading space", " =1", " =1"},
        {"leading LF", "\n=1", "\"\n=1\""},
        {"comma and equals", "=1,2", "\"'=1,2\""},
        {"NUL", std::string("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"ESC", "\x1b[31mred", "\xEF\xBF\xBD[31mred"},
        {"BEL", "ring\a", "ring\xEF\xBF\xBD"},
        {"DEL", "x\x7F", "x\xEF\xBF\xBD"},
        {"control before equals", "\x1b=1", "\xEF\xBF\xBD=1"},
        {"line breaks stay", "one\r\ntwo", "\"one\r\ntwo\""},
        {"equals and control", "=\x07", "\"'=\xEF\xBF\xBD\""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(safe_csv_field(c.input), c.expected) << c.name;
}

TEST(ColourName, GivesTheEnglishName) {
    // In the exports below, a task without a colour has an empty colour cell and no CATEGORIES
    // line.
    EXPECT_EQ(colour_name(TaskColour::None), "");
    EXPECT_EQ(colour_name(TaskColour::Red), "Red");
    EXPECT_EQ(colour_name(TaskColour::Yellow), "Yellow");
    EXPECT_EQ(colour_name(TaskColour::Green), "Green");
    EXPECT_EQ(colour_name(TaskColour::Purple), "Purple");
}

// A list task with a comma and a two-line prompt, a done task on a day
// without a prompt, and a task linked to two copies on later days.
TaskStore sample_store() {
    // Ids follow the order of adding, 1 to 5, but the store gives the undated area before the
    // days. The exports therefore run 1, 3, 2, 4, 5. Day 20447, counted from 1970-01-01, is
    // 2025-12-25.
    TaskStore store;
    const auto list = store.add_task(AreaKey::undated(), end_of_list, "Buy milk, eggs", false, 0);
    store.set_task_colour(*list, TaskColour::Red);
    store.set_task_prompt(*list, "Aisle 3\r\nAisle 5");
    store.add_task(AreaKey::of_day(20447), end_of_list, "Call Sam", true, 0);
    const auto trip = store.add_task(AreaKey::undated(), end_of_list, "Plan trip", false, 7);
    store.add_task(AreaKey::of_day(20448), end_of_list, "Plan trip", false, 7);
    store.add_task(AreaKey::of_day(20449), end_of_list, "Plan trip", false, 7);
    // Set on one task of group 7 after its copies exist; the exports show Purple on all three, so
    // the colour reaches the whole group.
    store.set_task_colour(*trip, TaskColour::Purple);
    return store;
}

TEST(CalendarExport, WritesOneToDoPerTaskAndRelatesCopiesToTheFirst) {
    // The UID is built from the task's id, and DTSTAMP is a fixed value, so the same store gives
    // the same text and can be compared whole. Undated tasks have no DUE line. Tasks 4 and 5 name
    // task 3, the first of their group, which itself has no RELATED-TO.
    const std::string expected =
        "BEGIN:VCALENDAR\r\n"
        "VERSION:2.0\r\n"
        "PRODID:-//Tavolin//tavolin-file//EN\r\n"
        "BEGIN:VTODO\r\n"
        "UID:task-1@tavolin\r\n"
        "DTSTAMP:19700101T000000Z\r\n"
        "SUMMARY:Buy milk\\, eggs\r\n"
        "DESCRIPTION:Aisle 3\\nAisle 5\r\n"
        "STATUS:NEEDS-ACTION\r\n"
        "CATEGORIES:Red\r\n"
        "END:VTODO\r\n"
        "BEGIN:VTODO\r\n"
        "UID:task-3@tavolin\r\n"
        "DTSTAMP:19700101T000000Z\r\n"
        "SUMMARY:Plan trip\r\n"
        "STATUS:NEEDS-ACTION\r\n"
        "CATEGORIES:Purple\r\n"
        "END:VTODO\r\n"
        "BEGIN:VTODO\r\n"
        "UID:task-2@tavolin\r\n"
        "DTSTAMP:19700101T000000Z\r\n"
        "SUMMARY:Call Sam\r\n"
        "DUE;VALUE=DATE:20251225\r\n"
        "STATUS:COMPLETED\r\n"
        "END:VTODO\r\n"
        "BEGIN:VTODO\r\n"
        "UID:task-4@tavolin\r\n"
        "DTSTAMP:19700101T000000Z\r\n"
        "SUMMARY:Plan trip\r\n"
        "DUE;VALUE=DATE:20251226\r\n"
        "STATUS:NEEDS-ACTION\r\n"
        "CATEGORIES:Purple\r\n"
        "RELATED-TO;RELTYPE=SIBLING:task-3@tavolin\r\n"
        "END:VTODO\r\n"
        "BEGIN:VTODO\r\n"
        "UID:task-5@tavolin\r\n"
        "DTSTAMP:19700101T000000Z\r\n"
        "SUMMARY:Plan trip\r\n"
        "DUE;VALUE=DATE:20251227\r\n"
        "STATUS:NEEDS-ACTION\r\n"
        "CATEGORIES:Purple\r\n"
        "RELATED-TO;RELTYPE=SIBLING:task-3@tavolin\r\n"
        "END:VTODO\r\n"
        "END:VCALENDAR\r\n";
    EXPECT_EQ(write_calendar_text(sample_store()), expected);
}

// The first copy is the first in the order the store keeps, which for a file
// edited by hand need not be the lowest id.
TEST(CalendarExport, TheFirstCopyIsTheFirstInStoreOrder) {
    TaskStore store;
    // The day's copy is added first and gets id 1, yet the undated task with id 2 comes first in
    // the store. So task 1 has to point at task 2.
    store.add_task(AreaKey::of_day(20448), end_of_list, "Later", false, 3);
    store.add_task(AreaKey::undated(), end_of_list, "Later", false, 3);
    const std::string text = write_calendar_text(store);
    EXPECT_NE(text.find("UID:task-1@tavolin\r\nDTSTAMP:19700101T000000Z\r\nSUMMARY:Later\r\nDUE;VALUE=DATE:20251226\r\n"
                        "STATUS:NEEDS-ACTION\r\nRELATED-TO;RELTYPE=SIBLING:task-2@tavolin\r\n"),
              std::string::npos)
        << text;
    const std::size_t original = text.find("UID:task-2@tavolin");
    // Cuts out just this one to-do, from its UID to its own end, so the RELATED-TO line of the
    // other one cannot be found in it.
    const std::string original_to_do = text.substr(original, text.find("END:VTODO", original) - original);
    EXPECT_EQ(original_to_do.find("RELATED-TO"), std::string::npos) << text;
}

TEST(CalendarExport, DatesKeepFourYearDigits) {
    TaskStore store;
    // The two ends of the four-digit range: 0001-01-01 lies 719162 days before 1970-01-01, and
    // 9999-12-31 lies 2932896 days after it. Year 1 has to be padded with zeros to keep the date
    // at eight digits.
    store.add_task(AreaKey::of_day(-719162), end_of_list, "First day", false, 0);
    store.add_task(AreaKey::of_day(2932896), end_of_list, "Last day", false, 0);
    const std::string text = write_calendar_text(store);
    EXPECT_NE(text.find("DUE;VALUE=DATE:00010101\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DUE;VALUE=DATE:99991231\r\n"), std::string::npos) << text;
}

TEST(CalendarExport, FoldsLongEscapedValues) {
    TaskStore store;
    const auto id = store.add_task(AreaKey::undated(), end_of_list, repeated("日本語, ", 30), false, 0);
    store.set_task_prompt(*id, repeated("🎉;\n", 40));
    const std::string text = write_calendar_text(store);
    // Splitting the whole calendar also checks that its last line ends in CR LF.
    const std::vector<std::string> lines = physical_lines(text);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_TRUE(is_valid_utf8(line)) << line;
    }
    std::string joined = text;
    // Takes out each fold, CR LF and one space, three octets in all. The break between two content
    // lines has no space after it and stays, so the searches below can use it to mark where a
    // value starts and ends.
    for (std::size_t at; (at = joined.find("\r\n ")) != std::string::npos;) joined.erase(at, 3);
    // The text went in with a space after its last comma, and the prompt below with a break after
    // its last semicolon. Neither is in the output, so only 29 and 39 pieces are expected in full
    // before the shorter last one.
    EXPECT_NE(joined.find("\r\nSUMMARY:" + repeated("日本語\\, ", 29) + "日本語\\,\r\n"), std::string::npos);
    EXPECT_NE(joined.find("\r\nDESCRIPTION:" + repeated("🎉\\;\\n", 39) + "🎉\\;\r\n"), std::string::npos);
}

TEST(CalendarExport, AnEmptyStoreIsAnEmptyCalendar) {
    EXPECT_EQ(write_calendar_text(TaskStore{}),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavolin//tavolin-file//EN\r\nEND:VCALENDAR\r\n");
}

TEST(CsvExport, WritesAMarkAHeaderAndOneRowPerTask) {
    // The text starts with the UTF-8 byte order mark. It is a literal of its own because the "da"
    // of "date" would otherwise be read as more digits of the last hex escape. An undated task has
    // an empty date cell, and done is written as 0 or 1.
    const std::string expected =
        "\xEF\xBB\xBF"
        "date,done,colour,text,prompt\r\n"
        ",0,Red,\"Buy milk, eggs\",\"Aisle 3\nAisle 5\"\r\n"
        ",0,Purple,Plan trip,\r\n"
        "2025-12-25,1,,Call Sam,\r\n"
        "2025-12-26,0,Purple,Plan trip,\r\n"
        "2025-12-27,0,Purple,Plan trip,\r\n";
    // The prompt was set with CR LF but is expected with LF alone. The field functions keep a CR
    // LF as it is, so the change happens before a cell is quoted.
    EXPECT_EQ(write_csv_text(sample_store()), expected);
}

TEST(CsvExport, MakesCellsSafeUnlessAskedForThemRaw) {
    TaskStore store;
    const auto task = store.add_task(AreaKey::undated(), end_of_list, "=1+1", false, 0);
    // The length of 4 keeps the NUL in the prompt; without it the string would end after "@me".
    store.set_task_prompt(*task, std::string("@me\0", 4));
    struct Case {
        CsvCells cells;
        std::string row;
    };
    // Safe cells get the apostrophe, the quotes and U+FFFD for the NUL, while raw cells keep every
    // byte. The raw row needs its length too: 4 for ",0,,", 4 for "=1+1", 1 for the comma, 4 for
    // "@me" with its NUL and 2 for CR LF make 15.
    for (const Case& c : {Case{CsvCells::Safe, ",0,,\"'=1+1\",\"'@me\xEF\xBF\xBD\"\r\n"},
                          Case{CsvCells::Raw, std::string(",0,,=1+1,@me\0\r\n", 15)}}) {
        EXPECT_EQ(write_csv_text(store, c.cells),
                  "\xEF\xBB\xBF"
                  "date,done,colour,text,prompt\r\n" +
                      c.row);
    }
}

TEST(CsvExport, AnEmptyStoreIsTheHeaderAlone) {
    EXPECT_EQ(write_csv_text(TaskStore{}),
              "\xEF\xBB\xBF"
              "date,done,colour,text,prompt\r\n");
}

}  // namespace
