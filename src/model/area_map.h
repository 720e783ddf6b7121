#pragma once
// The task lists by area, in the order of their keys, held in one sorted
// array rather than a tree: a store of many one-task days (a task copied onto
// every day) then costs no tree node per day, and a file, whose days come in
// ascending order, fills it by appending.
//
// A new or removed area moves the other areas' entries, so a reference to a
// TaskList lasts only until the next area is created or removed; the tasks
// themselves stay where they are, as moving a list keeps its buffer.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <typename Key, typename List>
class SortedAreaMap {
public:
    using value_type = std::pair<Key, List>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(const Key& key) const { return find(key) != nullptr; }

    const List* find(const Key& key) const {
        const auto it = lower_bound(key);
        return it != entries_.end() && it->first == key ? &it->second : nullptr;
    }
    List* find(const Key& key) { return const_cast<List*>(std::as_const(*this).find(key)); }

    // The list of key, made empty if there is none.
    List& list_for(const Key& key) { return entries_[index_for(key)].second; }

    // The place of key's entry, made with an empty list if there is none.
    // It lasts, as a reference does, until an area is created or removed.
    std::size_t index_for(const Key& key) {
        // A file lists its areas in ascending order, each area's tasks in a
        // row: the last entry, or a new one after it, is the usual place.
        if (entries_.empty() || entries_.back().first < key) {
            entries_.emplace_back(key, List{});
            return entries_.size() - 1;
        }
        if (entries_.back().first == key) return entries_.size() - 1;
        const auto it = lower_bound(key);
        const auto index = static_cast<std::size_t>(it - entries_.begin());
        if (it == entries_.end() || it->first != key) entries_.emplace(it, key, List{});
        return index;
    }

    // Whether index still holds key's entry: no area before it was created
    // or removed since the index was given.
    bool holds(std::size_t index, const Key& key) const {
        return index < entries_.size() && entries_[index].first == key;
    }
    // The place of key's entry; size() when there is none.
    std::size_t index_of(const Key& key) const {
        const auto it = lower_bound(key);
        return it != entries_.end() && it->first == key ? static_cast<std::size_t>(it - entries_.begin())
                                                        : entries_.size();
    }

    // While a file is read: the place of key's list, which is the last
    // entry's when the key is the last one's, otherwise a new last entry even
    // when the key came before. Areas out of order (a file put together by
    // hand) then cost no shift of every later entry; settle_appended puts
    // them in order.
    std::size_t appended_index_for(const Key& key) {
        if (entries_.empty() || entries_.back().first != key) entries_.emplace_back(key, List{});
        return entries_.size() - 1;
    }
    List& appended_list_for(const Key& key) { return entries_[appended_index_for(key)].second; }
    const List& at(std::size_t index) const { return entries_[index].second; }
    List& at(std::size_t index) { return entries_[index].second; }

    // After appended_list_for: sorts the entries by key and joins the lists
    // of equal keys, each list's elements in the order they were appended.
    // True when anything moved: the entries were not in order already.
    bool settle_appended() {
        const auto by_key = [](const value_type& a, const value_type& b) { return a.first < b.first; };
        if (std::adjacent_find(entries_.begin(), entries_.end(), [&](const value_type& a, const value_type& b) {
                return !by_key(a, b);
            }) == entries_.end()) {
            return false;
        }
        std::stable_sort(entries_.begin(), entries_.end(), by_key);
        auto kept = entries_.begin();  // the last entry kept so far
        for (auto it = std::next(kept); it != entries_.end(); ++it) {
            if (it->first == kept->first) {
                kept->second.insert(kept->second.end(), std::make_move_iterator(it->second.begin()),
                                    std::make_move_iterator(it->second.end()));
            } else if (++kept != it) {
                *kept = std::move(*it);
            }
        }
        entries_.erase(std::next(kept), entries_.end());
        return true;
    }

    void erase(const Key& key) {
        const auto it = lower_bound(key);
        if (it != entries_.end() && it->first == key) entries_.erase(it);
    }

    bool operator==(const SortedAreaMap&) const = default;

private:
    const_iterator lower_bound(const Key& key) const {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const value_type& entry, const Key& value) { return entry.first < value; });
    }
    iterator lower_bound(const Key& key) {
        return entries_.begin() + (std::as_const(*this).lower_bound(key) - entries_.cbegin());
    }

    std::vector<value_type> entries_;
};
