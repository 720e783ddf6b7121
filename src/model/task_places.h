#pragma once
// Where each task id lives: its area and its position in that area's list,
// so that a task is found without a scan of its list. The store hands out
// ids one above the last, so ids are dense: they index an array directly,
// and a change of a list renumbers only the tasks of that list that shifted.
// An id far past the array (the counters set near the largest value) is
// kept in a map instead, so no id costs memory beyond its own entry.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

template <typename Key>
class TaskPlaces {
public:
    struct Place {
        Key area;
        std::uint32_t position = absent;
        // Where the area's list stood among the areas when this was last
        // set: a hint, checked before use, as areas come and go.
        std::uint32_t area_index = 0;
    };

    // Nothing for an id that is not there.
    const Place* find(std::int32_t id) const {
        const Place* place = entry(id);
        return place != nullptr && place->position != absent ? place : nullptr;
    }
    Place* find(std::int32_t id) { return const_cast<Place*>(static_cast<const TaskPlaces&>(*this).find(id)); }

    // An id going in (new, or back from the history); false when it is
    // there already, and then nothing changes.
    bool claim(std::int32_t id, const Key& area, std::size_t area_index, std::size_t position) {
        Place& place = slot(id);
        if (place.position != absent) return false;
        place = Place{area, static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(area_index)};
        return true;
    }

    void drop(std::int32_t id) {
        if (Place* place = entry(id)) place->position = absent;
    }

    // The tasks of a list from position from on are where the list holds
    // them now, and the list stands at area_index among the areas; id_of
    // gives the id of a list's element.
    template <typename List, typename IdOf>
    void renumber(std::size_t area_index, const List& list, std::size_t from, IdOf id_of) {
        for (std::size_t i = from; i < list.size(); ++i) {
            if (Place* place = find(id_of(list[i]))) {
                place->position = static_cast<std::uint32_t>(i);
                place->area_index = static_cast<std::uint32_t>(area_index);
            }
        }
    }

    void clear() {
        dense_.clear();
        far_.clear();
    }

private:
    static constexpr std::uint32_t absent = std::numeric_limits<std::uint32_t>::max();
    // How far past the array an id may be for the array to grow to it: a
    // new id is the next one, an id from the history lies below the last.
    static constexpr std::size_t reach = 4096;

    const Place* entry(std::int32_t id) const {
        if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) return &dense_[static_cast<std::size_t>(id)];
        if (far_.empty()) return nullptr;
        const auto it = far_.find(id);
        return it == far_.end() ? nullptr : &it->second;
    }
    Place* entry(std::int32_t id) { return const_cast<Place*>(static_cast<const TaskPlaces&>(*this).entry(id)); }

    Place& slot(std::int32_t id) {
        if (Place* place = entry(id)) return *place;
        const auto index = static_cast<std::size_t>(id);
        if (id < 0 || index > dense_.size() * 2 + reach) return far_[id];
        dense_.resize(index + 1);
        // Ids the array has grown over leave the map for it.
        for (auto it = far_.begin(); it != far_.end();) {
            if (it->first >= 0 && static_cast<std::size_t>(it->first) < dense_.size()) {
                dense_[static_cast<std::size_t>(it->first)] = it->second;
                it = far_.erase(it);
            } else {
                ++it;
            }
        }
        return dense_[index];
    }

    std::vector<Place> dense_;
    std::unordered_map<std::int32_t, Place> far_;
};
