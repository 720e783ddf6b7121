/*
 * Converts between day numbers and calendar dates with integer arithmetic alone. Both directions
 * count years from 1 March, which puts the leap day at the year's end, and group them into eras of
 * 400 years or 146097 days. The text writer starts from civil_from_days; the reader ends in
 * days_from_civil, which checks nothing itself, so the reader must refuse impossible dates first.
 */
#include "dates/civil_date.h"

#include <cstddef>

namespace {

// Floor division for the era computations (towards minus infinity).
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    // The language's division rounds towards zero, so an inexact negative quotient is one too
    // high: -1 / 400 gives 0 and is corrected to -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// An optional "+" then at least one ASCII digit; nothing else. False on overflow past max.
bool parse_unsigned_field(std::string_view field, std::uint64_t max, std::uint64_t& out) {
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    std::uint64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps value within max before the next multiplication, so 64
        // bits suffice for the limits used here.
        if (value > max) return false;
    }
    out = value;
    return true;
}

// Month 1-12 of the proleptic Gregorian calendar.
std::uint64_t days_in_month(std::uint64_t year, std::uint64_t month) {
    if (month == 2) return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

}  // namespace

DayNumber days_from_civil(std::int32_t year, std::uint32_t month, std::uint32_t day) {
    // January and February belong to the year that began the March before.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (static_cast<std::int64_t>(month) + 9) % 12;
    // The fraction gives the days before each month, with March as month 0: 0 for March, 31 for
    // April, 61 for May.
    const std::int64_t doy = (153 * mp + 2) / 5 + static_cast<std::int64_t>(day) - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 1 March of year 0 to 1 January 1970, so that date comes out as
    // 0.
    return static_cast<DayNumber>(era * 146097 + doe - 719468);
}

CivilDate civil_from_days(DayNumber n) {
    const std::int64_t z = static_cast<std::int64_t>(n) + 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters only on an era's final
    // day: for doe 146096 it gives year 399 where 400 would come out without it.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate{static_cast<std::int32_t>(year), static_cast<std::uint32_t>(month),
                     static_cast<std::uint32_t>(day)};
}

int weekday_index(DayNumber n) {
    // Day 0 is a Thursday, hence the 3. The remainder can be negative before 1970: day -4 gives
    // -1, which becomes 6, a Sunday.
    const std::int64_t r = (static_cast<std::int64_t>(n) + 3) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

bool is_weekend(DayNumber n) { return weekday_index(n) >= 5; }

DayNumber first_shown_day(DayNumber today, bool week_starts_sunday, std::int32_t week_offset) {
    const int s = week_starts_sunday ? 1 : 0;
    // The remainder is the number of days since the week began: with Sunday weeks, a Sunday gives
    // (6 + 1) % 7 = 0 and a Monday 1.
    const std::int64_t first =
        static_cast<std::int64_t>(today) - (weekday_index(today) + s) % 7 + 7 * static_cast<std::int64_t>(week_offset);
    return static_cast<DayNumber>(first);
}

// The digits as "%04d-%02u-%02u" gives them, written by hand: the C library's
// formatted printing would bring its floating-point conversions, some 25 KiB,
// into the executable for this one use.
std::string format_date_text(DayNumber n) {
    const CivilDate date = civil_from_days(n);
    const bool negative = date.year < 0;
    // Negating as unsigned is defined even for the smallest 32-bit year.
    std::uint32_t year = negative ? 0u - static_cast<std::uint32_t>(date.year) : static_cast<std::uint32_t>(date.year);
    char digits[10];
    std::size_t count = 0;
    // Digits come out lowest first and are appended in reverse below. The body runs at least once,
    // so year 0 still yields a digit.
    do {
        digits[count++] = static_cast<char>('0' + year % 10);
        year /= 10;
    } while (year != 0);
    std::string text;
    if (negative) text += '-';
    const std::size_t width = negative ? 3 : 4;  // a sign takes one place of the four
    if (count < width) text.append(width - count, '0');
    while (count > 0) text += digits[--count];
    for (const std::uint32_t part : {date.month, date.day}) {
        text += '-';
        text += static_cast<char>('0' + part / 10 % 10);
        text += static_cast<char>('0' + part % 10);
    }
    return text;
}

std::optional<DayNumber> parse_date_text(std::string_view text) {
    std::string_view fields[3];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = text.find('-', start);
        // A leading minus makes an empty first field, so a negative year is refused here or by the
        // field reader.
        if (count == 3) return std::nullopt;  // a fourth field, even an empty one
        fields[count++] = text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (count != 3) return std::nullopt;
    std::uint64_t year = 0, month = 0, day = 0;
    if (!parse_unsigned_field(fields[0], 0x7FFFFFFF, year) || !parse_unsigned_field(fields[1], 0xFFFFFFFF, month) ||
        !parse_unsigned_field(fields[2], 0xFFFFFFFF, day))
        return std::nullopt;
    // The month is checked before days_in_month uses it. Field widths are not checked, so 2025-3-7
    // is accepted.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
        return std::nullopt;
    return days_from_civil(static_cast<std::int32_t>(year), static_cast<std::uint32_t>(month),
                           static_cast<std::uint32_t>(day));
}
