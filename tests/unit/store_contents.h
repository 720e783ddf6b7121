/*
 * contents_of copies a store into plain values, so that a test can compare two stores with == and
 * have them printed when they differ. The order of tasks within an area counts, and so do the
 * group numbers.
 */
#pragma once
// A store's contents without the ids, which are given again on every load.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/task_store.h"

struct TaskContents {
    std::string text;
    std::string prompt;
    std::int32_t group = 0;
    bool done = false;
    TaskColour colour = TaskColour::None;
    bool operator==(const TaskContents&) const = default;
};

struct StoreContents {
    std::map<AreaKey, std::vector<TaskContents>> areas;
    std::map<DayNumber, TaskColour> day_colours;
    bool operator==(const StoreContents&) const = default;
};

inline StoreContents contents_of(const TaskStore& store) {
    StoreContents contents;
    for (const auto& [area, list] : store.areas()) {
        // Makes the entry before any task is copied, so an area the store lists with no tasks
        // still differs from an area it does not list.
        auto& tasks = contents.areas[area];
        for (const Task& task : list) tasks.push_back({task.text, task.prompt, task.group, task.done, task.colour});
    }
    contents.day_colours = store.day_colours();
    return contents;
}

// Prompts are printed as their length in bytes and day colours as a count, so two contents can
// print alike and still be unequal.
inline std::ostream& operator<<(std::ostream& out, const StoreContents& contents) {
    for (const auto& [area, tasks] : contents.areas) {
        out << (area.is_undated() ? std::string("-") : std::to_string(area.day())) << ":";
        for (const auto& task : tasks) {
            out << " [" << task.text << "|" << task.prompt.size() << "b|g" << task.group << "|d" << int{task.done}
                << "|c" << static_cast<int>(task.colour) << "]";
        }
        out << "\n";
    }
    out << "day colours: " << contents.day_colours.size() << "\n";
    return out;
}
