/*
 * Checks how a repeating series turns into dated occurrences, and how ticking, colouring, skipping
 * or ending on one day changes them. The with_ functions and ended_after hand back a new series,
 * so the cases nest or chain them and then list the result or ask for one day. The first day, its
 * tick and the series' colour sit in SeriesStart, outside the series, so the same start has to go
 * with a series through its calls. The last tests cover the sorted day lists and the comparison of
 * shared series.
 */
#include "model/repeat_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text that does not parse has no value to give, so a mistyped date throws instead of testing
// some other day.
DayNumber day_of(const char* text) { return parse_date_text(text).value(); }

// One occurrence written as "date", "date done", "date colour" or "date done colour".
std::string text_of(const Occurrence& occurrence) {
    std::string out = format_date_text(occurrence.day);
    if (occurrence.done) out += " done";
    // Colours are printed as their enumerator's number, which the expected texts spell out: Red 1,
    // Yellow 2, Green 3, Purple 4. Renumbering TaskColour breaks those texts.
    if (occurrence.colour != TaskColour::None) out += " " + std::to_string(static_cast<int>(occurrence.colour));
    return out;
}

// The last day of the range is left out: 1 February 2027 is itself a Monday of the weekly series,
// yet the untouched case ends with 25 January.
std::vector<std::string> texts_of(const RepeatSeries& series, const SeriesStart& start, const char* from,
                                  const char* to) {
    std::vector<Occurrence> occurrences;
    occurrences_in(series, start, day_of(from), day_of(to), occurrences);
    std::vector<std::string> out;
    for (const Occurrence& occurrence : occurrences) out.push_back(text_of(occurrence));
    return out;
}

// A weekly series from Monday 4 January 2027, its first day ticked, green.
const SeriesStart weekly_start{day_of("2027-01-04"), true, TaskColour::Green};

RepeatSeries weekly() { return RepeatSeries{RepeatRule::Weekly, {}, {}, {}, {}}; }

struct ActionCase {
    const char* name;
    RepeatSeries series;
    std::vector<std::string> shown;  // 2027-01-01 to 2027-02-01
};

TEST(RepeatSeries, OccurrencesAfterActingOnOneDay) {
    const SeriesStart& s = weekly_start;
    // Nested calls read from the inside out. Ticking a day outside the pattern, such as Tuesday 19
    // January, or a deleted day changes nothing shown. The first day is split: its tick comes from
    // the start, so unticking it through the series still shows done, while its own colour and its
    // deletion are held by the series. Ending after 11 January keeps that day with its tick and
    // colour and drops what follows.
    const ActionCase cases[] = {
        {"untouched", weekly(), {"2027-01-04 done 3", "2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
        {"one later day ticked",
         with_ticked(weekly(), s, day_of("2027-01-18"), true),
         {"2027-01-04 done 3", "2027-01-11 3", "2027-01-18 done 3", "2027-01-25 3"}},
        {"ticked then unticked",
         with_ticked(with_ticked(weekly(), s, day_of("2027-01-18"), true), s, day_of("2027-01-18"), false),
         {"2027-01-04 done 3", "2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
        {"a day that is not an occurrence is not ticked",
         with_ticked(weekly(), s, day_of("2027-01-19"), true),
         {"2027-01-04 done 3", "2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
        {"the first day's tick is the record's",
         with_ticked(weekly(), s, day_of("2027-01-04"), false),
         {"2027-01-04 done 3", "2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
        {"one day coloured",
         with_colour_on(weekly(), s, day_of("2027-01-11"), TaskColour::Red),
         {"2027-01-04 done 3", "2027-01-11 1", "2027-01-18 3", "2027-01-25 3"}},
        {"one day's colour taken off",
         with_colour_on(weekly(), s, day_of("2027-01-11"), TaskColour::None),
         {"2027-01-04 done 3", "2027-01-11", "2027-01-18 3", "2027-01-25 3"}},
        {"the first day coloured alone",
         with_colour_on(weekly(), s, day_of("2027-01-04"), TaskColour::Purple),
         {"2027-01-04 done 4", "2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
        {"coloured back to the series' colour",
         with_colour_on(with_colour_on(weekly(), s, day_of("2027-01-11"), TaskColour::Red), s, day_of("2027-01-11"),
                        TaskColour::Green),
         {"2027-01-04 done 3", "2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
        {"one day deleted",
         with_skipped(weekly(), s, day_of("2027-01-11")),
         {"2027-01-04 done 3", "2027-01-18 3", "2027-01-25 3"}},
        {"the first day deleted",
         with_skipped(weekly(), s, day_of("2027-01-04")),
         {"2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
        {"a ticked, coloured day deleted, then its neighbour ticked",
         with_ticked(with_skipped(with_colour_on(with_ticked(weekly(), s, day_of("2027-01-18"), true), s,
                                                 day_of("2027-01-18"), TaskColour::Red),
                                  s, day_of("2027-01-18")),
                     s, day_of("2027-01-25"), true),
         {"2027-01-04 done 3", "2027-01-11 3", "2027-01-25 done 3"}},
        {"a deleted day cannot be ticked",
         with_ticked(with_skipped(weekly(), s, day_of("2027-01-11")), s, day_of("2027-01-11"), true),
         {"2027-01-04 done 3", "2027-01-18 3", "2027-01-25 3"}},
        {"ended after a ticked day: the days before keep their state",
         ended_after(with_colour_on(with_ticked(weekly(), s, day_of("2027-01-11"), true), s, day_of("2027-01-11"),
                                    TaskColour::Yellow),
                     s, day_of("2027-01-11"))
             .value(),
         {"2027-01-04 done 3", "2027-01-11 done 2"}},
        {"ended after a day: later ticks and skips go",
         ended_after(with_skipped(with_ticked(weekly(), s, day_of("2027-01-25"), true), s, day_of("2027-01-18")), s,
                     day_of("2027-01-11"))
             .value(),
         {"2027-01-04 done 3", "2027-01-11 3"}},
        {"ended on a day that is not an occurrence: unchanged",
         ended_after(weekly(), s, day_of("2027-01-12")).value(),
         {"2027-01-04 done 3", "2027-01-11 3", "2027-01-18 3", "2027-01-25 3"}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts_of(c.series, s, "2027-01-01", "2027-02-01"), c.shown);
    }
}

// A series cut down to its first day would repeat nothing, so ended_after gives no series back. A
// caller has to check for that before using the value.
TEST(RepeatSeries, EndingOnTheFirstDayLeavesAPlainTask) {
    EXPECT_FALSE(ended_after(weekly(), weekly_start, weekly_start.first).has_value());
}

TEST(RepeatSeries, ActingLeavesTheOldSeriesAsItWas) {
    // The same day is ticked and then skipped, so a change made in place would show up against the
    // copy taken in between.
    const RepeatSeries before = with_ticked(weekly(), weekly_start, day_of("2027-01-11"), true);
    const RepeatSeries copy = before;
    const RepeatSeries after = with_skipped(before, weekly_start, day_of("2027-01-11"));
    EXPECT_EQ(before, copy);
    EXPECT_NE(after, before);
}

struct DayCase {
    const char* day;
    const char* shown;  // nullptr: none
};

// A monthly series from 31 January 2027, ticked on 28 February, skipped on
// 31 March, red on 30 April, ending after 31 May.
TEST(RepeatSeries, OccurrenceOfOneDay) {
    // The day of the month comes from the start and is cut to the month's length: the 31st becomes
    // 28 February and 30 April, and is 31 again in May, so a short month does not shift later
    // ones. 29 April is therefore no occurrence, and 30 June is none because the series has ended.
    const SeriesStart start{day_of("2027-01-31"), false, TaskColour::None};
    RepeatSeries series{RepeatRule::Monthly, {}, {}, {}, {}};
    series = with_ticked(series, start, day_of("2027-02-28"), true);
    series = with_skipped(series, start, day_of("2027-03-31"));
    series = with_colour_on(series, start, day_of("2027-04-30"), TaskColour::Red);
    series = ended_after(series, start, day_of("2027-05-31")).value();
    const DayCase cases[] = {
        {"2027-01-30", nullptr}, {"2027-01-31", "2027-01-31"},   {"2027-02-28", "2027-02-28 done"},
        {"2027-03-31", nullptr}, {"2027-04-30", "2027-04-30 1"}, {"2027-05-31", "2027-05-31"},
        {"2027-06-30", nullptr}, {"2027-04-29", nullptr},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.day);
        const std::optional<Occurrence> occurrence = occurrence_on(series, start, day_of(c.day));
        if (c.shown == nullptr) {
            EXPECT_FALSE(occurrence.has_value());
        } else {
            // ASSERT leaves the test here, because the next line dereferences the optional.
            ASSERT_TRUE(occurrence.has_value());
            EXPECT_EQ(text_of(*occurrence), c.shown);
        }
    }
    // Listing a range must agree with asking day by day; this one runs to the end of 2027 to show
    // that nothing follows 31 May.
    EXPECT_EQ(texts_of(series, start, "2027-01-01", "2028-01-01"),
              (std::vector<std::string>{"2027-01-31", "2027-02-28 done", "2027-04-30 1", "2027-05-31"}));
}

struct InsertCase {
    std::vector<DayNumber> days;
    DayNumber day;
    std::vector<DayNumber> after;
};

TEST(RepeatSeries, DaysStayInOrderWithoutRepeats) {
    // A day already there is not added twice, and negative days sort first: -2 goes in front of 1
    // and 5.
    const InsertCase cases[] = {
        {{}, 5, {5}},        {{1, 3}, 5, {1, 3, 5}},   {{1, 5}, 3, {1, 3, 5}},
        {{1, 5}, 1, {1, 5}}, {{1, 5}, -2, {-2, 1, 5}}, {{1, 5}, 5, {1, 5}},
    };
    for (const InsertCase& c : cases) {
        std::vector<DayNumber> days = c.days;
        insert_day(days, c.day);
        EXPECT_EQ(days, c.after) << c.day;
    }
    std::vector<DayColour> colours;
    // The second entry for day 4 replaces Red with Yellow instead of standing beside it. None is
    // stored like a colour, since a day without colour has to differ from a day that takes the
    // series' colour.
    for (const DayColour entry : {DayColour{4, TaskColour::Red}, DayColour{2, TaskColour::Green},
                                  DayColour{4, TaskColour::Yellow}, DayColour{9, TaskColour::None}}) {
        insert_day_colour(colours, entry);
    }
    EXPECT_EQ(colours,
              (std::vector<DayColour>{{2, TaskColour::Green}, {4, TaskColour::Yellow}, {9, TaskColour::None}}));
}

TEST(RepeatSeries, SameSeriesComparesWhatTheyHold) {
    // a and b are separate objects with equal contents, so comparing the pointers alone would call
    // them different. A null reference equals only another null one.
    const SeriesRef a = std::make_shared<const RepeatSeries>(weekly());
    const SeriesRef b = std::make_shared<const RepeatSeries>(weekly());
    const SeriesRef c =
        std::make_shared<const RepeatSeries>(with_skipped(weekly(), weekly_start, day_of("2027-01-11")));
    EXPECT_TRUE(same_series(nullptr, nullptr));
    EXPECT_TRUE(same_series(a, b));
    EXPECT_FALSE(same_series(a, c));
    EXPECT_FALSE(same_series(a, nullptr));
    EXPECT_FALSE(same_series(nullptr, b));
}

}  // namespace
