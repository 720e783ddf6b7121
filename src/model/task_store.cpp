/*
 * Keeps tasks in one list per area, with two indexes that must agree with those lists: the place
 * of each id and the member ids of each linked group. A lookup goes from id to place to list to
 * element, and the area index in a place is a hint that is checked first. Edits of text, prompt,
 * tick and colour find one task and then reach its linked copies, noting changed records in the
 * journal if one is attached. Loading takes a shorter path that sets one task and notes the change
 * for its group, so finish_loading has to run before the group index is complete. The restore
 * functions put records back without journalling them.
 */
#include "model/task_store.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/utf8_text.h"

namespace {

bool is_break_or_tab(char c) { return c == '\r' || c == '\n' || c == '\t'; }

// Text arriving from outside (a file is checked before, the clipboard and the
// editor are not) is made valid UTF-8 first, so that the writer never produces
// a file that its own reader would refuse.
std::string_view valid_text(std::string_view text, std::string& repaired, bool known_valid = false) {
    if (known_valid || is_valid_utf8(text)) return text;
    // The returned view then points into repaired, so the caller has to keep that string alive for
    // as long as it uses the view.
    repaired = repair_utf8(text);
    return repaired;
}

// white_space_at reports a length in bytes, so each space is skipped whole, and a length of zero
// ends the loop. trim_back does the same from the other end.
std::string_view trim_front(std::string_view text) {
    std::size_t start = 0;
    while (const std::size_t length = white_space_at(text, start)) start += length;
    return text.substr(start);
}

std::string_view trim_back(std::string_view text) {
    std::size_t end = text.size();
    while (const std::size_t length = white_space_before(text, end)) end -= length;
    return text.substr(0, end);
}

// Makes a single line: outer white space goes and each inner break or tab becomes one space. Runs
// are not collapsed, so "a\r\nb\tc" gives "a b c" but "a\n\nb" gives two spaces between the
// letters. The result is a copy because the trimmed view may point into the local repaired string.
std::string normalise_text(std::string_view text, bool known_valid) {
    std::string repaired;
    // CR, LF and TAB are white space themselves, so trimming before they turn
    // into spaces gives the same result.
    const std::string_view trimmed = trim_back(trim_front(valid_text(text, repaired, known_valid)));
    if (std::none_of(trimmed.begin(), trimmed.end(), is_break_or_tab)) return std::string(trimmed);
    std::string out;
    out.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        // Skipping the LF while c still holds the CR makes the pair yield one space instead of
        // two.
        if (c == '\r' && i + 1 < trimmed.size() && trimmed[i + 1] == '\n') ++i;
        out += is_break_or_tab(c) ? ' ' : c;
    }
    return out;
}

// Unlike a task's text, a prompt keeps its inner line breaks, as LF only, and the indent of its
// first line. For example "\r\n  a\r\nb \n" loses the leading break and the trailing space and
// break, and comes out as "  a\nb".
std::string normalise_prompt_text(std::string_view prompt, bool known_valid) {
    std::string repaired;
    std::string_view view = valid_text(prompt, repaired, known_valid);
    // Every CR becomes an LF, so leading CRs are dropped like leading LFs.
    const std::size_t first = view.find_first_not_of("\r\n");
    // A prompt of nothing but breaks has no first character to start from, and substr would throw
    // on npos, so it becomes empty here.
    view = first == std::string_view::npos ? std::string_view{} : view.substr(first);
    view = trim_back(view);
    if (view.find('\r') == std::string_view::npos) return std::string(view);
    std::string out;
    out.reserve(view.size());
    for (std::size_t i = 0; i < view.size(); ++i) {
        const char c = view[i];
        if (c == '\r') {
            if (i + 1 < view.size() && view[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string normalise_task_text(std::string_view text) { return normalise_text(text, false); }
std::string normalise_prompt(std::string_view prompt) { return normalise_prompt_text(prompt, false); }

// Returns the list a place refers to, or null when its area is gone. If the hint no longer
// matches, the area is looked up and the new index is written back, so the next call is direct
// again.
TaskList* TaskStore::list_of(Place& place) {
    if (!areas_.holds(place.area_index, place.area)) {
        const std::size_t index = areas_.index_of(place.area);
        if (index == areas_.size()) return nullptr;
        place.area_index = static_cast<std::uint32_t>(index);
    }
    return &areas_.at(place.area_index);
}

// The const form cannot write the hint back, so a stale one costs a lookup on each call until a
// non-const call or a renumbering renews it.
const TaskList* TaskStore::list_of(const Place& place) const {
    if (areas_.holds(place.area_index, place.area)) return &areas_.at(place.area_index);
    return areas_.find(place.area);
}

// Null for an unknown id, and also when the place and the list disagree, which the bounds and id
// checks catch. The pointer leads into the list itself, so it must not be kept across an insertion
// or removal there.
const Task* TaskStore::locate(std::int32_t id) const {
    const Place* place = places_.find(id);
    if (place == nullptr) return nullptr;
    const TaskList* list = list_of(*place);
    if (list == nullptr || place->position >= list->size()) return nullptr;
    const Task& task = (*list)[place->position];
    return task.id == id ? &task : nullptr;
}

Task* TaskStore::locate(std::int32_t id) {
    Place* place = places_.find(id);
    if (place == nullptr) return nullptr;
    TaskList* list = list_of(*place);
    if (list == nullptr || place->position >= list->size()) return nullptr;
    Task& task = (*list)[place->position];
    return task.id == id ? &task : nullptr;
}

// Has to follow every insertion or removal in a list, starting at the first position that shifted;
// otherwise locate would find another task there and return null.
void TaskStore::renumber(std::size_t area_index, std::size_t from) {
    places_.renumber(area_index, areas_.at(area_index), from, [](const Task& task) { return task.id; });
}

// Stores the whole record before and after. Equal records leave no edit, so a copy that already
// had the new value adds nothing to the journal.
void TaskStore::note_changed(const Task& before, const Task& after) {
    if (journal_ == nullptr || before == after) return;
    StoreEdit& edit = journal_->emplace_back();
    edit.kind = StoreEdit::Kind::Changed;
    edit.before = before;
    edit.task = after;
}

// Runs apply on the task and its linked copies, journalling each one separately. The task itself
// is reached through the member list, so it is not handled twice; without such a list only the
// task is changed. The loop walks the stored member list, so apply must not change group
// membership.
template <typename Apply>
void TaskStore::apply_to_group(Task& task, Apply apply) {
    // Only a journal needs the record as it was.
    const auto apply_one = [&](Task& entry) {
        if (journal_ == nullptr) {
            apply(entry);
            return;
        }
        const Task before = entry;
        apply(entry);
        note_changed(before, entry);
    };
    if (task.group == 0) {
        apply_one(task);
        return;
    }
    const auto members = group_members_.find(task.group);
    if (members == group_members_.end()) {
        apply_one(task);
        return;
    }
    for (const std::int32_t member : members->second) {
        if (Task* entry = locate(member)) apply_one(*entry);
    }
}

// Updates only the member index; the task's own group field is left to the caller. A group that
// loses its last member loses its entry too.
void TaskStore::leave_group(std::int32_t id, std::int32_t group) {
    if (group == 0) return;
    const auto members = group_members_.find(group);
    if (members == group_members_.end()) return;
    std::erase(members->second, id);
    if (members->second.empty()) group_members_.erase(members);
}

std::optional<std::int32_t> TaskStore::add_task(AreaKey area, std::size_t index, std::string_view text, bool done,
                                                std::int32_t group) {
    const Task* added = add_checked_task(area, index, text, done, group, false);
    if (added == nullptr) return std::nullopt;
    return added->id;
}

// Every refusal comes before the first change, so a failed add leaves no empty area, no used id
// and no journal entry. An index past the end appends. With loading set, the text is taken as
// valid UTF-8, the area is found through the appending lookup, and the group index is left to
// finish_loading.
Task* TaskStore::add_checked_task(AreaKey area, std::size_t index, std::string_view text, bool done, std::int32_t group,
                                  bool loading) {
    if (last_id_ == std::numeric_limits<std::int32_t>::max()) return nullptr;
    if (group < 0 || group > max_group) return nullptr;
    std::string normalised = normalise_text(text, loading);
    if (normalised.empty()) return nullptr;

    const std::int32_t id = last_id_ + 1;
    // The next id is free unless the counters were set back around a task
    // that is still there; then nothing is added rather than a second task of that id.
    if (places_.find(id) != nullptr) return nullptr;
    const std::size_t area_index = loading ? areas_.appended_index_for(area) : areas_.index_for(area);
    TaskList& list = areas_.at(area_index);
    const std::size_t position = std::min(index, list.size());
    places_.claim(id, area, area_index, position);
    last_id_ = id;
    // Raised for any group number that comes in, so that next_group does not offer one already in
    // use.
    highest_group_ = std::max(highest_group_, group);
    Task task;
    task.text = std::move(normalised);
    task.id = id;
    task.group = group;
    task.done = done;
    task.uid = new_task_uid();
    const auto inserted = list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(task));
    // The new task was claimed with its own position, so only those behind it need correcting:
    // inserting at 1 in a list of three moves the old 1 and 2 to 2 and 3, and renumbering starts
    // at 2.
    renumber(area_index, position + 1);
    // Left out while loading because finish_loading adds every grouped task to its member list,
    // and the id would then be listed twice.
    if (group != 0 && !loading) group_members_[group].push_back(id);
    if (journal_ != nullptr) {
        StoreEdit& edit = journal_->emplace_back();
        edit.kind = StoreEdit::Kind::Inserted;
        edit.area = area;
        edit.index = position;
        edit.task = *inserted;
    }
    return &*inserted;
}

const Task* TaskStore::find_task(std::int32_t id) const { return locate(id); }

std::optional<AreaKey> TaskStore::area_of_task(std::int32_t id) const {
    const auto* place = places_.find(id);
    if (place == nullptr) return std::nullopt;
    return place->area;
}

std::optional<std::size_t> TaskStore::index_of_task(std::int32_t id) const {
    const auto* place = places_.find(id);
    if (place == nullptr) return std::nullopt;
    return place->position;
}

// The shared empty list lets an area without tasks be returned by reference like any other.
const TaskList& TaskStore::tasks_of_area(AreaKey area) const {
    static const TaskList none;
    const TaskList* list = areas_.find(area);
    return list == nullptr ? none : *list;
}

void TaskStore::remove_task(std::int32_t id) {
    Place* place = places_.find(id);
    if (place == nullptr) return;
    // list_of may renew the area index, so it runs before the place is read. The values are then
    // copied because drop marks the position as absent.
    TaskList* list = list_of(*place);
    const AreaKey area = place->area;
    const std::size_t area_index = place->area_index;
    const std::size_t position = place->position;
    places_.drop(id);
    if (list == nullptr || position >= list->size() || (*list)[position].id != id) return;
    const auto it = list->begin() + static_cast<std::ptrdiff_t>(position);
    if (journal_ != nullptr) {
        StoreEdit& edit = journal_->emplace_back();
        edit.kind = StoreEdit::Kind::Removed;
        edit.area = area;
        edit.index = position;
        edit.task = *it;
    }
    // The group is read from the element, so this must come before the erase.
    leave_group(id, it->group);
    list->erase(it);
    if (list->empty()) {
        // An area does not stay with an empty list. Removing it can shift the areas behind it,
        // whose places then hold stale hints that list_of detects.
        areas_.erase(area);
    } else {
        renumber(area_index, position);
    }
}

// Counts the copies and the distinct days they stand on. Two copies on one day, one on another and
// one undated give copies 4, days 2 and in_list true. Group 0 means not linked and gives the
// default result.
GroupPlaces TaskStore::group_places(std::int32_t group) const {
    GroupPlaces places;
    if (group == 0) return places;
    const auto members = group_members_.find(group);
    if (members == group_members_.end()) return places;
    std::vector<DayNumber> days;
    for (const std::int32_t member : members->second) {
        const auto* place = places_.find(member);
        if (place == nullptr) continue;
        ++places.copies;
        if (place->area.is_undated()) {
            places.in_list = true;
        } else {
            days.push_back(place->area.day());
        }
    }
    // std::unique drops only neighbouring equals, so the days have to be sorted first.
    std::sort(days.begin(), days.end());
    places.days = static_cast<std::size_t>(std::unique(days.begin(), days.end()) - days.begin());
    return places;
}

// Tells whether another copy from the group already stands in the area; the task given by id does
// not count as its own copy.
bool TaskStore::area_has_group_member(AreaKey area, std::int32_t id, std::int32_t group) const {
    if (group == 0) return false;
    const auto members = group_members_.find(group);
    if (members == group_members_.end()) return false;
    return std::any_of(members->second.begin(), members->second.end(), [&](std::int32_t member) {
        if (member == id) return false;
        const auto* place = places_.find(member);
        return place != nullptr && place->area == area;
    });
}

void TaskStore::toggle_done(std::int32_t id) {
    Task* task = locate(id);
    if (task == nullptr) return;
    // The new state comes from the task that was addressed and is set on every copy, not flipped
    // on each, so copies that differed end up alike.
    const bool mark = !task->done;
    apply_to_group(*task, [mark](Task& entry) { entry.done = mark; });
}

void TaskStore::set_task_colour(std::int32_t id, TaskColour colour) {
    Task* task = locate(id);
    if (task == nullptr) return;
    // A value beyond Purple is stored as Purple, here and wherever else a colour is set.
    const TaskColour stored = std::min(colour, TaskColour::Purple);
    apply_to_group(*task, [stored](Task& entry) { entry.colour = stored; });
}

// Returns whether the prompt changed. The comparison looks at the addressed task only: when its
// prompt is equal already, the linked copies are not touched.
bool TaskStore::set_task_prompt(std::int32_t id, std::string_view prompt) {
    Task* task = locate(id);
    if (task == nullptr) return false;
    std::string normalised = normalise_prompt(prompt);
    if (task->prompt == normalised) return false;
    // A lone task without a journal can take the string by move; otherwise each copy needs its own
    // and the old record has to be compared.
    if (task->group == 0 && journal_ == nullptr) {
        task->prompt = std::move(normalised);
    } else {
        apply_to_group(*task, [&normalised](Task& entry) { entry.prompt = normalised; });
    }
    return true;
}

void TaskStore::set_task_repeat(std::int32_t id, SeriesRef series) {
    Task* task = locate(id);
    if (task == nullptr || same_series(task->repeat, series)) return;
    // A series needs a dated task, so setting one in the undated area is refused, while clearing
    // it with null is allowed anywhere. The repeat belongs to this task alone and does not spread
    // to linked copies.
    if (series != nullptr && area_of_task(id).value_or(AreaKey::undated()).is_undated()) return;
    if (journal_ == nullptr) {
        task->repeat = std::move(series);
        return;
    }
    const Task before = *task;
    task->repeat = std::move(series);
    note_changed(before, *task);
}

// Keeps a pointer to the last group's entry between calls, so by_group must be a container whose
// elements stay put as it grows.
TaskStore::LoadedGroup& TaskStore::LoadedGroups::of(std::int32_t group) {
    if (last_changes == nullptr || group != last_group) {
        last_group = group;
        last_changes = &by_group[group];
    }
    return *last_changes;
}

void TaskStore::load_prompt(Task* task, std::string_view prompt, LoadedGroups& groups) {
    if (task == nullptr) return;
    std::string normalised = normalise_prompt_text(prompt, true);
    // A note equal to the task's prompt changes nothing, for the group either.
    if (task->prompt == normalised) return;
    // Only this task is written now. The group's note records the prompt and the id it was set on,
    // a later note replaces it, and finish_loading spreads it.
    task->prompt = std::move(normalised);
    if (task->group == 0) return;
    LoadedGroup& group = groups.of(task->group);
    group.prompt_from = task->id;
    group.prompt = task->prompt;
}

void TaskStore::load_colour(Task* task, TaskColour colour, LoadedGroups& groups) {
    if (task == nullptr) return;
    task->colour = std::min(colour, TaskColour::Purple);
    if (task->group == 0) return;
    LoadedGroup& group = groups.of(task->group);
    group.colour_from = task->id;
    group.colour = task->colour;
}

// The reader adds tasks in id order and changes only the newest, so a change
// made while task c was the newest reached every copy with an id up to c; the
// last such change is the one that stays. The groups' member lists are filled
// here too, in one pass; copies of one group usually follow each other, so the
// last group's entries are kept at hand.
void TaskStore::finish_loading(const LoadedGroups& groups) {
    // Areas read out of order were joined to their earlier parts: their
    // tasks now stand further down.
    if (areas_.settle_appended()) {
        for (std::size_t index = 0; index < areas_.size(); ++index) renumber(index, 0);
    }
    // Group 0 is skipped in the loop, so the first grouped task always differs from this start
    // value and sets both pointers before they are used.
    std::int32_t last_group = 0;
    std::vector<std::int32_t>* members = nullptr;
    const LoadedGroup* changes = nullptr;
    for (auto& [area, list] : areas_) {
        for (Task& task : list) {
            if (task.group == 0) continue;
            if (task.group != last_group) {
                last_group = task.group;
                members = &group_members_[task.group];
                const auto found = groups.by_group.find(task.group);
                changes = found == groups.by_group.end() ? nullptr : &found->second;
            }
            // This appends without clearing, so finish_loading may run only once for a loaded
            // store, or ids would be listed twice.
            members->push_back(task.id);
            if (changes == nullptr) continue;
            // With copies 3, 5 and 9 and the last prompt set on 5, tasks 3 and 5 take that prompt
            // and 9 keeps its own, as it was added later. The colour follows the same rule with
            // its own id.
            if (changes->prompt_from >= task.id) task.prompt = changes->prompt;
            if (changes->colour_from >= task.id) task.colour = changes->colour;
        }
    }
}

void TaskStore::set_task_text(std::int32_t id, std::string_view text) {
    std::string normalised = normalise_task_text(text);
    // A task cannot have empty text, so an edit that leaves only white space is ignored and the
    // old text stays.
    if (normalised.empty()) return;
    Task* task = locate(id);
    if (task == nullptr || task->text == normalised) return;
    if (task->group == 0 && journal_ == nullptr) {
        task->text = std::move(normalised);
    } else {
        apply_to_group(*task, [&normalised](Task& entry) { entry.text = normalised; });
    }
}

// Moves a task into a group, or out of any with 0. Only the link changes: text, prompt, tick and
// colour are not brought into line with the other copies.
void TaskStore::assign_group(std::int32_t id, std::int32_t group) {
    if (group < 0 || group > max_group) return;
    Task* task = locate(id);
    if (task == nullptr) return;
    highest_group_ = std::max(highest_group_, group);
    if (task->group == group) return;
    const std::optional<Task> before = journal_ != nullptr ? std::optional<Task>(*task) : std::nullopt;
    // The old group is still needed to find the right member list, so this precedes the
    // assignment.
    leave_group(id, task->group);
    task->group = group;
    if (group != 0) group_members_[group].push_back(id);
    if (before) note_changed(*before, *task);
}

// Does not reserve the number: calls return the same one until a task is given it. Nothing is
// returned once max_group is reached.
std::optional<std::int32_t> TaskStore::next_group() const {
    if (highest_group_ >= max_group) return std::nullopt;
    return highest_group_ + 1;
}

void TaskStore::set_day_colour(DayNumber day, TaskColour colour) {
    if (journal_ != nullptr) {
        const TaskColour before = day_colour(day);
        // Clamped as it will be stored, so that the comparison sees real changes only.
        const TaskColour after = std::min(colour, TaskColour::Purple);
        if (before != after) {
            StoreEdit& edit = journal_->emplace_back();
            edit.kind = StoreEdit::Kind::DayColourChanged;
            edit.day = day;
            edit.day_before = before;
            edit.day_after = after;
        }
    }
    // None is stored as a missing entry, which is how day_colour reads it back.
    if (colour == TaskColour::None) {
        day_colours_.erase(day);
    } else {
        day_colours_[day] = std::min(colour, TaskColour::Purple);
    }
}

TaskColour TaskStore::day_colour(DayNumber day) const {
    const auto it = day_colours_.find(day);
    return it == day_colours_.end() ? TaskColour::None : it->second;
}

// Puts a whole record back under its own id without journalling it or moving the counters, which
// restore_counters sets. An id already present is left as it is.
void TaskStore::restore_inserted(AreaKey area, std::size_t index, const Task& task) {
    if (places_.find(task.id) != nullptr) return;
    const std::size_t area_index = areas_.index_for(area);
    TaskList& list = areas_.at(area_index);
    const std::size_t position = std::min(index, list.size());
    places_.claim(task.id, area, area_index, position);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), task);
    renumber(area_index, position + 1);
    if (task.group != 0) group_members_[task.group].push_back(task.id);
}

void TaskStore::restore_record(const Task& task) {
    Task* stored = locate(task.id);
    if (stored == nullptr) return;
    // The member lists are moved while the stored record still names its old group; the assignment
    // below overwrites it.
    if (stored->group != task.group) {
        leave_group(task.id, stored->group);
        if (task.group != 0) group_members_[task.group].push_back(task.id);
    }
    *stored = task;
}

void TaskStore::restore_counters(std::int32_t last_id, std::int32_t highest_group) {
    last_id_ = last_id;
    highest_group_ = highest_group;
}

// Makes this store equal to other while keeping the journal, which receives the removals,
// insertions and day colours as edits. other must be a different store, since its lists are read
// after this one's are emptied.
void TaskStore::replace_with(const TaskStore& other) {
    // Each list from its end, so that no removal moves the tasks after it.
    std::vector<std::int32_t> ids;
    for (const auto& [area, list] : areas_) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) ids.push_back(it->id);
    }
    // The ids were gathered first because remove_task changes the areas and lists that the loop
    // above walks.
    for (const std::int32_t id : ids) remove_task(id);
    for (const auto& [area, list] : other.areas_) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            restore_inserted(area, i, list[i]);
            // restore_inserted does not journal, so the insertion is noted here.
            if (journal_ != nullptr) {
                StoreEdit& edit = journal_->emplace_back();
                edit.kind = StoreEdit::Kind::Inserted;
                edit.area = area;
                edit.index = i;
                edit.task = list[i];
            }
        }
    }
    // Collected first, as set_day_colour erases from the very map being walked.
    std::vector<DayNumber> days;
    for (const auto& [day, colour] : day_colours_) {
        if (other.day_colours_.find(day) == other.day_colours_.end()) days.push_back(day);
    }
    for (const DayNumber day : days) set_day_colour(day, TaskColour::None);
    for (const auto& [day, colour] : other.day_colours_) set_day_colour(day, colour);
    // Restored records do not raise the counters, so without this a later add could meet an id or
    // group number already taken.
    restore_counters(other.last_id_, other.highest_group_);
}
