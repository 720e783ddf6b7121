/*
 * Checks merge_data, which combines two sides' task files, given the version both once shared or a
 * null pointer when there is none. Tests describe tasks as small T records; side() turns them into
 * the text of a data file with its checksum and reads that with read_data_text, so the merge gets
 * data in the form the reader produces. The table cases compare the merged store with exact rows
 * in order, then write it, read it back and merge it again. The random tests edit one base
 * separately for both sides and check properties of the result instead. Day colours and settings
 * have tests of their own at the end.
 */
#include "model/task_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Test areas and day colours count from here: day 1 is 20000 and day 3 is 20002. rows_of subtracts
// it again to get back to the small numbers.
constexpr DayNumber first_day = 20000;

// A task as a side holds it. uid 0 writes no identity line, as a file from
// before identities; area 0 is the undated list, n the first day plus n - 1.
struct T {
    int uid = 0;
    int area = 0;
    std::string text;
    bool done = false;
    // 0 writes no colour line. The day colour test below shows the numbers in use: 1 is Red, 2
    // Yellow, 3 Green and 4 Purple.
    int colour = 0;
    std::string prompt;
    // 0 is a task on its own, written as a "task" line; any other number links the tasks that
    // share it and writes "copy" lines carrying that number.
    int group = 0;
};

AreaKey area_of(int area) { return area == 0 ? AreaKey::undated() : AreaKey::of_day(first_day + area - 1); }

// Gives 32 hex digits, two halves of 16, and the buffer's last place is for the terminating zero.
// The first half is the number itself, so different test numbers give different identities: 3 ends
// its first half in 3 and its second in 16, which is 22 in hex.
std::string uid_text(int uid) {
    char digits[33];
    std::snprintf(digits, sizeof digits, "%016x%016x", uid, uid * 7 + 1);
    return digits;
}

// Pads to 16 digits with zeros. The cast is there because %llx takes an unsigned long long, while
// std::uint64_t may be another type of the same size on some platforms.
std::string hex16(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// The side's data file, read as the program reads it.
LoadedData side(const std::vector<T>& tasks, const std::vector<std::pair<int, int>>& day_colours = {},
                const std::string& settings_lines = "") {
    std::string body = "TAVOLIN 1\n" + settings_lines;
    for (const T& t : tasks) {
        const AreaKey area = area_of(t.area);
        const std::string area_text = area.is_undated() ? "-" : format_date_text(area.day());
        // The text comes last, and the group number stands before it only on a copy line. A ticked
        // undated "a" becomes "task", "-", "1", "a" with tabs between; x1 becomes "copy", its
        // date, "0", "1", "x".
        body += (t.group == 0 ? "task\t" : "copy\t") + area_text + "\t" + (t.done ? "1" : "0") + "\t" +
                (t.group == 0 ? "" : std::to_string(t.group) + "\t") + t.text + "\n";
        // The cfg lines for colour, prompt and identity do not name their task. Their place
        // straight after the task's own line is the only link, so they must be written before the
        // next task.
        if (t.colour != 0) body += "cfg\tcolor\t" + std::to_string(t.colour) + "\n";
        if (!t.prompt.empty()) body += "cfg\tnote\t" + t.prompt + "\n";
        if (t.uid != 0) body += "cfg\tuid\t" + uid_text(t.uid) + "\n";
    }
    // Day colour lines carry their own date, so they can follow the tasks. Days are numbered as
    // areas are, with 1 as first_day.
    for (const auto& [day, colour] : day_colours) {
        body += "cfg\tday\t" + format_date_text(first_day + day - 1) + "\t" + std::to_string(colour) + "\n";
    }
    // The checksum on the end line covers all the text before that line, so it can be worked out
    // only once the body is complete. Anything added to the body later must go above this.
    auto read = read_data_text(body + "end\t" + hex16(fnv1a_64(body)) + "\n");
    // Input that the reader rejects is a mistake in the test's own data. ADD_FAILURE records it
    // and lets the function return a value, which a fatal assertion could not do in a function
    // that isn't void.
    if (auto* damage = std::get_if<DataDamage>(&read)) {
        ADD_FAILURE() << damage->reason << " at line " << damage->line;
        return {};
    }
    // The data sits inside the variant, so a plain return would copy it; the move avoids that.
    return std::move(std::get<LoadedData>(read));
}

// What a merged task holds, in the store's order; the identity as the test's number when it is one of them.
struct Row {
    int area = 0;
    std::string text;
    bool done = false;
    int colour = 0;
    std::string prompt;
    int group = 0;
    // Compares all six fields, so comparing two vectors of rows checks content and order together.
    // Identities are not part of a row and are checked separately through uids_of.
    bool operator==(const Row&) const = default;
};

// Used by GoogleTest when a comparison of rows fails, and by the random tests to show the task at
// fault. A ticked "a" on day 1 with colour 3 prints as {1 a done c3 p'' g0}.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.area << " " << row.text << (row.done ? " done" : "") << " c" << row.colour << " p'"
               << row.prompt << "' g" << row.group << "}";
}

// Flattens the store area by area. The expected rows in the table rely on the order this gives:
// undated tasks first, then the days from early to late, with each list in its own order. Day
// 20002 comes back as area 3.
std::vector<Row> rows_of(const TaskStore& store) {
    std::vector<Row> rows;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) {
            const int area_number = area.is_undated() ? 0 : static_cast<int>(area.day() - first_day + 1);
            rows.push_back({area_number, task.text, task.done, static_cast<int>(task.colour), task.prompt, task.group});
        }
    }
    return rows;
}

// Walks the store exactly as rows_of does, so entry i here is the identity of row i there.
std::vector<TaskUid> uids_of(const TaskStore& store) {
    std::vector<TaskUid> uids;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) uids.push_back(task.uid);
    }
    return uids;
}

struct MergeCase {
    const char* name;
    std::optional<std::vector<T>> base;  // nothing: the shared version is missing
    std::vector<T> ours;
    std::vector<T> theirs;
    // Compared in order, so a case also fixes where a task lands in its list.
    std::vector<Row> expected;
    // How many tasks the merge had to keep in both forms. It counts tasks and not groups: a linked
    // pair renamed differently on both sides counts 2.
    std::size_t kept_both = 0;
};

T task(int uid, int area, const char* text, int group = 0) {
    T t;
    t.uid = uid;
    t.area = area;
    t.text = text;
    t.group = group;
    return t;
}

// These constants stand above merge_cases because objects in one file are initialised in the order
// they are defined, and the table copies them while it is being built.
const T ta = task(1, 0, "a");
const T tb = task(2, 0, "b");
const T tc = task(3, 0, "c");
const T td = task(4, 0, "d");

// Takes the task by value and changes that copy, so the shared constants stay as they are and the
// helpers below can be nested, as in coloured(ticked(ta), 2).
T with(T t, auto change) {
    change(t);
    return t;
}
T ticked(T t) {
    return with(t, [](T& x) { x.done = true; });
}
T coloured(T t, int colour) {
    return with(t, [&](T& x) { x.colour = colour; });
}
T renamed(T t, const char* text) {
    return with(t, [&](T& x) { x.text = text; });
}
T prompted(T t, const char* prompt) {
    return with(t, [&](T& x) { x.prompt = prompt; });
}
T on_day(T t, int area) {
    return with(t, [&](T& x) { x.area = area; });
}
T linked(T t, int group) {
    return with(t, [&](T& x) { x.group = group; });
}
T without_uid(T t) {
    return with(t, [](T& x) { x.uid = 0; });
}

// Drops the identity. An expected row can therefore be written with any task of the same contents:
// the case that adds equal texts with uids 8 and 9 simply expects tc twice.
Row row(const T& t) { return {t.area, t.text, t.done, t.colour, t.prompt, t.group}; }
std::vector<Row> rows(std::initializer_list<T> tasks) {
    std::vector<Row> out;
    for (const T& t : tasks) out.push_back(row(t));
    return out;
}

// Linked copies of one task on two days.
const T x1 = task(11, 1, "x", 1);
// The shared group number is what links it to x1; the identity and the day are its own.
const T x2 = task(12, 2, "x", 1);

// Rules the cases fix: a change on one side is taken, changes to different parts combine, and a
// changed task survives a deletion on the other side. When both change the same part differently,
// both forms stay, ours first: with "a" renamed to a ticked "o" on ours and to "t" on theirs, both
// rows remain and "t" is not ticked. Order within a list is the exception, where ours wins and
// nothing is doubled. If both sides add a group numbered 1, theirs becomes 2.
const MergeCase merge_cases[] = {
    {"nothing changed", std::vector<T>{ta, tb}, {ta, tb}, {ta, tb}, rows({ta, tb})},
    {"added on ours", std::vector<T>{ta}, {ta, tc}, {ta}, rows({ta, tc})},
    {"added on theirs", std::vector<T>{ta}, {ta}, {ta, tc}, rows({ta, tc})},
    {"added on both", std::vector<T>{ta}, {ta, tc}, {ta, td}, rows({ta, tc, td})},
    {"added on theirs at the front of its list", std::vector<T>{ta, tb}, {ta, tb}, {td, ta, tb}, rows({td, ta, tb})},
    {"added on theirs after a task ours deleted", std::vector<T>{ta, tb}, {ta}, {ta, tb, td}, rows({ta, td})},
    {"deleted on ours", std::vector<T>{ta, tb}, {tb}, {ta, tb}, rows({tb})},
    {"deleted on theirs", std::vector<T>{ta, tb}, {ta, tb}, {ta}, rows({ta})},
    {"deleted on both", std::vector<T>{ta, tb}, {tb}, {tb}, rows({tb})},
    {"deleted on ours and ticked on theirs", std::vector<T>{ta, tb}, {tb}, {ticked(ta), tb}, rows({ticked(ta), tb})},
    {"ticked on ours and deleted on theirs", std::vector<T>{ta, tb}, {ticked(ta), tb}, {tb}, rows({ticked(ta), tb})},
    {"ticked on ours", std::vector<T>{ta}, {ticked(ta)}, {ta}, rows({ticked(ta)})},
    {"ticked on theirs", std::vector<T>{ta}, {ta}, {ticked(ta)}, rows({ticked(ta)})},
    {"coloured on theirs", std::vector<T>{ta}, {ta}, {coloured(ta, 3)}, rows({coloured(ta, 3)})},
    {"renamed on theirs", std::vector<T>{ta}, {ta}, {renamed(ta, "a2")}, rows({renamed(ta, "a2")})},
    {"prompt on theirs", std::vector<T>{ta}, {ta}, {prompted(ta, "why")}, rows({prompted(ta, "why")})},
    {"prompt on ours", std::vector<T>{ta}, {prompted(ta, "why")}, {ta}, rows({prompted(ta, "why")})},
    {"moved to a day on theirs", std::vector<T>{ta, tb}, {ta, tb}, {tb, on_day(ta, 3)}, rows({tb, on_day(ta, 3)})},
    {"moved to a day on ours", std::vector<T>{ta, tb}, {tb, on_day(ta, 3)}, {ta, tb}, rows({tb, on_day(ta, 3)})},
    {"moved within its list on theirs", std::vector<T>{ta, tb, tc}, {ta, tb, tc}, {tc, ta, tb}, rows({tc, ta, tb})},
    {"moved within its list on ours while theirs added",
     std::vector<T>{ta, tb, tc},
     {tc, ta, tb},
     {ta, tb, tc, td},
     rows({tc, ta, tb, td})},
    {"moved within its list on both, ours wins",
     std::vector<T>{ta, tb, tc},
     {tb, ta, tc},
     {ta, tc, tb},
     rows({tb, ta, tc})},
    {"ticked on ours and coloured on theirs",
     std::vector<T>{ta},
     {ticked(ta)},
     {coloured(ta, 2)},
     rows({coloured(ticked(ta), 2)})},
    {"renamed on ours and moved on theirs",
     std::vector<T>{ta, tb},
     {renamed(ta, "a2"), tb},
     {tb, on_day(ta, 2)},
     rows({tb, on_day(renamed(ta, "a2"), 2)})},
    {"changed the same way on both", std::vector<T>{ta}, {ticked(ta)}, {ticked(ta)}, rows({ticked(ta)})},
    {"renamed differently on both",
     std::vector<T>{ta, tb},
     {renamed(ta, "ours"), tb},
     {renamed(ta, "theirs"), tb},
     rows({renamed(ta, "ours"), renamed(ta, "theirs"), tb}),
     1},
    {"ticked on ours, renamed on both",
     std::vector<T>{ta},
     {ticked(renamed(ta, "o"))},
     {renamed(ta, "t")},
     rows({ticked(renamed(ta, "o")), renamed(ta, "t")}),
     1},
    {"moved to different days on both",
     std::vector<T>{ta},
     {on_day(ta, 1)},
     {on_day(ta, 2)},
     rows({on_day(ta, 1), on_day(ta, 2)}),
     1},
    {"coloured differently on both",
     std::vector<T>{ta},
     {coloured(ta, 1)},
     {coloured(ta, 4)},
     rows({coloured(ta, 1), coloured(ta, 4)}),
     1},
    {"prompts written differently on both",
     std::vector<T>{ta},
     {prompted(ta, "o")},
     {prompted(ta, "t")},
     rows({prompted(ta, "o"), prompted(ta, "t")}),
     1},
    {"a linked copy added on ours while theirs gave the group a prompt",
     std::vector<T>{x1},
     {x1, with(x2, [](T& t) { t.uid = 13; })},
     {prompted(x1, "p")},
     rows({prompted(x1, "p"), with(prompted(x2, "p"), [](T& t) { t.uid = 13; })})},
    {"the group ticked on theirs",
     std::vector<T>{x1, x2},
     {x1, x2},
     {ticked(x1), ticked(x2)},
     rows({ticked(x1), ticked(x2)})},
    {"a copy unlinked on theirs", std::vector<T>{x1, x2}, {x1, x2}, {x1, linked(x2, 0)}, rows({x1, linked(x2, 0)})},
    {"new groups of one number on both sides",
     std::vector<T>{ta},
     {ta, linked(on_day(tc, 1), 1), with(linked(on_day(tc, 2), 1), [](T& t) { t.uid = 5; })},
     {ta, linked(on_day(td, 1), 1), with(linked(on_day(td, 2), 1), [](T& t) { t.uid = 6; })},
     rows(
         {ta, linked(on_day(tc, 1), 1), linked(on_day(td, 1), 2), linked(on_day(tc, 2), 1), linked(on_day(td, 2), 2)})},
    {"a group renamed differently on both",
     std::vector<T>{x1, x2},
     {renamed(x1, "o"), renamed(x2, "o")},
     {renamed(x1, "t"), renamed(x2, "t")},
     rows({renamed(x1, "o"), linked(renamed(x1, "t"), 2), renamed(x2, "o"), linked(renamed(x2, "t"), 2)}),
     2},
    {"files without identities, deleted on theirs",
     std::vector<T>{without_uid(ta), without_uid(tb)},
     {without_uid(ta), without_uid(tb), without_uid(tc)},
     {without_uid(tb)},
     rows({tb, tc})},
    {"files without identities, ticked on ours",
     std::vector<T>{without_uid(ta), without_uid(tb)},
     {ticked(without_uid(ta)), without_uid(tb)},
     {without_uid(ta), without_uid(tb)},
     rows({ticked(ta), tb})},
    {"the same text added on both sides is two tasks",
     std::vector<T>{ta},
     {ta, with(tc, [](T& t) { t.uid = 8; })},
     {ta, with(tc, [](T& t) { t.uid = 9; })},
     rows({ta, tc, tc})},
    {"deleted on both while theirs added an equal task",
     std::vector<T>{ta, tb},
     {tb},
     {tb, with(ta, [](T& t) { t.uid = 9; })},
     rows({tb, ta})},
    {"theirs written without identities by an older program",
     std::vector<T>{ta, tb},
     {ticked(ta), tb},
     {without_uid(ta), without_uid(tb), without_uid(tc)},
     rows({ticked(ta), tb, tc})},
    {"no base: the union", std::nullopt, {ta, tb}, {ta, tc}, rows({ta, tb, tc})},
    {"no base: nothing is deleted", std::nullopt, {ta}, {ta, tb}, rows({ta, tb})},
    {"no base: a task changed on one side is kept in both forms",
     std::nullopt,
     {ticked(ta)},
     {ta},
     rows({ticked(ta), ta}),
     1},
    {"no base: equal tasks without identities once",
     std::nullopt,
     {without_uid(ta), without_uid(tb)},
     {without_uid(tb), without_uid(tc)},
     rows({ta, tb, tc})},
    {"no base: the same task on other days on each side",
     std::nullopt,
     {on_day(ta, 1)},
     {on_day(ta, 2)},
     rows({on_day(ta, 1), on_day(ta, 2)}),
     1},
    {"no base: copies of one group on both", std::nullopt, {x1, x2}, {x1, x2}, rows({x1, x2})},
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// object's bytes.
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

// Holds no state; both TEST_P bodies below run on it, once for each entry of merge_cases.
class TaskMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(TaskMerge, EndsWithNothingLostAndReadsBackAsWritten) {
    const MergeCase& c = GetParam();
    // The optional owns the base until the test ends, because merge_data receives only a pointer
    // to it and the mirrored merge further down uses it again.
    const std::optional<LoadedData> base = c.base ? std::optional<LoadedData>(side(*c.base)) : std::nullopt;
    const LoadedData ours = side(c.ours);
    const LoadedData theirs = side(c.theirs);
    const MergedData merged = merge_data(base ? &*base : nullptr, ours, theirs);
    EXPECT_EQ(rows_of(merged.data.store), c.expected);
    EXPECT_EQ(merged.kept_both, c.kept_both);

    // Every identity once, none empty.
    const std::vector<TaskUid> uids = uids_of(merged.data.store);
    // A set drops repeats, so equal sizes mean no identity occurs twice. This matters most when a
    // task is kept in both forms: the two rows come from one identity and need two.
    EXPECT_EQ(std::set<TaskUid>(uids.begin(), uids.end()).size(), uids.size());
    // Tasks read from files without identities must have been given one by now too.
    EXPECT_FALSE(std::set<TaskUid>(uids.begin(), uids.end()).count(TaskUid{}));

    // Written with the writer and read back: the same tasks, identities and settings.
    const std::string text = write_data_text(merged.data.settings, merged.data.store);
    auto read = read_data_text(text);
    // Fatal on purpose, as std::get on the next line would throw if the reader had reported
    // damage.
    ASSERT_TRUE(std::holds_alternative<LoadedData>(read));
    const LoadedData& back = std::get<LoadedData>(read);
    EXPECT_EQ(rows_of(back.store), c.expected);
    EXPECT_EQ(uids_of(back.store), uids);
    // Compared with the sanitised form, so a value that sanitise_settings adjusts is not taken for
    // a loss in writing or reading.
    EXPECT_EQ(back.settings, sanitise_settings(merged.data.settings));
    // Writing what was just read must give the same text, so saving a merged file again does not
    // alter it.
    EXPECT_EQ(write_data_text(back.settings, back.store), text);

    // The same merge the other way round keeps the same tasks (in theirs' order).
    const MergedData mirrored = merge_data(base ? &*base : nullptr, theirs, ours);
    // Multisets ignore order but still count equal tasks, so two tasks with the same text must be
    // there twice both ways round. Group numbers are left out of the key because they depend on
    // which side is called ours: the clashing group of theirs is the one renumbered.
    std::multiset<std::string> forward, backward;
    for (const Row& r : rows_of(merged.data.store)) forward.insert(r.text + std::to_string(r.area) + r.prompt);
    for (const Row& r : rows_of(mirrored.data.store)) backward.insert(r.text + std::to_string(r.area) + r.prompt);
    EXPECT_EQ(forward, backward);
}

// The merge's result is a side of the next merge: merging it again with
// either side against the other side changes nothing more.
TEST_P(TaskMerge, MergingTheResultAgainChangesNothing) {
    const MergeCase& c = GetParam();
    const std::optional<LoadedData> base = c.base ? std::optional<LoadedData>(side(*c.base)) : std::nullopt;
    const LoadedData ours = side(c.ours);
    const LoadedData theirs = side(c.theirs);
    const MergedData merged = merge_data(base ? &*base : nullptr, ours, theirs);
    // The other computer receives the merged file, with ours as the version both shared.
    const MergedData again = merge_data(&merged.data, merged.data, merged.data);
    // The merged data is base, ours and theirs at once, so neither side has a change to bring. Any
    // difference in rows or identities would mean the merge alters data that is already settled.
    EXPECT_EQ(rows_of(again.data.store), rows_of(merged.data.store));
    EXPECT_EQ(uids_of(again.data.store), uids_of(merged.data.store));
}

// GoogleTest accepts only letters, digits and underscores here and needs the names to be unique,
// so two cases must not differ in punctuation alone. "no base: the union" becomes
// no_base__the_union.
std::string merge_case_name(const testing::TestParamInfo<MergeCase>& info) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold.
    for (const char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskMerge, testing::ValuesIn(merge_cases), merge_case_name);

// Random runs of every kind of change on both sides: whatever one side
// changed or added is in the result, in the form that side gave it (merged
// with the other's changes of other parts, or beside the other's form); what
// one side deleted and the other left alone is gone; the result reads back.
TEST(TaskMergeRandom, NothingChangedOnEitherSideIsLost) {
    // The fixed seed makes a failure repeatable: the run number shown by SCOPED_TRACE leads to the
    // same data again.
    std::mt19937 random(19);
    // Gives 0 to n - 1. n must not be 0, since that would be a division by zero, so callers check
    // for an empty list or add 1 first.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        std::vector<T> base;
        // Both sides draw from this one counter, so tasks added on different sides never share an
        // identity, and a uid found in base always means the task came from there.
        int next_uid = 1;
        // Up to seven tasks drawn from five texts and three areas, so equal tasks with different
        // identities come up often.
        for (int i = pick(8); i > 0; --i)
            base.push_back(task(next_uid++, pick(3), ("t" + std::to_string(pick(5))).c_str()));
        // Works on its own copy of the base and makes up to four edits. Calling it twice gives two
        // independent sets of changes to the same starting point.
        const auto changed = [&](std::vector<T> tasks) {
            for (int i = pick(5); i > 0; --i) {
                const int kind = pick(8);
                if (kind == 0) {
                    // The + 1 lets the new task go at the very end, and also makes this work on an
                    // empty list.
                    tasks.insert(tasks.begin() + pick(static_cast<int>(tasks.size()) + 1),
                                 task(next_uid++, pick(3), ("n" + std::to_string(pick(3))).c_str()));
                    continue;
                }
                // Every kind but adding needs an existing task, and pick(0) is not allowed.
                if (tasks.empty()) continue;
                const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(tasks.size())));
                T& t = tasks[at];
                // Edits can cancel out, as two ticks of one task do. The checks below compare only
                // the final form with the base, so such a task counts as unchanged.
                if (kind == 1) t.done = !t.done;
                if (kind == 2) t.colour = pick(5);
                // Both sides can reach the same new text this way, t1x from t1, or differing ones
                // when one side does it twice and gets t1xx.
                if (kind == 3) t.text += "x";
                if (kind == 4) t.prompt = "p" + std::to_string(pick(2));
                if (kind == 5) t.area = pick(3);
                if (kind == 6) tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(at));
                // Brings the chosen task to the front and puts those that stood before it at the
                // end: a, b, c rotated at b gives b, c, a.
                if (kind == 7) std::rotate(tasks.begin(), tasks.begin() + static_cast<std::ptrdiff_t>(at), tasks.end());
            }
            return tasks;
        };
        const std::vector<T> ours_tasks = changed(base);
        const std::vector<T> theirs_tasks = changed(base);
        const LoadedData base_data = side(base);
        const LoadedData ours = side(ours_tasks);
        const LoadedData theirs = side(theirs_tasks);
        const MergedData merged = merge_data(&base_data, ours, theirs);

        // Keeps the store's identity beside the contents, because the merge may have given a task
        // an identity that matches none of the test's numbers.
        struct Held {
            T contents;
            TaskUid uid;
        };
        std::vector<Held> result;
        for (const auto& [area, list] : merged.data.store.areas()) {
            for (const Task& t : list) {
                // The uid is left at 0 here, as Held carries the real one. Groups are not copied
                // either, since this test makes no linked tasks.
                T held = task(0, area.is_undated() ? 0 : static_cast<int>(area.day() - first_day + 1), t.text.c_str());
                held.done = t.done;
                held.colour = static_cast<int>(t.colour);
                held.prompt = t.prompt;
                result.push_back({held, t.uid});
            }
        }
        // Goes through the same text that side() writes, so it yields the identity the reader saw
        // for that number.
        const auto uid_of = [](int uid) { return *parse_task_uid(uid_text(uid)); };
        const auto same = [](const T& x, const T& y) {
            return x.area == y.area && x.text == y.text && x.done == y.done && x.colour == y.colour &&
                   x.prompt == y.prompt;
        };
        // Null means that the task was added by one of the sides.
        const auto base_form = [&](int uid) -> const T* {
            for (const T& t : base) {
                if (t.uid == uid) return &t;
            }
            return nullptr;
        };
        for (const std::vector<T>* tasks : {&ours_tasks, &theirs_tasks}) {
            for (const T& t : *tasks) {
                const T* before = base_form(t.uid);
                // A task this side left alone is skipped, since the other side was free to change
                // or delete it.
                if (before && same(*before, t)) continue;
                const bool kept = std::any_of(result.begin(), result.end(), [&](const Held& h) {
                    // Accepts the exact form under any identity: when both forms are kept, only
                    // one of them can still have the original identity.
                    if (same(h.contents, t)) return true;
                    // Otherwise the task may have been combined with the other side's changes,
                    // which needs the same identity and a base form to tell what this side
                    // changed. If ours ticks a task and theirs colours it, the result equals
                    // neither side's form, but its tick matches ours and its colour matches
                    // theirs.
                    if (!before || h.uid != uid_of(t.uid)) return false;
                    // Each part this side changed holds this side's value.
                    return (t.area == before->area || h.contents.area == t.area) &&
                           (t.text == before->text || h.contents.text == t.text) &&
                           (t.done == before->done || h.contents.done == t.done) &&
                           (t.colour == before->colour || h.contents.colour == t.colour) &&
                           (t.prompt == before->prompt || h.contents.prompt == t.prompt);
                });
                EXPECT_TRUE(kept) << row(t);
            }
        }
        // Deleted on one side and left as it was on the other: gone.
        for (const T& t : base) {
            const auto find = [&](const std::vector<T>& tasks) -> const T* {
                for (const T& x : tasks) {
                    if (x.uid == t.uid) return &x;
                }
                return nullptr;
            };
            const T* in_ours = find(ours_tasks);
            const T* in_theirs = find(theirs_tasks);
            // True when both sides lack the task, or one lacks it and the other left it as it was.
            // The order of the tests keeps the pointers valid: if both are null, the first half is
            // already true, so in_ours is read only when it is set.
            const bool deleted = (!in_ours && (!in_theirs || same(*in_theirs, t))) || (!in_theirs && same(*in_ours, t));
            if (!deleted) continue;
            // Searched by identity and not by contents, as another task with the same text and
            // area may rightly remain.
            EXPECT_FALSE(std::any_of(result.begin(), result.end(), [&](const Held& h) {
                return h.uid == uid_of(t.uid);
            })) << row(t);
        }
        const std::string text = write_data_text(merged.data.settings, merged.data.store);
        auto read = read_data_text(text);
        ASSERT_TRUE(std::holds_alternative<LoadedData>(read));
        EXPECT_EQ(rows_of(std::get<LoadedData>(read).store), rows_of(merged.data.store));
        EXPECT_EQ(uids_of(std::get<LoadedData>(read).store), uids_of(merged.data.store));
    }
}

// Random runs over linked copies, each side changing them as the program
// does (a change of one copy reaches its whole group): every copy that a side
// changed or added is still there, each group's copies agree, and the result
// reads back as written, which it would not if a group's copies disagreed.
TEST(TaskMergeRandom, LinkedCopiesStayLinkedAndAgree) {
    std::mt19937 random(23);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        std::vector<T> base;
        int next_uid = 1;
        int next_group = 1;
        // Up to three groups of one to three copies each, so a group may have a single member and
        // two copies may fall on the same day.
        for (int i = pick(4); i > 0; --i) {
            const int group = next_group++;
            for (int copies = 1 + pick(3); copies > 0; --copies)
                base.push_back(task(next_uid++, 1 + pick(3), "g", group));
        }
        for (int i = pick(3); i > 0; --i) base.push_back(task(next_uid++, pick(3), "plain"));
        const auto changed = [&](std::vector<T> tasks) {
            // Each side starts counting from the same number, as two computers would. With base
            // groups 1 and 2, both sides call their first new group 3, and the merge has to keep
            // the two apart. Identities still come from the one shared counter.
            int group_counter = next_group;
            for (int i = pick(5); i > 0; --i) {
                // Nothing here adds to an empty list, so there is no point in going on.
                if (tasks.empty()) break;
                const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(tasks.size())));
                const int kind = pick(6);
                if (kind == 4) {
                    // A linked copy on another day, as dropping with the copy key makes.
                    T copy = tasks[at];
                    // Copying a task that stands alone starts a new group, and the original must
                    // get the number as well or the two would not be linked.
                    if (copy.group == 0) tasks[at].group = copy.group = group_counter++;
                    copy.uid = next_uid++;
                    // Days 1 to 3 only; a copy made here never goes to the undated list.
                    copy.area = 1 + pick(3);
                    tasks.push_back(copy);
                    continue;
                }
                if (kind == 5) {
                    // Removes this copy alone; the others keep their group number, even if just
                    // one is left.
                    tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(at));
                    continue;
                }
                // A copy and not a reference, because the loop changes the chosen task on its way.
                // Reading the tick from the task itself would flip it back for the copies that
                // come after it.
                const T before = tasks[at];
                for (T& t : tasks) {
                    // The chosen task is recognised by its address, so it is edited even when it
                    // has no group. Group 0 must not match, or a change to one plain task would
                    // reach all of them.
                    if (&t != &tasks[at] && (before.group == 0 || t.group != before.group)) continue;
                    if (kind == 0) t.done = !before.done;
                    if (kind == 1) t.colour = 1 + pick(4) % 4;
                    if (kind == 2) t.text = before.text + "x";
                    // Depends on the run alone, so both sides write the same prompt and never
                    // clash over it: run 7 gives p1 on either side.
                    if (kind == 3) t.prompt = "p" + std::to_string(run % 3);
                }
            }
            return tasks;
        };
        const std::vector<T> ours_tasks = changed(base);
        const std::vector<T> theirs_tasks = changed(base);
        const LoadedData base_data = side(base);
        const LoadedData ours = side(ours_tasks);
        const LoadedData theirs = side(theirs_tasks);
        const MergedData merged = merge_data(&base_data, ours, theirs);
        const TaskStore& store = merged.data.store;

        // Each group's copies agree.
        std::map<std::int32_t, Task> first_of_group;
        std::set<TaskUid> uids;
        for (const auto& [area, list] : store.areas()) {
            for (const Task& t : list) {
                // Recorded before the group test, so that tasks without a group are counted among
                // the identities too.
                uids.insert(t.uid);
                if (t.group == 0) continue;
                // try_emplace stores a task only for a group not met before, so the first copy
                // becomes the one that later copies are compared with.
                const auto [first, added] = first_of_group.try_emplace(t.group, t);
                if (added) continue;
                EXPECT_EQ(t.text, first->second.text);
                EXPECT_EQ(t.prompt, first->second.prompt);
                EXPECT_EQ(t.done, first->second.done);
                EXPECT_EQ(t.colour, first->second.colour);
            }
        }
        // A copy that either side changed or added is still there, under its
        // identity or in the other form kept beside it.
        for (const std::vector<T>* tasks : {&ours_tasks, &theirs_tasks}) {
            for (const T& t : *tasks) {
                const auto in_base = std::find_if(base.begin(), base.end(), [&](const T& b) { return b.uid == t.uid; });
                // Compares the group as well, so a plain task that was only linked by being copied
                // counts as changed.
                if (in_base != base.end() && row(*in_base) == row(t)) continue;
                const bool held = uids.count(*parse_task_uid(uid_text(t.uid))) != 0;
                const std::vector<Row> all = rows_of(store);
                // The group number is not compared, because a form kept from theirs may have been
                // moved to a new group.
                const bool as_other_form = std::any_of(all.begin(), all.end(), [&](const Row& r) {
                    return r.area == t.area && r.text == t.text && r.prompt == t.prompt && r.done == t.done &&
                           r.colour == t.colour;
                });
                EXPECT_TRUE(held || as_other_form) << row(t);
            }
        }
        const std::string text = write_data_text(merged.data.settings, store);
        auto read = read_data_text(text);
        ASSERT_TRUE(std::holds_alternative<LoadedData>(read));
        EXPECT_EQ(rows_of(std::get<LoadedData>(read).store), rows_of(store));
        EXPECT_EQ(uids_of(std::get<LoadedData>(read).store), uids_of(store));
    }
}

// A day has one entry in the colour map, so two differing changes cannot both be kept as they are
// for tasks.
TEST(TaskMergeDayColours, MergeAsTasksDoAndOursWinsWhenBothChangedADay) {
    // Days 1 to 5: unchanged, changed on ours, changed on theirs, changed differently on both, removed on theirs.
    const LoadedData base = side({}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    // Day 6 is added on ours only and day 7 on theirs only. Theirs has no entry for day 5, which
    // counts as a removal because the base has one.
    const LoadedData ours = side({}, {{1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 1}, {6, 4}});
    const LoadedData theirs = side({}, {{1, 1}, {2, 1}, {3, 2}, {4, 4}, {7, 2}});
    const MergedData merged = merge_data(&base, ours, theirs);
    // Day 4 went from 1 to 3 on ours and to 4 on theirs, and takes ours, Green. Day 5 is absent:
    // ours left it alone, so the removal on theirs stands.
    const std::map<DayNumber, TaskColour> expected{
        {first_day, TaskColour::Red},       {first_day + 1, TaskColour::Yellow}, {first_day + 2, TaskColour::Yellow},
        {first_day + 3, TaskColour::Green}, {first_day + 5, TaskColour::Purple}, {first_day + 6, TaskColour::Yellow}};
    EXPECT_EQ(merged.data.store.day_colours(), expected);

    // Without a base nothing is removed: a colour on one side only is kept.
    const MergedData unshared = merge_data(nullptr, ours, theirs);
    // Day 3 is now Red, not Yellow: without a base nothing shows that only theirs changed it, so
    // ours wins. Day 5 stays because its absence on theirs no longer reads as a removal.
    const std::map<DayNumber, TaskColour> union_expected{
        {first_day, TaskColour::Red},       {first_day + 1, TaskColour::Yellow}, {first_day + 2, TaskColour::Red},
        {first_day + 3, TaskColour::Green}, {first_day + 4, TaskColour::Red},    {first_day + 5, TaskColour::Purple},
        {first_day + 6, TaskColour::Yellow}};
    EXPECT_EQ(unshared.data.store.day_colours(), union_expected);
}

TEST(TaskMergeSettings, TheScreensStayOursAndTheRestFollowsTheSideThatChanged) {
    const std::string base_lines = "cfg\topacity\t70\ncfg\tperiod\t7\n";
    // Theirs moved, resized, pinned, locked, chose another language, hotkey,
    // layout, list sizes and columns: all of this computer's screen.
    const std::string screen =
        "cfg\tpos\t900 900\ncfg\tsize\t500 500\ncfg\tpin\t1\ncfg\tlock\t1\ncfg\tlang\tja\ncfg\thotkey\t0\n"
        "cfg\tlayout\t2\ncfg\tlist\t400\ncfg\tlisth\t300\ncfg\tcols\t1 2 3 4 5 6 7\ncfg\tback\t1 2 3 4\n";
    struct Case {
        const char* name;
        std::string ours;
        std::string theirs;
        // When false, merge_data gets a null base, although one is still built from base_lines.
        bool with_base;
        // This and the next three fields are the values expected after the merge for the settings
        // the two sides share.
        std::int32_t opacity;
        std::int32_t period;
        Theme theme;
        ViewMode view;
    };
    // In the first case ours equals the base, so all four shared values come from theirs. In the
    // second, both changed the opacity from 70 and ours keeps 90, while only theirs changed the
    // period, so 7 becomes 21. In the third there is no base to show who changed what, and ours
    // stands throughout. Dark and Both are expected where neither side writes a theme or view
    // line.
    const Case cases[] = {
        {"theirs changed the shared ones", base_lines,
         screen + "cfg\topacity\t50\ncfg\tperiod\t14\ncfg\ttheme\t2\ncfg\tview\t1\n", true, 50, 14, Theme::Light,
         ViewMode::ListOnly},
        {"both changed the opacity", "cfg\topacity\t90\ncfg\tperiod\t7\n", "cfg\topacity\t50\ncfg\tperiod\t21\n", true,
         90, 21, Theme::Dark, ViewMode::Both},
        {"no base: all ours", "cfg\topacity\t90\ncfg\tperiod\t7\n", screen + "cfg\topacity\t50\ncfg\tperiod\t21\n",
         false, 90, 7, Theme::Dark, ViewMode::Both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedData base = side({}, {}, base_lines);
        const LoadedData ours = side({}, {}, c.ours);
        const LoadedData theirs = side({}, {}, c.theirs);
        const Settings merged = merge_data(c.with_base ? &base : nullptr, ours, theirs).data.settings;
        // Starting from ours and replacing only the four shared values means that any screen
        // setting taken from theirs makes the comparison fail, without naming each one.
        Settings expected = ours.settings;
        expected.opacity = c.opacity;
        expected.period_days = c.period;
        expected.theme = c.theme;
        expected.view = c.view;
        EXPECT_EQ(merged, expected);
    }
}

}  // namespace
