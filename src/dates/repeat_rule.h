#pragma once
// How a task comes back: the rules a user can choose, and the days a series
// of one rule shows from its own first day on. Every range is worked out
// from the first occurrence at or after its start, so a series begun years
// ago costs what a new one does.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dates/civil_date.h"

enum class RepeatRule : std::uint8_t {
    None,         // "Does not repeat": the first day alone
    Daily,        // every day
    Weekdays,     // Monday to Friday
    Weekly,       // the first day's weekday
    Fortnightly,  // every other week from the first day
    Monthly,      // the first day's day of the month, or a shorter month's last day
    Yearly        // the first day's day of the year; 29 February is 28 February in other years
};

// The rule's word in the data file, and its reader (nothing for a word it
// does not know, which a later writer may have used).
std::string_view repeat_rule_word(RepeatRule rule);
std::optional<RepeatRule> parse_repeat_rule(std::string_view word);

// Appends, in order, the days of the series begun on first that lie in
// from .. to - 1.
void repeat_days(RepeatRule rule, DayNumber first, DayNumber from, DayNumber to, std::vector<DayNumber>& out);

// The first day of the series at or after day, if there is one before the
// last day the calendar holds.
std::optional<DayNumber> next_repeat_day(RepeatRule rule, DayNumber first, DayNumber day);

bool repeats_on(RepeatRule rule, DayNumber first, DayNumber day);
