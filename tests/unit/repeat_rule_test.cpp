/*
 * Tests which days a repeat rule falls on, in two ways. Tables of hand-picked dates pin down month
 * ends, leap years, weekends and ranges that miss the rule, while a paging test compares
 * repeat_days and repeats_on with a slow day-by-day check, day_follows_rule. Dates are written as
 * text, turned into day numbers for the calls and back into text for comparison, so a failure
 * shows readable dates. Ranges include their first day and exclude their last, and repeat_days
 * appends to the vector it is given.
 */
#include "dates/repeat_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text that is not a date makes value() throw, so a mistyped table entry fails the test instead
// of checking some other day.
DayNumber day_of(const char* text) { return parse_date_text(text).value(); }

std::vector<std::string> texts_of(const std::vector<DayNumber>& days) {
    std::vector<std::string> out;
    for (const DayNumber day : days) out.push_back(format_date_text(day));
    return out;
}

// One row of the range table. The rule's own first day may lie before, inside or after the range;
// the expected days are in ascending order.
struct RangeCase {
    const char* name;
    RepeatRule rule;
    const char* first;
    const char* from;  // the range's first day
    const char* to;    // the day after the range
    std::vector<std::string> days;
};

TEST(RepeatRule, DaysOfARange) {
    // Monthly and yearly days are cut to the month's length from the original day, not from the
    // previous repeat: a 31st gives 28 February and then 31 March again. The rows from long ago
    // check that the count holds over decades: from 2000-01-03 to 2027-01-11 is 9,870 days,
    // exactly 705 fortnights.
    const RangeCase cases[] = {
        {"no repeat: the first day only", RepeatRule::None, "2027-01-05", "2027-01-01", "2027-01-31", {"2027-01-05"}},
        {"no repeat, first day outside", RepeatRule::None, "2026-12-05", "2027-01-01", "2027-01-31", {}},
        {"daily from inside the range",
         RepeatRule::Daily,
         "2027-01-05",
         "2027-01-01",
         "2027-01-09",
         {"2027-01-05", "2027-01-06", "2027-01-07", "2027-01-08"}},
        {"daily across a year's end",
         RepeatRule::Daily,
         "2020-06-01",
         "2026-12-30",
         "2027-01-02",
         {"2026-12-30", "2026-12-31", "2027-01-01"}},
        {"a range before the start", RepeatRule::Daily, "2027-02-01", "2027-01-01", "2027-02-01", {}},
        {"a range ending on the first day",
         RepeatRule::Weekly,
         "2027-02-01",
         "2027-01-25",
         "2027-02-02",
         {"2027-02-01"}},
        // 2027-01-01 is a Friday.
        {"weekdays skip the weekend",
         RepeatRule::Weekdays,
         "2027-01-01",
         "2027-01-01",
         "2027-01-08",
         {"2027-01-01", "2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07"}},
        {"weekdays begun on a Saturday start on Monday",
         RepeatRule::Weekdays,
         "2027-01-02",
         "2027-01-01",
         "2027-01-06",
         {"2027-01-04", "2027-01-05"}},
        {"weekdays: Sunday to Sunday", RepeatRule::Weekdays, "2026-01-01", "2027-01-03", "2027-01-04", {}},
        {"weekly on its weekday",
         RepeatRule::Weekly,
         "2026-12-30",
         "2027-01-01",
         "2027-01-31",
         {"2027-01-06", "2027-01-13", "2027-01-20", "2027-01-27"}},
        {"weekly, long ago",
         RepeatRule::Weekly,
         "1990-03-07",
         "2027-01-01",
         "2027-01-15",
         {"2027-01-06", "2027-01-13"}},
        {"two weeks: the first week's parity",
         RepeatRule::Fortnightly,
         "2027-01-04",
         "2027-01-01",
         "2027-02-15",
         {"2027-01-04", "2027-01-18", "2027-02-01"}},
        {"two weeks: a page on the off week", RepeatRule::Fortnightly, "2027-01-04", "2027-01-11", "2027-01-18", {}},
        {"two weeks: a page on the on week",
         RepeatRule::Fortnightly,
         "2027-01-04",
         "2027-01-18",
         "2027-01-25",
         {"2027-01-18"}},
        {"two weeks, long ago",
         RepeatRule::Fortnightly,
         "2000-01-03",
         "2027-01-01",
         "2027-01-31",
         {"2027-01-11", "2027-01-25"}},
        {"monthly on the 31st: the shorter months' last days",
         RepeatRule::Monthly,
         "2027-01-31",
         "2027-01-01",
         "2027-07-01",
         {"2027-01-31", "2027-02-28", "2027-03-31", "2027-04-30", "2027-05-31", "2027-06-30"}},
        {"monthly on the 30th in a leap February",
         RepeatRule::Monthly,
         "2027-11-30",
         "2028-02-01",
         "2028-04-01",
         {"2028-02-29", "2028-03-30"}},
        {"monthly on the 29th in a common February",
         RepeatRule::Monthly,
         "2026-10-29",
         "2027-02-01",
         "2027-03-01",
         {"2027-02-28"}},
        {"monthly on the 15th",
         RepeatRule::Monthly,
         "2027-01-15",
         "2027-01-16",
         "2027-03-16",
         {"2027-02-15", "2027-03-15"}},
        {"monthly, long ago", RepeatRule::Monthly, "1985-05-31", "2027-02-20", "2027-03-22", {"2027-02-28"}},
        {"monthly across a year's end",
         RepeatRule::Monthly,
         "2026-11-10",
         "2026-12-01",
         "2027-01-31",
         {"2026-12-10", "2027-01-10"}},
        {"yearly on 29 February in common and leap years",
         RepeatRule::Yearly,
         "2024-02-29",
         "2024-01-01",
         "2029-01-01",
         {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
        {"yearly on 29 February: 2100 is not a leap year",
         RepeatRule::Yearly,
         "2096-02-29",
         "2100-02-01",
         "2100-03-05",
         {"2100-02-28"}},
        {"yearly, long ago", RepeatRule::Yearly, "1950-07-14", "2027-07-01", "2027-07-31", {"2027-07-14"}},
        {"yearly, a page without it", RepeatRule::Yearly, "1950-07-14", "2027-07-15", "2027-08-14", {}},
        {"yearly across a year's end", RepeatRule::Yearly, "2020-01-02", "2026-12-20", "2027-01-19", {"2027-01-02"}},
        {"a range past the last day the calendar holds",
         RepeatRule::Daily,
         "9999-12-30",
         "9999-12-30",
         "9999-12-31",
         {"9999-12-30"}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, because repeat_days appends and would otherwise keep the days of the
        // case before.
        std::vector<DayNumber> days;
        repeat_days(c.rule, day_of(c.first), day_of(c.from), day_of(c.to), days);
        EXPECT_EQ(texts_of(days), c.days);
    }
}

// Every rule's days, asked for in pages of 7 and of 30 days going forward
// and back, are the days found one by one from the first day on, over three
// years with a leap day.
bool day_follows_rule(RepeatRule rule, DayNumber first, DayNumber day) {
    // Has to come before the rules: the remainders below are also 0 for whole weeks before the
    // first day, and Daily accepts any day.
    if (day < first) return false;
    const CivilDate a = civil_from_days(first);
    const CivilDate b = civil_from_days(day);
    const auto month_length = [](CivilDate date) {
        // The first of a month plus 31 days lands in the next month whatever the length. For
        // February 2027 that is 4 March, and 1 March minus 1 February gives 28.
        const CivilDate next = civil_from_days(days_from_civil(date.year, date.month, 1) + 31);
        return static_cast<std::uint32_t>(days_from_civil(next.year, next.month, 1) -
                                          days_from_civil(date.year, date.month, 1));
    };
    switch (rule) {
        case RepeatRule::None:
            return day == first;
        case RepeatRule::Daily:
            return true;
        case RepeatRule::Weekdays:
            // Monday to Friday have the indices 0 to 4. The first day's own weekday does not
            // matter.
            return weekday_index(day) < 5;
        case RepeatRule::Weekly:
            return (day - first) % 7 == 0;
        case RepeatRule::Fortnightly:
            return (day - first) % 14 == 0;
        case RepeatRule::Monthly:
            // For a first day on the 31st, 28 February 2027 matches since min(31, 28) = 28, while
            // 28 March does not, since min(31, 31) = 31.
            return b.day == std::min(a.day, month_length(b));
        case RepeatRule::Yearly:
            // From 29 February, 2027 gives min(29, 28) = 28 and 2028 gives 29.
            return b.month == a.month && b.day == std::min(a.day, month_length(b));
    }
    return false;
}

TEST(RepeatRule, PagesForwardAndBackMatchDayByDay) {
    const RepeatRule rules[] = {RepeatRule::None,        RepeatRule::Daily,   RepeatRule::Weekdays, RepeatRule::Weekly,
                                RepeatRule::Fortnightly, RepeatRule::Monthly, RepeatRule::Yearly};
    // A 31st, a leap day, a Saturday, and a Saturday that is also a 30th. All lie after the start
    // of the span, so there are also pages before the rule begins.
    const char* firsts[] = {"2027-01-31", "2028-02-29", "2027-03-06", "2026-05-30"};
    const DayNumber begin = day_of("2026-01-01");
    const DayNumber end = day_of("2029-01-01");
    for (const RepeatRule rule : rules) {
        for (const char* first_text : firsts) {
            const DayNumber first = day_of(first_text);
            SCOPED_TRACE(std::string(repeat_rule_word(rule)) + " from " + first_text);
            std::vector<DayNumber> expected;
            for (DayNumber day = begin; day < end; ++day) {
                if (day_follows_rule(rule, first, day)) expected.push_back(day);
            }
            for (const int page : {7, 30}) {
                std::vector<DayNumber> forward;
                // The span has 1,096 days, which neither page size divides: the last page holds 4
                // days of a 7-day paging and 16 of a 30-day one. std::min cuts it at the end, so
                // no day of 2029 gets in.
                for (DayNumber from = begin; from < end; from += page) {
                    // All pages append to one vector, so a day lost or doubled where two pages
                    // meet shows in the comparison.
                    repeat_days(rule, first, from, std::min(from + page, end), forward);
                }
                EXPECT_EQ(texts_of(forward), texts_of(expected)) << page << "-day pages forward";
                std::vector<DayNumber> back;
                // These pages are counted from the end, so their borders fall on other days than
                // those going forward.
                for (DayNumber to = end; to > begin; to -= page) {
                    std::vector<DayNumber> one;
                    repeat_days(rule, first, std::max(to - page, begin), to, one);
                    // Each page is ascending and earlier than those already collected, so putting
                    // it in front keeps the whole list in order.
                    back.insert(back.begin(), one.begin(), one.end());
                }
                EXPECT_EQ(texts_of(back), texts_of(expected)) << page << "-day pages back";
            }
            // Steps of 5 share no factor with 7 or 14, so the sample still reaches every weekday
            // and both weeks of a fortnight.
            for (DayNumber day = begin; day < end; day += 5) {
                EXPECT_EQ(repeats_on(rule, first, day), day_follows_rule(rule, first, day)) << format_date_text(day);
            }
        }
    }
}

struct NextCase {
    RepeatRule rule;
    const char* first;
    const char* day;
    const char* next;  // nullptr: none
};

TEST(RepeatRule, NextDayAtOrAfter) {
    // The day asked about counts itself: Daily on 9999-12-31 answers that same day. A day before
    // the start gives the first day, and None has no answer once its only day is past. Fortnightly
    // from 4 January, asked on the 5th, skips to the 18th.
    const NextCase cases[] = {
        {RepeatRule::None, "2027-01-05", "2027-01-01", "2027-01-05"},
        {RepeatRule::None, "2027-01-05", "2027-01-06", nullptr},
        {RepeatRule::Weekdays, "2027-01-01", "2027-01-02", "2027-01-04"},
        {RepeatRule::Fortnightly, "2027-01-04", "2027-01-05", "2027-01-18"},
        {RepeatRule::Monthly, "2027-01-31", "2027-02-01", "2027-02-28"},
        {RepeatRule::Yearly, "2024-02-29", "2024-03-01", "2025-02-28"},
        {RepeatRule::Yearly, "1900-12-31", "2027-01-01", "2027-12-31"},
        {RepeatRule::Daily, "2027-01-05", "2026-01-01", "2027-01-05"},
        {RepeatRule::Daily, "2027-01-05", "9999-12-31", "9999-12-31"},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(std::string(repeat_rule_word(c.rule)) + " " + c.first + " " + c.day);
        const std::optional<DayNumber> next = next_repeat_day(c.rule, day_of(c.first), day_of(c.day));
        if (c.next == nullptr) {
            EXPECT_FALSE(next.has_value());
        } else {
            // Ends the test here if there is no day, since the next line dereferences the
            // optional.
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(format_date_text(*next), c.next);
        }
    }
}

TEST(RepeatRule, WordsReadBack) {
    // A rule added to the enumeration must be added here and to the list in the paging test, or
    // neither covers it.
    const RepeatRule rules[] = {RepeatRule::None,        RepeatRule::Daily,   RepeatRule::Weekdays, RepeatRule::Weekly,
                                RepeatRule::Fortnightly, RepeatRule::Monthly, RepeatRule::Yearly};
    for (const RepeatRule rule : rules) EXPECT_EQ(parse_repeat_rule(repeat_rule_word(rule)), rule);
    // Words must match exactly: an empty text, an unknown word, a capital letter and a trailing
    // space are each refused.
    for (const char* unknown : {"", "hourly", "Weekly", "daily "}) EXPECT_FALSE(parse_repeat_rule(unknown)) << unknown;
}

}  // namespace
