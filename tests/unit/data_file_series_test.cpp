// Series in the data file: written after their task's line, read back onto
// the task, and ignored whole by a reader without them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/data_file.h"

namespace {

// A text that is not a date makes value() throw, so a mistyped date ends the test there instead of
// running it on a wrong day.
DayNumber day_of(const char* text) { return parse_date_text(text).value(); }

// The hash covers the body up to, but not including, "end\t". The line needs 4 + 16 + 1 characters
// and a closing NUL, 22 in all, so the 32-byte buffer holds it.
std::string sealed(const std::string& body) {
    char check[32];
    std::snprintf(check, sizeof check, "end\t%016llx\n", static_cast<unsigned long long>(fnv1a_64(body)));
    return body + check;
}

// Damage is recorded as a failure that does not stop the test; the caller goes on with an empty
// store, so it must check sizes before it indexes. Pass verify as false for a file edited after it
// was sealed.
LoadedData load(const std::string& bytes, bool verify = true) {
    auto result = read_data_text(bytes, verify);
    if (auto* damage = std::get_if<DataDamage>(&result)) {
        ADD_FAILURE() << "damaged: " << damage->reason << " at line " << damage->line;
        return {};
    }
    // The expression names a part of the local variant, not the variant itself, so without
    // std::move the whole store would be copied out.
    return std::move(std::get<LoadedData>(result));
}

// What a reader must give back of a task, without the ids a load gives anew.
struct Kept {
    AreaKey area;
    std::string text;
    bool done = false;
    TaskColour colour = TaskColour::None;
    std::int32_t group = 0;
    // Held by value, so the defaulted comparison looks at the rule and the days and not at the
    // address of a shared series.
    std::optional<RepeatSeries> series;
    bool operator==(const Kept&) const = default;
};

// Tasks come out in the store's area and list order, so a task that changed place makes two
// results differ. With with_series false the series stays empty on both sides, which lets a store
// that lost its series be compared with one that has them. Prompts are not part of the result.
std::vector<Kept> kept_of(const TaskStore& store, bool with_series) {
    std::vector<Kept> out;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) {
            Kept kept{area, task.text, task.done, task.colour, task.group, std::nullopt};
            if (with_series && task.repeat) kept.series = *task.repeat;
            out.push_back(kept);
        }
    }
    return out;
}

struct SeriesCase {
    const char* name;
    // The braces in the cases fill, in order, the rule, the skipped days, the ticked days, the
    // days with a colour of their own, and the last day.
    RepeatSeries series;
};

TEST(DataFileSeries, EverySeriesReadsBack) {
    const DayNumber a = day_of("2027-01-04");
    const SeriesCase cases[] = {
        {"every day", {RepeatRule::Daily, {}, {}, {}, {}}},
        {"every weekday", {RepeatRule::Weekdays, {}, {}, {}, {}}},
        {"every week", {RepeatRule::Weekly, {}, {}, {}, {}}},
        {"every two weeks", {RepeatRule::Fortnightly, {}, {}, {}, {}}},
        {"every month", {RepeatRule::Monthly, {}, {}, {}, {}}},
        {"every year", {RepeatRule::Yearly, {}, {}, {}, {}}},
        {"skipped days", {RepeatRule::Weekly, {a, a + 14, a + 700}, {}, {}, {}}},
        {"ticked days", {RepeatRule::Daily, {}, {a + 1, a + 2, a + 3650}, {}, {}}},
        {"coloured days",
         {RepeatRule::Weekly,
          {},
          {},
          {{a, TaskColour::Red}, {a + 7, TaskColour::None}, {a + 21, TaskColour::Purple}},
          {}}},
        {"ended", {RepeatRule::Monthly, {}, {}, {}, day_of("2027-06-04")}},
        {"all of it",
         {RepeatRule::Weekdays, {a + 1}, {a + 2, a + 3}, {{a + 4, TaskColour::Yellow}}, day_of("2027-02-01")}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStore store;
        // This task and the one added last surround the series in the file, so series lines given
        // to a neighbour would show.
        store.add_task(AreaKey::undated(), end_of_list, "listed", false, 0);
        const auto id = *store.add_task(AreaKey::of_day(a), end_of_list, "series", true, 0);
        store.set_task_colour(id, TaskColour::Green);
        store.set_task_prompt(id, "a prompt\nof two lines");
        store.set_task_repeat(id, std::make_shared<const RepeatSeries>(c.series));
        store.add_task(AreaKey::of_day(a), end_of_list, "after it", false, 0);
        const std::string file = write_data_text(Settings{}, store);
        const LoadedData loaded = load(file);
        EXPECT_EQ(kept_of(loaded.store, true), kept_of(store, true));
        // Equal bytes also cover what Kept leaves out: the prompt and the identity lines must have
        // been read back too.
        EXPECT_EQ(write_data_text(Settings{}, loaded.store), file);
    }
}

TEST(DataFileSeries, LinesFollowTheTasksLine) {
    TaskStore store;
    const DayNumber a = day_of("2027-01-04");
    const auto id = *store.add_task(AreaKey::of_day(a), end_of_list, "Stand-up", false, 0);
    store.set_task_repeat(
        id, std::make_shared<const RepeatSeries>(RepeatSeries{
                RepeatRule::Fortnightly, {a + 14}, {a + 28, a + 42}, {{a + 28, TaskColour::Red}}, a + 70}));
    const std::string file = write_data_text(Settings{}, store);
    // Days become dates: a + 14 is 2027-01-18, a + 28 is 2027-02-01 and a + 70 is 2027-03-15. The
    // last day is written before the day lists, and each ticked day has a line of its own. The
    // expected text stops at the uid key, so the identity's digits need not be known.
    EXPECT_NE(file.find("task\t2027-01-04\t0\tStand-up\n"
                        "cfg\trepeat\tfortnightly\n"
                        "cfg\tuntil\t2027-03-15\n"
                        "cfg\tskip\t2027-01-18\n"
                        "cfg\tdoneon\t2027-02-01\n"
                        "cfg\tdoneon\t2027-02-15\n"
                        "cfg\tcoloron\t2027-02-01 1\n"
                        "cfg\tuid\t"),
              std::string::npos)
        << file;
}

// A reader without series meets keys it does not know: it keeps every
// task, the series' first day as a plain task, and writes them all again.
TEST(DataFileSeries, AReaderWithoutSeriesLosesNoTask) {
    TaskStore store;
    const DayNumber a = day_of("2027-01-04");
    for (int i = 0; i < 20; ++i) {
        const AreaKey area = i % 4 == 0 ? AreaKey::undated() : AreaKey::of_day(a + i % 5);
        const auto id = *store.add_task(area, end_of_list, "task " + std::to_string(i), i % 3 == 0, 0);
        // An odd i is never a multiple of 4, so each task that gets a series lies on a day and the
        // store keeps it. The cast below gives the values 2, 4 and 6: i = 1 gives 2, i = 3 gives
        // 4.
        if (i % 2 == 1) {
            store.set_task_repeat(id, std::make_shared<const RepeatSeries>(RepeatSeries{
                                          static_cast<RepeatRule>(1 + i % 6), {a + 30}, {a + 7}, {}, std::nullopt}));
        }
    }
    std::string file = write_data_text(Settings{}, store);
    for (const char* key : {"repeat", "until", "skip", "doneon", "coloron"}) {
        const std::string from = std::string("cfg\t") + key + "\t";
        const std::string to = std::string("cfg\tlater") + key + "\t";
        // Renaming the keys makes them unknown to the reader: "cfg\tskip\t" becomes
        // "cfg\tlaterskip\t". The search goes on behind the inserted text, and the tabs around the
        // key keep it from matching inside a longer one.
        for (std::size_t at = file.find(from); at != std::string::npos; at = file.find(from, at + to.size())) {
            file.replace(at, from.size(), to);
        }
    }
    ASSERT_EQ(file.find("cfg\trepeat"), std::string::npos);
    // The check line still holds the hash of the text before the renaming, so this read has to
    // leave it unverified.
    const LoadedData older = load(file, false);
    EXPECT_EQ(kept_of(older.store, false), kept_of(store, false));
    for (const auto& [area, list] : older.store.areas()) {
        for (const Task& task : list) EXPECT_EQ(task.repeat, nullptr) << task.text;
    }
    // The rewritten file has a check line of its own, so this second load verifies it.
    EXPECT_EQ(kept_of(load(write_data_text(Settings{}, older.store)).store, false), kept_of(store, false));
}

struct ReadCase {
    const char* name;
    std::string lines;                   // after the header
    std::optional<RepeatSeries> series;  // of the task on 2027-01-04
};

TEST(DataFileSeries, ReaderTakesOnlyWhatItUnderstands) {
    const DayNumber a = day_of("2027-01-04");
    const std::string task = "task\t2027-01-04\t0\tT\n";
    // A value the reader cannot use costs its own line, not the file: 2027-02-30 is no date,
    // "soon" is none either, and a coloured day without a readable colour is dropped. Colour 9 is
    // above the last one and ends as Purple on a + 3. Days come back sorted and once each: 09, 06,
    // 09 gives a + 2 and a + 5.
    const ReadCase cases[] = {
        {"a rule", task + "cfg\trepeat\tweekly\n", RepeatSeries{RepeatRule::Weekly, {}, {}, {}, {}}},
        {"an unknown rule", task + "cfg\trepeat\thourly\ncfg\tskip\t2027-01-11\n", std::nullopt},
        {"does not repeat", task + "cfg\trepeat\tnone\n", std::nullopt},
        {"days without a rule before them", task + "cfg\tskip\t2027-01-11\ncfg\tdoneon\t2027-01-18\n", std::nullopt},
        {"days out of order, repeated",
         task + "cfg\trepeat\tdaily\ncfg\tskip\t2027-01-09\ncfg\tskip\t2027-01-06\ncfg\tskip\t2027-01-09\n",
         RepeatSeries{RepeatRule::Daily, {a + 2, a + 5}, {}, {}, {}}},
        {"values of another form",
         task + "cfg\trepeat\tdaily\ncfg\tskip\t2027-02-30\ncfg\tdoneon\tsoon\ncfg\tcoloron\t2027-01-05\n"
                "cfg\tcoloron\t2027-01-06 x\ncfg\tuntil\t\ncfg\tcoloron\t2027-01-07 9\n",
         RepeatSeries{RepeatRule::Daily, {}, {}, {{a + 3, TaskColour::Purple}}, {}}},
        {"a series' lines end at the next task",
         task + "cfg\trepeat\tmonthly\ntask\t2027-01-05\t0\tU\ncfg\tskip\t2027-02-04\n",
         RepeatSeries{RepeatRule::Monthly, {}, {}, {}, {}}},
        {"a task of the list has no series", "task\t-\t0\tL\ncfg\trepeat\tdaily\n" + task, std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedData loaded = load(sealed("TAVOLIN 1\n" + c.lines));
        const TaskList& day = loaded.store.tasks_of_area(AreaKey::of_day(a));
        ASSERT_EQ(day.size(), 1u);
        if (c.series) {
            ASSERT_NE(day[0].repeat, nullptr);
            EXPECT_EQ(*day[0].repeat, *c.series);
        } else {
            EXPECT_EQ(day[0].repeat, nullptr);
        }
        // The lines must not land on another task either. The skip line behind task U, for one,
        // has no rule of U's own before it, so U stays without a series.
        for (const auto& [area, list] : loaded.store.areas()) {
            if (area != AreaKey::of_day(a)) {
                for (const Task& other : list) EXPECT_EQ(other.repeat, nullptr) << other.text;
            }
        }
    }
}

TEST(DataFileSeries, AListedTaskTakesNoSeries) {
    TaskStore store;
    const auto listed = *store.add_task(AreaKey::undated(), end_of_list, "listed", false, 0);
    const auto dated = *store.add_task(AreaKey::of_day(day_of("2027-01-04")), end_of_list, "dated", false, 0);
    const SeriesRef series = std::make_shared<const RepeatSeries>(RepeatSeries{RepeatRule::Daily, {}, {}, {}, {}});
    // The call on an undated task leaves it as it was. For the dated task the comparison below is
    // of pointers: the store shares the series it was given.
    store.set_task_repeat(listed, series);
    store.set_task_repeat(dated, series);
    EXPECT_EQ(store.find_task(listed)->repeat, nullptr);
    EXPECT_EQ(store.find_task(dated)->repeat, series);
    store.set_task_repeat(dated, nullptr);
    EXPECT_EQ(store.find_task(dated)->repeat, nullptr);
}

}  // namespace
