/*
 * Builds captions by filling placeholders in the language's templates, so each language keeps its
 * own order of day, month and year. A span within one month names the month once; other spans join
 * two day captions. The year is wrapped around the finished range last.
 */
#include "dates/date_caption.h"

#include <string_view>

namespace {

// Replaces every occurrence of key. The search goes on after the inserted
// value, so a value that contains a placeholder is never expanded again.
void replace_all(std::string& text, std::string_view key, std::string_view value) {
    std::size_t at = text.find(key);
    while (at != std::string::npos) {
        text.replace(at, key.size(), value);
        at = text.find(key, at + value.size());
    }
}

std::string month_name(const CivilDate& date, const UiText& text) {
    return std::string(text.text(month_short(date.month)));
}

std::string day_caption_of(const CivilDate& date, const UiText& text) {
    std::string caption(text.text(TextId::DayTemplate));
    replace_all(caption, "{m}", month_name(date, text));
    replace_all(caption, "{d}", std::to_string(date.day));
    return caption;
}

}  // namespace

std::string day_caption(DayNumber day, const UiText& text) { return day_caption_of(civil_from_days(day), text); }

std::string range_caption(DayNumber first, DayNumber last, DayNumber reference, const UiText& text) {
    const CivilDate from = civil_from_days(first);
    const CivilDate to = civil_from_days(last);
    std::string range;
    // The year must match too, or March 2025 to March 2026 would read as one month.
    if (from.year == to.year && from.month == to.month) {
        range = std::string(text.text(TextId::MonthRangeTemplate));
        replace_all(range, "{m}", month_name(from, text));
        replace_all(range, "{d}", std::to_string(from.day));
        replace_all(range, "{e}", std::to_string(to.day));
    } else {
        range = day_caption_of(from, text) + " – " + day_caption_of(to, text);
    }
    // Only the first day decides: a span from December into January shows no year while the
    // reference lies in December's year.
    if (from.year == civil_from_days(reference).year) return range;

    const std::int32_t year = text.year_of_first_day ? from.year : to.year;
    std::string caption(text.text(TextId::YearTemplate));
    replace_all(caption, "{y}", std::to_string(year));
    // The range goes in last, so its own text is never searched for the year's placeholder.
    replace_all(caption, "{r}", range);
    return caption;
}
