#include "dates/civil_date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

struct KnownDay {
    int year;
    unsigned month, day;
    DayNumber number;
    int weekday;
};

TEST(CivilDate, KnownDaysConvertBothWays) {
    const KnownDay cases[] = {
        {1970, 1, 1, 0, 3},    {2025, 12, 25, 20447, 3}, {1, 1, 1, -719162, 0},  {9999, 12, 31, 2932896, 4},
        {1969, 12, 31, -1, 2}, {2024, 2, 29, 19782, 3},  {2000, 3, 1, 11017, 2},
    };
    for (const KnownDay& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(days_from_civil(c.year, c.month, c.day), c.number);
        EXPECT_EQ(civil_from_days(c.number), (CivilDate{c.year, c.month, c.day}));
        EXPECT_EQ(weekday_index(c.number), c.weekday);
    }
}

TEST(CivilDate, EveryDayOfTheSupportedRangeRoundTrips) {
    for (DayNumber n = -719162; n <= 2932896; ++n) {
        const CivilDate date = civil_from_days(n);
        ASSERT_EQ(days_from_civil(date.year, date.month, date.day), n);
        ASSERT_EQ(parse_date_text(format_date_text(n)), n) << format_date_text(n);
    }
}

// The text is what "%04d-%02u-%02u" makes of the date, also for the years
// outside the range a data file holds: year 0, years before it, five digits.
TEST(CivilDate, DateTextHasTheDigitsOfTheFormat) {
    const DayNumber cases[] = {0,
                               20447,
                               -719162,
                               -719163,
                               -719528,
                               -720000,
                               -1000000,
                               -2000000,
                               -3000000,
                               2932896,
                               2932897,
                               3000000,
                               40000000,
                               -40000000,
                               std::numeric_limits<DayNumber>::max(),
                               std::numeric_limits<DayNumber>::min()};
    for (const DayNumber n : cases) {
        const CivilDate date = civil_from_days(n);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04d-%02u-%02u", static_cast<int>(date.year), date.month, date.day);
        EXPECT_EQ(format_date_text(n), std::string(expected)) << n;
    }
}

TEST(CivilDate, FirstShownDayStartsTheWeek) {
    // Friday 2 January 2026.
    EXPECT_EQ(first_shown_day(20455, false, 0), 20451);  // Monday 29 December 2025
    EXPECT_EQ(first_shown_day(20455, true, 0), 20450);   // Sunday 28 December 2025
    EXPECT_EQ(first_shown_day(20455, false, -2), 20451 - 14);
    EXPECT_EQ(first_shown_day(20451, false, 1), 20458);  // a Monday is its own week start
    EXPECT_EQ(first_shown_day(20450, true, 0), 20450);   // a Sunday too, when weeks start on Sunday
    EXPECT_TRUE(is_weekend(20450));
    EXPECT_FALSE(is_weekend(20451));
}

// Century years leap only when divisible by 400, and each month ends on its own last day.
TEST(CivilDate, DateTextIsParsedStrictly) {
    const struct {
        const char* text;
        std::optional<DayNumber> day;
    } cases[] = {
        {"2024-02-29", 19782},     {"2024-2-5", 19758},     {"02024-02-05", 19758},
        {"+2024-+02-+05", 19758},  {"2023-02-29", {}},      {"2024-13-01", {}},
        {"2024-00-10", {}},        {"0000-01-01", {}},      {"10000-01-01", {}},
        {"2024-02", {}},           {"2024-02-05-", {}},     {"2024--05", {}},
        {" 2024-02-05", {}},       {"2024-04-31", {}},      {"2024-02-+", {}},
        {"99999999999-01-01", {}}, {"2024-02-05 ", {}},     {"", {}},
        {"0001-01-01", -719162},   {"9999-12-31", 2932896}, {"2024-4294967297-01", {}},
        {"1900-02-29", {}},        {"2000-02-29", 11016},   {"2100-02-29", {}},
        {"2024-04-30", 19843},     {"2024-06-31", {}},      {"2024-12-31", 20088},
        {"2024-12-32", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_date_text(c.text), c.day);
    }
    EXPECT_EQ(format_date_text(20447), "2025-12-25");
    EXPECT_EQ(format_date_text(-719162), "0001-01-01");
}

}  // namespace
