/*
 * Works out on which days a repeating task shows, and makes changed copies of its series. The rule
 * gives the candidate days, the end day and the skipped list take some away, and the ticked and
 * coloured lists hold what is particular to a day. The lists are searched by halving, so each must
 * stay sorted by day without duplicates, which insert_day and insert_day_colour keep up. The
 * editing functions leave their input as it is and return an equal copy for a day that does not
 * show.
 */
#include "model/repeat_series.h"

#include <algorithm>

namespace {

bool holds(const std::vector<DayNumber>& days, DayNumber day) {
    return std::binary_search(days.begin(), days.end(), day);
}

// The pointer goes into the vector itself, so it holds only until that vector changes; null means
// the day has no colour of its own.
const DayColour* colour_entry(const std::vector<DayColour>& days, DayNumber day) {
    const auto at = std::lower_bound(days.begin(), days.end(), day,
                                     [](const DayColour& entry, DayNumber value) { return entry.day < value; });
    return at != days.end() && at->day == day ? &*at : nullptr;
}

void erase_day(std::vector<DayNumber>& days, DayNumber day) {
    const auto at = std::lower_bound(days.begin(), days.end(), day);
    if (at != days.end() && *at == day) days.erase(at);
}

void erase_day_colour(std::vector<DayColour>& days, DayNumber day) {
    std::erase_if(days, [day](const DayColour& entry) { return entry.day == day; });
}

// The series shows on day: a day of its rule, not past its end, not skipped.
bool shows_on(const RepeatSeries& series, DayNumber first, DayNumber day) {
    if (series.until && day > *series.until) return false;
    return repeats_on(series.rule, first, day) && !holds(series.skipped, day);
}

// Does not check that the day shows; callers do that first. The first day takes its done state
// from start, never from ticked.
Occurrence occurrence_of(const RepeatSeries& series, const SeriesStart& start, DayNumber day) {
    const DayColour* own = colour_entry(series.coloured, day);
    return Occurrence{day, day == start.first ? start.done : holds(series.ticked, day),
                      own != nullptr ? own->colour : start.colour};
}

}  // namespace

bool same_series(const SeriesRef& a, const SeriesRef& b) {
    if (a == b) return true;
    return a != nullptr && b != nullptr && *a == *b;
}

void occurrences_in(const RepeatSeries& series, const SeriesStart& start, DayNumber from, DayNumber to,
                    std::vector<Occurrence>& out) {
    // The end day itself still shows, and to is exclusive: with until 10 and to 15, to becomes 11,
    // so day 10 is kept.
    if (series.until && to > *series.until) to = *series.until + 1;
    std::vector<DayNumber> days;
    repeat_days(series.rule, start.first, from, to, days);
    for (const DayNumber day : days) {
        if (!holds(series.skipped, day)) out.push_back(occurrence_of(series, start, day));
    }
}

std::optional<Occurrence> occurrence_on(const RepeatSeries& series, const SeriesStart& start, DayNumber day) {
    if (!shows_on(series, start.first, day)) return std::nullopt;
    return occurrence_of(series, start, day);
}

RepeatSeries with_skipped(const RepeatSeries& series, const SeriesStart& start, DayNumber day) {
    RepeatSeries out = series;
    if (!shows_on(series, start.first, day)) return out;
    insert_day(out.skipped, day);
    erase_day(out.ticked, day);
    erase_day_colour(out.coloured, day);
    return out;
}

RepeatSeries with_ticked(const RepeatSeries& series, const SeriesStart& start, DayNumber day, bool done) {
    RepeatSeries out = series;
    // A tick on the first day would never be read, so none is stored.
    if (day == start.first || !shows_on(series, start.first, day)) return out;
    if (done) {
        insert_day(out.ticked, day);
    } else {
        erase_day(out.ticked, day);
    }
    return out;
}

RepeatSeries with_colour_on(const RepeatSeries& series, const SeriesStart& start, DayNumber day, TaskColour colour) {
    RepeatSeries out = series;
    if (!shows_on(series, start.first, day)) return out;
    // Erased first, so that going back to the start's colour leaves no entry and the day follows
    // start.colour again.
    erase_day_colour(out.coloured, day);
    if (colour != start.colour) insert_day_colour(out.coloured, DayColour{day, colour});
    return out;
}

std::optional<RepeatSeries> ended_after(const RepeatSeries& series, const SeriesStart& start, DayNumber day) {
    if (!shows_on(series, start.first, day)) return series;
    if (day == start.first) return std::nullopt;
    RepeatSeries out = series;
    out.until = day;
    // With day 12, entries for 12 stay and those from 13 on go.
    std::erase_if(out.skipped, [day](DayNumber other) { return other > day; });
    std::erase_if(out.ticked, [day](DayNumber other) { return other > day; });
    std::erase_if(out.coloured, [day](const DayColour& entry) { return entry.day > day; });
    return out;
}

void insert_day(std::vector<DayNumber>& days, DayNumber day) {
    if (days.empty() || days.back() < day) {
        days.push_back(day);
        return;
    }
    // The last day is not before this one here, so the search stops short of the end and its
    // result can be read.
    const auto at = std::lower_bound(days.begin(), days.end(), day);
    if (*at != day) days.insert(at, day);
}

void insert_day_colour(std::vector<DayColour>& days, DayColour entry) {
    if (days.empty() || days.back().day < entry.day) {
        days.push_back(entry);
        return;
    }
    const auto at = std::lower_bound(days.begin(), days.end(), entry.day,
                                     [](const DayColour& other, DayNumber value) { return other.day < value; });
    if (at->day == entry.day) {
        at->colour = entry.colour;
    } else {
        days.insert(at, entry);
    }
}
