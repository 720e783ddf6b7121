/*
 * Works out which days of a repeating series fall in a half-open range, and maps rules to and from
 * their stored words. repeat_days clips the range and passes it to a helper for the rule;
 * next_repeat_day and repeats_on call it with a short window and look at what it appended.
 */
#include "dates/repeat_rule.h"

#include <algorithm>
#include <array>

namespace {

// The order must follow the values of RepeatRule, since both lookups use the index as the rule.
constexpr std::array<std::string_view, 7> rule_words{"none",        "daily",   "weekdays", "weekly",
                                                     "fortnightly", "monthly", "yearly"};

// The last day the stored date text can name: 31 December 9999.
constexpr DayNumber last_day = 2932896;

bool is_leap_year(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

std::uint32_t days_in_month(std::int64_t year, std::uint32_t month) {
    if (month == 2) return is_leap_year(year) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// The series' day in one month: its own day of the month, or the month's
// last day when the month is shorter.
DayNumber day_in_month(std::int64_t year, std::uint32_t month, std::uint32_t day) {
    return days_from_civil(static_cast<std::int32_t>(year), month, std::min(day, days_in_month(year, month)));
}

// Months counted from year 0, so that a range's months are a run of numbers.
std::int64_t month_count(const CivilDate& date) { return std::int64_t{date.year} * 12 + (date.month - 1); }

void step_days(DayNumber first, std::int64_t step, DayNumber from, DayNumber to, std::vector<DayNumber>& out) {
    // With first 10, step 7 and from 20, steps is (10 + 6) / 7 = 2 and the first day is 24. A
    // range that starts before the series gives 0 steps.
    const std::int64_t start = std::max(from, first);
    // The first multiple of the step at or after the range's start.
    const std::int64_t steps = (start - first + step - 1) / step;
    for (std::int64_t day = first + steps * step; day < to; day += step) out.push_back(static_cast<DayNumber>(day));
}

void weekdays(DayNumber first, DayNumber from, DayNumber to, std::vector<DayNumber>& out) {
    // The first day is filtered like the others, so a series begun on a Saturday first shows on
    // Monday.
    for (DayNumber day = std::max(from, first); day < to; ++day) {
        if (!is_weekend(day)) out.push_back(day);
    }
}

void monthly(DayNumber first, DayNumber from, DayNumber to, std::vector<DayNumber>& out) {
    const CivilDate start = civil_from_days(first);
    const std::int64_t last_month = month_count(civil_from_days(to - 1));
    for (std::int64_t month = std::max(month_count(start), month_count(civil_from_days(from))); month <= last_month;
         ++month) {
        // Rounds down for months before year 0: month -1 gives year -1, and the next line makes it
        // December.
        const std::int64_t year = month >= 0 ? month / 12 : (month - 11) / 12;
        // Each month starts again from the series' own day, so 31 January gives 28 or 29 February
        // and then 31 March.
        const DayNumber day = day_in_month(year, static_cast<std::uint32_t>(month - year * 12 + 1), start.day);
        // The range can cut through its first and last month. No test against first is needed,
        // because the starting month yields first itself.
        if (day >= from && day < to) out.push_back(day);
    }
}

void yearly(DayNumber first, DayNumber from, DayNumber to, std::vector<DayNumber>& out) {
    const CivilDate start = civil_from_days(first);
    const std::int32_t last_year = civil_from_days(to - 1).year;
    for (std::int32_t year = std::max(start.year, civil_from_days(from).year); year <= last_year; ++year) {
        const DayNumber day = day_in_month(year, start.month, start.day);
        if (day >= from && day < to) out.push_back(day);
    }
}

}  // namespace

std::string_view repeat_rule_word(RepeatRule rule) {
    // A value past the table gives the last word instead of reading beyond the array.
    return rule_words[std::min<std::size_t>(static_cast<std::size_t>(rule), rule_words.size() - 1)];
}

std::optional<RepeatRule> parse_repeat_rule(std::string_view word) {
    for (std::size_t i = 0; i < rule_words.size(); ++i) {
        if (rule_words[i] == word) return static_cast<RepeatRule>(i);
    }
    return std::nullopt;
}

void repeat_days(RepeatRule rule, DayNumber first, DayNumber from, DayNumber to, std::vector<DayNumber>& out) {
    // The end is exclusive, so the limit is one past the last day. The check below then guarantees
    // the helpers a range that is not empty and ends after first.
    to = std::min(to, last_day + 1);
    if (from >= to || first >= to) return;
    switch (rule) {
        case RepeatRule::None:
            if (first >= from) out.push_back(first);
            return;
        case RepeatRule::Daily:
            step_days(first, 1, from, to, out);
            return;
        case RepeatRule::Weekdays:
            weekdays(first, from, to, out);
            return;
        case RepeatRule::Weekly:
            step_days(first, 7, from, to, out);
            return;
        case RepeatRule::Fortnightly:
            step_days(first, 14, from, to, out);
            return;
        case RepeatRule::Monthly:
            monthly(first, from, to, out);
            return;
        case RepeatRule::Yearly:
            yearly(first, from, to, out);
            return;
    }
}

std::optional<DayNumber> next_repeat_day(RepeatRule rule, DayNumber first, DayNumber day) {
    // Every rule comes back within a year and a day: a window of 367 days
    // from day holds the next one when there is any.
    std::vector<DayNumber> days;
    // Starting at first when day is earlier keeps the window from ending before the series begins.
    // The 64-bit sum cannot overflow, and a day past the limit leaves an empty window and no
    // result.
    const std::int64_t from = std::max(day, first);
    repeat_days(rule, first, static_cast<DayNumber>(from),
                static_cast<DayNumber>(std::min<std::int64_t>(from + 367, last_day + 1)), days);
    if (days.empty()) return std::nullopt;
    return days.front();
}

bool repeats_on(RepeatRule rule, DayNumber first, DayNumber day) {
    // Besides ending the calendar, this keeps day + 1 from overflowing.
    if (day > last_day) return false;
    std::vector<DayNumber> days;
    repeat_days(rule, first, day, day + 1, days);
    return !days.empty();
}
