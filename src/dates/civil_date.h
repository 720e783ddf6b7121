#pragma once
// Whole days counted from 1 January 1970 (day 0, a Thursday), proleptic Gregorian.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using DayNumber = std::int32_t;

struct CivilDate {
    std::int32_t year = 1970;
    std::uint32_t month = 1;  // 1-12
    std::uint32_t day = 1;    // 1-31
    bool operator==(const CivilDate&) const = default;
};

DayNumber days_from_civil(std::int32_t year, std::uint32_t month, std::uint32_t day);
CivilDate civil_from_days(DayNumber n);

// 0 = Monday ... 6 = Sunday.
int weekday_index(DayNumber n);
bool is_weekend(DayNumber n);

// The first day of the calendar: the start of today's week, paged by week_offset weeks.
DayNumber first_shown_day(DayNumber today, bool week_starts_sunday, std::int32_t week_offset);

// The stored form YYYY-MM-DD, and its reader (years 1-9999, real days only).
std::string format_date_text(DayNumber n);
std::optional<DayNumber> parse_date_text(std::string_view text);
