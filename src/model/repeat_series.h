#pragma once
// A repeating task's series: its rule from the task's own day on, and what
// single occurrences changed. The task record keeps the first occurrence's
// tick and the colour every other occurrence shows; the series keeps the
// days that differ. Its operations give a new series and leave the old one
// as it was, so that the records the undo history keeps may share one.
#include <memory>
#include <optional>
#include <vector>

#include "dates/repeat_rule.h"
#include "model/task_colour.h"

struct DayColour {
    DayNumber day = 0;
    TaskColour colour = TaskColour::None;
    bool operator==(const DayColour&) const = default;
};

struct RepeatSeries {
    RepeatRule rule = RepeatRule::Weekly;
    // Each list in ascending order, without repeats. The first day's tick
    // is the record's own, so that a reader without series shows it; ticked
    // holds only later days.
    std::vector<DayNumber> skipped;   // an occurrence deleted or moved away
    std::vector<DayNumber> ticked;    // occurrences ticked done
    std::vector<DayColour> coloured;  // occurrences of a colour of their own
    std::optional<DayNumber> until;   // the last day it shows
    bool operator==(const RepeatSeries&) const = default;
};

using SeriesRef = std::shared_ptr<const RepeatSeries>;

// Two tasks' series are the same when both have none or both hold equal ones.
bool same_series(const SeriesRef& a, const SeriesRef& b);

// One day's occurrence as the calendar shows it.
struct Occurrence {
    DayNumber day = 0;
    bool done = false;
    TaskColour colour = TaskColour::None;
    bool operator==(const Occurrence&) const = default;
};

// What the task record holds for its series: the first day, its tick, and
// the colour of the occurrences that have none of their own.
struct SeriesStart {
    DayNumber first = 0;
    bool done = false;
    TaskColour colour = TaskColour::None;
};

// Appends, in order, the occurrences in from .. to - 1 with each one's
// state: skipped days and days after the end left out.
void occurrences_in(const RepeatSeries& series, const SeriesStart& start, DayNumber from, DayNumber to,
                    std::vector<Occurrence>& out);

// The occurrence of day, or nothing when the series does not show there.
std::optional<Occurrence> occurrence_on(const RepeatSeries& series, const SeriesStart& start, DayNumber day);

// What acting on one occurrence makes of the series. A day that is not one
// of its occurrences changes nothing. The first day's tick and colour are
// the task record's, so these leave them to the caller.
RepeatSeries with_skipped(const RepeatSeries& series, const SeriesStart& start, DayNumber day);
RepeatSeries with_ticked(const RepeatSeries& series, const SeriesStart& start, DayNumber day, bool done);
RepeatSeries with_colour_on(const RepeatSeries& series, const SeriesStart& start, DayNumber day, TaskColour colour);
// "Does not repeat" chosen on the occurrence of day: the series ends after
// it, and what it held for later days goes. Nothing when the series would
// keep only its first day: the task is then a plain one.
std::optional<RepeatSeries> ended_after(const RepeatSeries& series, const SeriesStart& start, DayNumber day);

// Adds a day to an ascending list without repeats: at the end when it
// comes after the last, as a reader of ordered lists meets them.
void insert_day(std::vector<DayNumber>& days, DayNumber day);
void insert_day_colour(std::vector<DayColour>& days, DayColour entry);
