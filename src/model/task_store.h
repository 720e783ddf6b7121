#pragma once
// The tasks by area, the day colours and the id counters. Tasks change only
// through the operations of TaskStore; callers save afterwards.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dates/civil_date.h"
#include "model/area_map.h"
#include "model/repeat_series.h"
#include "model/task_colour.h"
#include "model/task_identity.h"
#include "model/task_places.h"

// Where a task list lives: the undated list (sorts first) or one day.
class AreaKey {
public:
    static AreaKey undated() { return AreaKey{}; }
    static AreaKey of_day(DayNumber day) {
        AreaKey key;
        key.day_ = day;
        return key;
    }
    bool is_undated() const { return !day_.has_value(); }
    DayNumber day() const { return day_.value_or(0); }
    auto operator<=>(const AreaKey&) const = default;
    bool operator==(const AreaKey&) const = default;

private:
    std::optional<DayNumber> day_;
};

struct Task {
    std::string text;    // never empty; no CR, LF or TAB; trimmed
    std::string prompt;  // the "note" of the data file; may be empty; no CR
    std::int32_t id = 0;
    std::int32_t group = 0;  // 0: no copies
    bool done = false;
    TaskColour colour = TaskColour::None;
    // Given at creation or at the first read of a task without one; the
    // same on every computer. Records compare equal without it: it names the
    // task and is no part of what the task holds, so stores built apart
    // from the same tasks compare equal.
    TaskUid uid;
    // Only on a task of a day: the series it begins there. Shared between
    // the records the undo history keeps; a change puts in a new one.
    SeriesRef repeat;
    bool operator==(const Task& other) const {
        return text == other.text && prompt == other.prompt && id == other.id && group == other.group &&
               done == other.done && colour == other.colour && same_series(repeat, other.repeat);
    }
};

using TaskList = std::vector<Task>;
using AreaMap = SortedAreaMap<AreaKey, TaskList>;

inline constexpr std::size_t end_of_list = std::numeric_limits<std::size_t>::max();

// The largest group number a store holds: the data file's reader accepts
// groups up to this value, so a larger one could not be read back.
inline constexpr std::int32_t max_group = std::numeric_limits<std::int32_t>::max() - 1;

// One piece of what a change did to a store, kept by the history with the
// records before and after, so that it can be taken back and done again.
struct StoreEdit {
    enum class Kind : std::uint8_t {
        Inserted,         // task went in at index of area
        Removed,          // task left index of area
        Changed,          // before became task, in place
        DayColourChanged  // day's colour went from day_before to day_after
    };
    Kind kind = Kind::Changed;
    AreaKey area;
    std::size_t index = 0;
    Task task;    // the record as it is after the edit (Removed: the record removed)
    Task before;  // Changed only
    DayNumber day = 0;
    TaskColour day_before = TaskColour::None;
    TaskColour day_after = TaskColour::None;
};
using StoreJournal = std::vector<StoreEdit>;

// Where the linked copies of one group stand.
struct GroupPlaces {
    std::size_t copies = 0;  // the tasks of the group
    std::size_t days = 0;    // the days they stand on
    bool in_list = false;    // one of them is in the list
    bool operator==(const GroupPlaces&) const = default;
};

class TaskStore {
public:
    // Fails (nothing) when the text is empty after normalising, when the last
    // id is already the largest 32-bit value, or when group lies outside
    // 0..max_group; then nothing changes.
    std::optional<std::int32_t> add_task(AreaKey area, std::size_t index, std::string_view text, bool done,
                                         std::int32_t group);
    const Task* find_task(std::int32_t id) const;
    std::optional<AreaKey> area_of_task(std::int32_t id) const;
    // The task's position in its area's list.
    std::optional<std::size_t> index_of_task(std::int32_t id) const;
    // An empty list when the area has none. The reference lasts until an
    // area is created or removed (see AreaMap).
    const TaskList& tasks_of_area(AreaKey area) const;
    void remove_task(std::int32_t id);
    bool area_has_group_member(AreaKey area, std::int32_t id, std::int32_t group) const;
    // Nothing for group 0, which links no copies.
    GroupPlaces group_places(std::int32_t group) const;
    void toggle_done(std::int32_t id);
    void set_task_colour(std::int32_t id, TaskColour colour);        // a value past Purple stores Purple
    bool set_task_prompt(std::int32_t id, std::string_view prompt);  // true when changed
    void set_task_text(std::int32_t id, std::string_view text);
    // The task alone, not its linked copies; nothing stands for "Does not
    // repeat". A task of the undated list has no day to repeat from: a
    // series for it changes nothing.
    void set_task_repeat(std::int32_t id, SeriesRef series);
    // Also raises the highest group, so that next_group never hands out a
    // number already in use. A group outside 0..max_group changes nothing.
    void assign_group(std::int32_t id, std::int32_t group);
    // Nothing once the highest group has reached max_group.
    std::optional<std::int32_t> next_group() const;
    // None removes the day's colour.
    void set_day_colour(DayNumber day, TaskColour colour);
    TaskColour day_colour(DayNumber day) const;

    const AreaMap& areas() const { return areas_; }
    const std::map<DayNumber, TaskColour>& day_colours() const { return day_colours_; }
    std::int32_t last_id() const { return last_id_; }
    std::int32_t highest_group() const { return highest_group_; }

    // While a journal is set, every change appends its edits to it (the
    // history sets one around each user action). Not while loading.
    void set_journal(StoreJournal* journal) { journal_ = journal; }
    StoreJournal* journal() const { return journal_; }

    // The history's way back and forth; these write no journal. A record
    // goes back with its id, group and all; an id that is already there, or
    // a task that is gone, changes nothing.
    void restore_inserted(AreaKey area, std::size_t index, const Task& task);
    void restore_record(const Task& task);  // the task of that id becomes this record
    void restore_counters(std::int32_t last_id, std::int32_t highest_group);

    // Becomes other (its tasks with their ids, its day colours and counters)
    // as edits a journal keeps: a whole new version, such as a merged one,
    // that one undo takes back.
    void replace_with(const TaskStore& other);

private:
    friend struct TaskStoreTestAccess;
    friend class DataFileReader;

    // add_task, or with loading the data file's reader's: its text is already
    // checked as valid UTF-8 (the whole file is), its area's list is the
    // file's last one or a new one after it (finish_loading puts the areas in
    // order), and the group's member list is left to finish_loading. Gives
    // the new task, which stays in place until the next insertion or removal,
    // or nothing as add_task does.
    Task* add_checked_task(AreaKey area, std::size_t index, std::string_view text, bool done, std::int32_t group,
                           bool loading);

    // While loading, a note or colour line changes the task just read alone,
    // and the last change of each copy group is kept here; finish_loading
    // then gives every copy what the group-wide operations would have given
    // it, in one pass instead of one pass over the group per line, and fills
    // the groups' member lists. The reader calls it once, at the end; it
    // also puts the areas in order.
    struct LoadedGroup {
        std::int32_t prompt_from = 0;  // id of the task whose note last changed the group
        std::string prompt;
        std::int32_t colour_from = 0;  // id of the task whose colour line came last
        TaskColour colour = TaskColour::None;
    };
    struct LoadedGroups {
        std::unordered_map<std::int32_t, LoadedGroup> by_group;
        // Copies of one group usually follow each other: the last one used
        // is kept at hand (the map's entries stay where they are).
        std::int32_t last_group = 0;
        LoadedGroup* last_changes = nullptr;
        LoadedGroup& of(std::int32_t group);
    };
    // On the task just read; nothing when there is none.
    void load_prompt(Task* task, std::string_view prompt, LoadedGroups& groups);
    void load_colour(Task* task, TaskColour colour, LoadedGroups& groups);
    void finish_loading(const LoadedGroups& groups);

    using Place = TaskPlaces<AreaKey>::Place;
    // The list a place names; the changing store also sets the place's hint
    // of where that list stands right again.
    TaskList* list_of(Place& place);
    const TaskList* list_of(const Place& place) const;
    Task* locate(std::int32_t id);
    const Task* locate(std::int32_t id) const;
    // After an insertion or removal at position from of the list at
    // area_index: the tasks from there on have moved by one.
    void renumber(std::size_t area_index, std::size_t from);
    // Calls apply on the task and, when its group is not 0, on every member.
    template <typename Apply>
    void apply_to_group(Task& task, Apply apply);
    void leave_group(std::int32_t id, std::int32_t group);
    void note_changed(const Task& before, const Task& after);

    AreaMap areas_;
    std::map<DayNumber, TaskColour> day_colours_;
    std::int32_t last_id_ = 0;
    std::int32_t highest_group_ = 0;

    // Every id's area and position, kept right by each insertion and
    // removal, so that finding a task costs the same wherever it is.
    TaskPlaces<AreaKey> places_;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> group_members_;
    StoreJournal* journal_ = nullptr;
};

// The text and prompt rules applied before every insertion and change. Text
// that is not valid UTF-8 has its bad sequences replaced by U+FFFD first.
std::string normalise_task_text(std::string_view text);
std::string normalise_prompt(std::string_view prompt);
