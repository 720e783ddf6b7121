#include "model/task_merge.h"

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

enum Side : std::size_t { base_side, ours_side, theirs_side };

// One task of one side and where it stands.
struct Entry {
    const Task* task = nullptr;
    AreaKey area;
    std::size_t index = 0;  // in its area's list
};

// One task as the three sides hold it; a side without it holds nothing.
struct Node {
    std::array<std::optional<std::size_t>, 3> entry;  // into that side's entries
};

std::vector<Entry> entries_of(const TaskStore& store) {
    std::vector<Entry> entries;
    for (const auto& [area, list] : store.areas()) {
        for (std::size_t i = 0; i < list.size(); ++i) entries.push_back({&list[i], area, i});
    }
    return entries;
}

// The parts a task may change, apart from its identity and id.
std::string contents_key(const Entry& entry) {
    const Task& task = *entry.task;
    std::string key = entry.area.is_undated() ? std::string("-") : std::to_string(entry.area.day());
    key += '\x1f';
    key += task.text;
    key += '\x1f';
    key += task.prompt;
    key += '\x1f';
    key += task.done ? '1' : '0';
    key += static_cast<char>('0' + static_cast<int>(task.colour));
    return key;
}

// The entries that are not in a longest run standing in the base's order:
// the fewest tasks whose moves explain the list's new order.
std::set<std::size_t> moved_within_lists(const std::vector<Entry>& side_entries, const std::vector<Entry>& base_entries,
                                         const std::vector<Node>& nodes,
                                         const std::vector<std::size_t>& node_of_entry) {
    std::set<std::size_t> moved;
    std::size_t start = 0;
    while (start < side_entries.size()) {
        std::size_t end = start;
        while (end < side_entries.size() && side_entries[end].area == side_entries[start].area) ++end;
        // The entries of this list that stood in the same list in the base, with their base positions.
        std::vector<std::size_t> members;
        std::vector<std::size_t> base_index;
        for (std::size_t i = start; i < end; ++i) {
            const std::optional<std::size_t> in_base = nodes[node_of_entry[i]].entry[base_side];
            if (!in_base || base_entries[*in_base].area != side_entries[i].area) continue;
            members.push_back(i);
            base_index.push_back(base_entries[*in_base].index);
        }
        // Longest increasing run by patience sorting, with links back.
        std::vector<std::size_t> tails;
        std::vector<std::size_t> previous(members.size(), members.size());
        for (std::size_t k = 0; k < members.size(); ++k) {
            const auto place = std::lower_bound(tails.begin(), tails.end(), k, [&](std::size_t tail, std::size_t key) {
                return base_index[tail] < base_index[key];
            });
            if (place != tails.begin()) previous[k] = *(place - 1);
            if (place == tails.end()) {
                tails.push_back(k);
            } else {
                *place = k;
            }
        }
        std::vector<bool> kept(members.size(), false);
        for (std::size_t k = tails.empty() ? members.size() : tails.back(); k < members.size(); k = previous[k]) {
            kept[k] = true;
        }
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (!kept[k]) moved.insert(members[k]);
        }
        start = end;
    }
    return moved;
}

// A three-way choice of one part: the side that changed it wins; nothing
// when both changed it differently.
template <typename Value>
std::optional<Value> merged_part(const Value& base, const Value& ours, const Value& theirs, bool& from_theirs) {
    if (ours == theirs) return ours;
    if (ours == base) {
        from_theirs = true;
        return theirs;
    }
    if (theirs == base) return ours;
    return std::nullopt;
}

// A task of the merged store: its record, its area, and which side's list
// gives its place.
struct Output {
    Task task;
    AreaKey area;
    Side placed_by = ours_side;
    std::size_t side_entry = 0;  // the entry of placed_by's side
    Side group_from = ours_side;
    std::optional<std::size_t> after_output;  // placed right after this output
    std::optional<std::size_t> base_entry;
    std::size_t node = 0;
};

class Merge {
public:
    Merge(const LoadedData* base, const LoadedData& ours, const LoadedData& theirs)
        : base_(base), ours_(ours), theirs_(theirs) {
        entries_[base_side] = base ? entries_of(base->store) : std::vector<Entry>{};
        entries_[ours_side] = entries_of(ours.store);
        entries_[theirs_side] = entries_of(theirs.store);
    }

    MergedData run() {
        match();
        decide();
        renumber_groups();
        settle_groups();
        MergedData merged;
        merged.data.store = build_store();
        merge_day_colours(merged.data.store);
        merged.data.settings = merged_settings();
        merged.kept_both = kept_both_;
        merged.taken_from_theirs = taken_from_theirs_;
        return merged;
    }

private:
    const Entry& entry(Side side, const Node& node) const { return entries_[side][*node.entry[side]]; }

    // Nodes by identity first, then the entries left over by contents.
    void match() {
        for (Side side : {ours_side, theirs_side, base_side}) node_of_entry_[side].assign(entries_[side].size(), 0);
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> by_uid;  // nodes, by the identity's low half
        const auto find_by_uid = [&](const TaskUid& uid, Side side) -> std::optional<std::size_t> {
            const auto found = by_uid.find(uid.low);
            if (found == by_uid.end()) return std::nullopt;
            for (const std::size_t n : found->second) {
                if (nodes_[n].entry[side]) continue;
                for (Side other : {ours_side, theirs_side, base_side}) {
                    if (nodes_[n].entry[other] && entry(other, nodes_[n]).task->uid == uid) return n;
                }
            }
            return std::nullopt;
        };
        std::vector<bool> base_matched(entries_[base_side].size(), false);
        for (Side side : {ours_side, theirs_side, base_side}) {
            for (std::size_t i = 0; i < entries_[side].size(); ++i) {
                const TaskUid& uid = entries_[side][i].task->uid;
                std::optional<std::size_t> n = find_by_uid(uid, side);
                if (!n) {
                    // A side's task of an identity not seen yet starts a node;
                    // a base task that neither side names waits for the
                    // matching by contents below.
                    if (side == base_side) continue;
                    n = nodes_.size();
                    nodes_.emplace_back();
                    by_uid[uid.low].push_back(*n);
                }
                nodes_[*n].entry[side] = i;
                node_of_entry_[side][i] = *n;
                if (side == base_side) base_matched[i] = true;
            }
        }
        // A side that shares no identity with the base was written without
        // identities (by an older program, or before they were kept): its
        // identities are new at each read, so its tasks are matched to the
        // base's by contents, a task unchanged on that side being one task on
        // both. A side that shares any identity is matched by identity alone:
        // a base task whose identity it lacks was deleted there, even when a
        // new task holds the same text.
        std::array<bool, 3> by_identity{false, false, false};
        for (const Node& node : nodes_) {
            for (Side side : {ours_side, theirs_side}) {
                if (node.entry[side] && node.entry[base_side]) by_identity[side] = true;
            }
        }
        std::array<std::unordered_map<std::string, std::vector<std::size_t>>, 3> by_contents;
        for (std::size_t n = 0; n < nodes_.size(); ++n) {
            for (Side side : {ours_side, theirs_side}) {
                if (nodes_[n].entry[side] && !by_identity[side])
                    by_contents[side][contents_key(entry(side, nodes_[n]))].push_back(n);
            }
        }
        // A node that holds only this side's task.
        const auto candidate = [&](Side side, const std::string& key) -> std::optional<std::size_t> {
            const auto found = by_contents[side].find(key);
            if (found == by_contents[side].end()) return std::nullopt;
            const Side other = side == ours_side ? theirs_side : ours_side;
            for (const std::size_t n : found->second) {
                const Node& node = nodes_[n];
                if (node.entry[side] && !node.entry[base_side] && !node.entry[other]) return n;
            }
            return std::nullopt;
        };
        for (std::size_t i = 0; i < entries_[base_side].size(); ++i) {
            std::optional<std::size_t> node;
            if (base_matched[i]) node = node_of_entry_[base_side][i];
            std::optional<std::string> key;
            for (Side side : {ours_side, theirs_side}) {
                if (by_identity[side] || (node && nodes_[*node].entry[side])) continue;
                if (!key) key = contents_key(entries_[base_side][i]);
                const std::optional<std::size_t> found = candidate(side, *key);
                if (!found) continue;
                if (node) {
                    join_into(side, *found, *node);
                } else {
                    node = found;
                }
            }
            if (base_matched[i]) continue;
            if (!node) {
                node = nodes_.size();
                nodes_.emplace_back();
            }
            nodes_[*node].entry[base_side] = i;
            node_of_entry_[base_side][i] = *node;
        }
        // Then, without a base or beside a side without identities, the
        // tasks that each side holds alone: equal ones are one task. Between
        // two sides of identities, two equal additions are two tasks.
        if (base_ && by_identity[ours_side] && by_identity[theirs_side]) return;
        std::unordered_map<std::string, std::vector<std::size_t>> ours_added;
        for (std::size_t n = 0; n < nodes_.size(); ++n) {
            const Node& node = nodes_[n];
            if (node.entry[ours_side] && !node.entry[theirs_side] && !node.entry[base_side])
                ours_added[contents_key(entry(ours_side, node))].push_back(n);
        }
        for (std::size_t n = 0; n < nodes_.size(); ++n) {
            const Node& node = nodes_[n];
            if (!node.entry[theirs_side] || node.entry[ours_side] || node.entry[base_side]) continue;
            auto found = ours_added.find(contents_key(entry(theirs_side, node)));
            if (found == ours_added.end() || found->second.empty()) continue;
            const std::size_t into = found->second.front();
            found->second.erase(found->second.begin());
            join_into(theirs_side, n, into);
        }
    }

    // The side's entry of node from moves to node into, which had none.
    void join_into(Side side, std::size_t from, std::size_t into) {
        const std::size_t e = *nodes_[from].entry[side];
        nodes_[into].entry[side] = e;
        node_of_entry_[side][e] = into;
        nodes_[from].entry[side].reset();
    }

    bool same_task(const Entry& a, const Entry& b) const {
        const Task& x = *a.task;
        const Task& y = *b.task;
        return a.area == b.area && x.text == y.text && x.prompt == y.prompt && x.done == y.done &&
               x.colour == y.colour && x.group == y.group;
    }

    std::size_t add_output(const Entry& e, Side side, std::size_t side_entry, std::optional<std::size_t> base_entry) {
        Output out;
        out.node = node_of_entry_[side][side_entry];
        out.task = *e.task;
        out.area = e.area;
        out.placed_by = side;
        out.side_entry = side_entry;
        out.group_from = side;
        out.base_entry = base_entry;
        if (side == theirs_side) ++taken_from_theirs_;
        outputs_.push_back(std::move(out));
        return outputs_.size() - 1;
    }

    void decide() {
        moved_[ours_side] =
            moved_within_lists(entries_[ours_side], entries_[base_side], nodes_, node_of_entry_[ours_side]);
        moved_[theirs_side] =
            moved_within_lists(entries_[theirs_side], entries_[base_side], nodes_, node_of_entry_[theirs_side]);
        for (const Node& node : nodes_) {
            const auto& [b, o, t] = node.entry;
            if (o && t) {
                decide_both(node);
            } else if (o) {
                // Gone on theirs: deleted only when theirs saw it unchanged.
                if (b && base_ && same_task(entry(base_side, node), entry(ours_side, node))) continue;
                add_output(entry(ours_side, node), ours_side, *o, b);
            } else if (t) {
                if (b && base_ && same_task(entry(base_side, node), entry(theirs_side, node))) continue;
                add_output(entry(theirs_side, node), theirs_side, *t, b);
            }
        }
    }

    void decide_both(const Node& node) {
        const Entry& ours = entry(ours_side, node);
        const Entry& theirs = entry(theirs_side, node);
        const std::optional<std::size_t> b = node.entry[base_side];
        if (!b || !base_) {
            if (same_task(ours, theirs)) {
                add_output(ours, ours_side, *node.entry[ours_side], b);
            } else {
                keep_both(node);
            }
            return;
        }
        const Entry& base = entries_[base_side][*b];
        bool text_theirs = false, prompt_theirs = false, done_theirs = false, colour_theirs = false,
             area_theirs = false, group_theirs = false;
        const auto text = merged_part(base.task->text, ours.task->text, theirs.task->text, text_theirs);
        const auto prompt = merged_part(base.task->prompt, ours.task->prompt, theirs.task->prompt, prompt_theirs);
        const auto done = merged_part(base.task->done, ours.task->done, theirs.task->done, done_theirs);
        const auto colour = merged_part(base.task->colour, ours.task->colour, theirs.task->colour, colour_theirs);
        const auto area = merged_part(base.area, ours.area, theirs.area, area_theirs);
        const auto group = merged_part(base.task->group, ours.task->group, theirs.task->group, group_theirs);
        if (!text || !prompt || !done || !colour || !area || !group) {
            keep_both(node);
            return;
        }
        const bool theirs_moved = moved_[theirs_side].count(*node.entry[theirs_side]) != 0;
        const bool ours_moved = moved_[ours_side].count(*node.entry[ours_side]) != 0;
        const bool placed_by_theirs = area_theirs || (theirs_moved && !ours_moved && *area == base.area);
        const std::size_t out = placed_by_theirs ? add_output(theirs, theirs_side, *node.entry[theirs_side], b)
                                                 : add_output(ours, ours_side, *node.entry[ours_side], b);
        Output& merged = outputs_[out];
        merged.task.uid = ours.task->uid;
        merged.task.text = *text;
        merged.task.prompt = *prompt;
        merged.task.done = *done;
        merged.task.colour = *colour;
        merged.task.group = *group;
        merged.area = *area;
        merged.group_from = group_theirs ? theirs_side : ours_side;
        const bool any_theirs = text_theirs || prompt_theirs || done_theirs || colour_theirs || group_theirs;
        if (!placed_by_theirs && any_theirs) ++taken_from_theirs_;
    }

    // Ours as it is, and theirs beside it: right after ours when both stand in
    // one list, or where theirs put it.
    void keep_both(const Node& node) {
        ++kept_both_;
        const Entry& theirs = entry(theirs_side, node);
        const std::size_t first = add_output(entry(ours_side, node), ours_side, *node.entry[ours_side], std::nullopt);
        const std::size_t second = add_output(theirs, theirs_side, *node.entry[theirs_side], std::nullopt);
        Output& other = outputs_[second];
        std::string form = contents_key(theirs);
        form += std::to_string(theirs.task->group);
        other.task.uid = derived_task_uid(theirs.task->uid, fnv1a_64(form));
        if (outputs_[first].area == other.area) other.after_output = first;
        if (other.task.group != 0) {
            // Theirs' forms of one group stay linked to each other, apart from ours.
            auto [found, added] = split_groups_.try_emplace(other.task.group, 0);
            if (added) found->second = fresh_group();
            other.task.group = found->second;
            other.group_from = base_side;  // already a number of its own
        }
    }

    std::int32_t fresh_group() {
        if (next_fresh_group_ == 0) {
            std::int32_t highest = std::max(ours_.store.highest_group(), theirs_.store.highest_group());
            if (base_) highest = std::max(highest, base_->store.highest_group());
            next_fresh_group_ = highest + 1;
        }
        if (next_fresh_group_ > max_group) return 0;
        return next_fresh_group_++;
    }

    // A number held on theirs by copies that ours did not link under it, and
    // on ours by others, names two groups: theirs gets a number of its own.
    void renumber_groups() {
        std::set<std::int32_t> shared;
        if (base_) {
            for (const Entry& e : entries_[base_side]) {
                if (e.task->group != 0) shared.insert(e.task->group);
            }
        }
        for (const Node& node : nodes_) {
            if (node.entry[ours_side] && node.entry[theirs_side]) {
                const std::int32_t group = entry(ours_side, node).task->group;
                if (group != 0 && group == entry(theirs_side, node).task->group) shared.insert(group);
            }
        }
        std::set<std::int32_t> ours_groups;
        for (const Output& out : outputs_) {
            if (out.group_from == ours_side && out.task.group != 0) ours_groups.insert(out.task.group);
        }
        std::map<std::int32_t, std::int32_t> renumbered;
        for (Output& out : outputs_) {
            const std::int32_t group = out.task.group;
            if (out.group_from != theirs_side || group == 0 || shared.count(group) || !ours_groups.count(group))
                continue;
            auto [found, added] = renumbered.try_emplace(group, 0);
            if (added) found->second = fresh_group();
            out.task.group = found->second;
        }
    }

    // Copies of one group hold one text, prompt, tick and colour: where the
    // merge left them apart (a copy added on one side while the other changed
    // the group), the changed value is the group's.
    void settle_groups() {
        std::map<std::int32_t, std::vector<std::size_t>> groups;
        for (std::size_t i = 0; i < outputs_.size(); ++i) {
            if (outputs_[i].task.group != 0) groups[outputs_[i].task.group].push_back(i);
        }
        for (const auto& [group, members] : groups) {
            settle_part(members, &Task::text);
            settle_part(members, &Task::prompt);
            settle_part(members, &Task::done);
            settle_part(members, &Task::colour);
        }
    }

    template <typename Value>
    void settle_part(const std::vector<std::size_t>& members, Value Task::*part) {
        const Value* chosen = &(outputs_[members.front()].task.*part);
        for (const std::size_t i : members) {
            const Output& out = outputs_[i];
            if (out.base_entry && entries_[base_side][*out.base_entry].task->*part != out.task.*part) {
                chosen = &(out.task.*part);
                break;
            }
        }
        const Value value = *chosen;
        for (const std::size_t i : members) outputs_[i].task.*part = value;
    }

    // Ours' lists give the order; a task that theirs placed goes after its
    // nearest earlier neighbour on theirs already placed.
    TaskStore build_store() {
        std::map<AreaKey, std::list<std::size_t>> lists;
        std::vector<std::optional<std::list<std::size_t>::iterator>> where(outputs_.size());
        std::vector<std::optional<std::size_t>> output_of_entry[3];
        for (Side side : {ours_side, theirs_side}) output_of_entry[side].assign(entries_[side].size(), std::nullopt);
        std::vector<std::size_t> by_ours;
        std::vector<std::size_t> by_theirs;
        for (std::size_t i = 0; i < outputs_.size(); ++i) {
            const Output& out = outputs_[i];
            output_of_entry[out.placed_by][out.side_entry] = i;
            (out.placed_by == ours_side ? by_ours : by_theirs).push_back(i);
        }
        const auto by_entry = [&](std::size_t a, std::size_t b) {
            return outputs_[a].side_entry < outputs_[b].side_entry;
        };
        std::sort(by_ours.begin(), by_ours.end(), by_entry);
        std::sort(by_theirs.begin(), by_theirs.end(), by_entry);
        for (const std::size_t i : by_ours) where[i] = lists[outputs_[i].area].insert(lists[outputs_[i].area].end(), i);
        // Theirs' entries that have a placed output in ours' lists too.
        for (std::size_t e = 0; e < entries_[theirs_side].size(); ++e) {
            if (output_of_entry[theirs_side][e]) continue;
            const std::size_t n = node_of_entry_[theirs_side][e];
            if (const auto o = nodes_[n].entry[ours_side])
                output_of_entry[theirs_side][e] = output_of_entry[ours_side][*o];
        }
        for (const std::size_t i : by_theirs) {
            const Output& out = outputs_[i];
            auto& list = lists[out.area];
            std::optional<std::size_t> anchor = out.after_output;
            const Entry& e = entries_[theirs_side][out.side_entry];
            for (std::size_t k = e.index; !anchor && k > 0; --k) {
                const std::size_t previous = out.side_entry - (e.index - k) - 1;
                // A neighbour that ours moved away says nothing of where this one goes.
                const std::optional<std::size_t> in_ours =
                    nodes_[node_of_entry_[theirs_side][previous]].entry[ours_side];
                if (in_ours && moved_[ours_side].count(*in_ours)) continue;
                const auto placed = output_of_entry[theirs_side][previous];
                if (placed && where[*placed] && outputs_[*placed].area == out.area) anchor = placed;
            }
            auto at = anchor ? std::next(*where[*anchor]) : list.begin();
            // Past the tasks that ours added there, which theirs never saw:
            // ours' additions come first.
            if (!out.after_output) {
                while (at != list.end() && outputs_[*at].placed_by == ours_side &&
                       !nodes_[outputs_[*at].node].entry[theirs_side]) {
                    ++at;
                }
            }
            where[i] = list.insert(at, i);
        }
        TaskStore store;
        std::int32_t id = 0;
        std::int32_t highest = 0;
        for (const auto& [area, list] : lists) {
            for (const std::size_t i : list) {
                Task task = outputs_[i].task;
                task.id = ++id;
                highest = std::max(highest, task.group);
                store.restore_inserted(area, end_of_list, task);
            }
        }
        store.restore_counters(id, highest);
        return store;
    }

    void merge_day_colours(TaskStore& store) {
        std::set<DayNumber> days;
        for (const LoadedData* side : {base_, &ours_, &theirs_}) {
            if (side == nullptr) continue;
            for (const auto& [day, colour] : side->store.day_colours()) days.insert(day);
        }
        for (const DayNumber day : days) {
            const TaskColour ours = ours_.store.day_colour(day);
            const TaskColour theirs = theirs_.store.day_colour(day);
            TaskColour colour = ours;
            if (base_ == nullptr) {
                // Without a base, a colour on one side only is an addition.
                if (ours == TaskColour::None) colour = theirs;
            } else if (ours == base_->store.day_colour(day) && theirs != ours) {
                colour = theirs;
            }
            if (colour != ours) ++taken_from_theirs_;
            store.set_day_colour(day, colour);
        }
    }

    Settings merged_settings() {
        Settings merged = ours_.settings;
        if (base_ == nullptr) return merged;
        const Settings& base = base_->settings;
        const Settings& theirs = theirs_.settings;
        const auto take = [&](auto Settings::*part) {
            if (merged.*part == base.*part && theirs.*part != base.*part) {
                merged.*part = theirs.*part;
                ++taken_from_theirs_;
            }
        };
        take(&Settings::opacity);
        take(&Settings::period_days);
        take(&Settings::theme);
        take(&Settings::view);
        return merged;
    }

    const LoadedData* base_;
    const LoadedData& ours_;
    const LoadedData& theirs_;
    std::array<std::vector<Entry>, 3> entries_;
    std::array<std::vector<std::size_t>, 3> node_of_entry_;
    std::vector<Node> nodes_;
    std::array<std::set<std::size_t>, 3> moved_;
    std::vector<Output> outputs_;
    std::map<std::int32_t, std::int32_t> split_groups_;
    std::int32_t next_fresh_group_ = 0;
    std::size_t kept_both_ = 0;
    std::size_t taken_from_theirs_ = 0;
};

}  // namespace

MergedData merge_data(const LoadedData* base, const LoadedData& ours, const LoadedData& theirs) {
    return Merge(base, ours, theirs).run();
}
