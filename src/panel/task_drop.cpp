#include "panel/task_drop.h"

#include <algorithm>
#include <string>
#include <variant>

#include "panel/hit_test.h"

std::optional<DropTarget> drop_target(const PanelHitMap& map, PointF q) {
    const std::optional<AreaKey> area = area_hit(map, q);
    if (!area) return std::nullopt;
    const RowSlot* last = nullptr;
    for (const RowSlot& slot : map.row_slots()) {
        if (slot.area != *area) continue;
        if (q.y < (slot.rect.top + slot.rect.bottom) / 2) {
            return DropTarget{*area, static_cast<std::size_t>(slot.row), slot.rect.top};
        }
        last = &slot;
    }
    if (last != nullptr) return DropTarget{*area, static_cast<std::size_t>(last->row) + 1, last->rect.bottom};
    const std::optional<RectF> add_row = map.add_row_rect(*area);
    if (!add_row) return std::nullopt;
    return DropTarget{*area, 0, add_row->top};
}

namespace {

// Inserts a copy of the task's record at index of area; the copy carries the
// task's group, so the prompt and colour set on it are the group's anyway.
std::optional<std::int32_t> insert_copy(TaskStore& store, AreaKey area, std::size_t index, const Task& task,
                                        std::int32_t group) {
    const std::optional<std::int32_t> id = store.add_task(area, index, task.text, task.done, group);
    if (!id) return std::nullopt;
    store.set_task_prompt(*id, task.prompt);
    store.set_task_colour(*id, task.colour);
    return id;
}

bool move_task(TaskStore& store, const Task& task, AreaKey source, const DropTarget& target) {
    const TaskList& there = store.tasks_of_area(target.area);
    // The position once the task has left its place.
    std::size_t index = target.index;
    std::size_t own_index = 0;
    if (target.area == source) {
        own_index = store.index_of_task(task.id).value_or(0);
        if (own_index < index) --index;
        if (std::min(index, there.size() - 1) == own_index) return false;
    }
    if (store.area_has_group_member(target.area, task.id, task.group)) {
        // Another copy of the task is there already: the dragged one merges into it.
        store.remove_task(task.id);
        return true;
    }
    // The copy goes in before the task leaves, so that a refused insertion
    // loses nothing; within one area the index then counts the task itself.
    const std::size_t remaining = there.size() - (target.area == source ? 1 : 0);
    std::size_t at = std::min(index, remaining);
    if (target.area == source && at > own_index) ++at;
    const Task record = task;  // the insertion may move the task's list
    if (!insert_copy(store, target.area, at, record, record.group)) return false;
    store.remove_task(record.id);
    return true;
}

bool copy_task(TaskStore& store, const Task& task, const DropTarget& target) {
    if (store.area_has_group_member(target.area, task.id, task.group)) return false;
    std::int32_t group = task.group;
    if (group == 0) {
        const std::optional<std::int32_t> next = store.next_group();
        if (!next) return false;
        group = *next;
    }
    const Task record = task;  // the insertion may move the task's list
    if (!insert_copy(store, target.area, target.index, record, group)) return false;
    // The task joins the new group only once its copy exists.
    if (record.group == 0) store.assign_group(record.id, group);
    return true;
}

}  // namespace

bool drop_task(TaskStore& store, std::int32_t task_id, const DropTarget& target) {
    const Task* task = store.find_task(task_id);
    const std::optional<AreaKey> source = store.area_of_task(task_id);
    if (task == nullptr || !source) return false;
    // From the list onto a day the task stays and the day gets a linked copy;
    // every other drop moves it.
    if (target.area.is_undated() || !source->is_undated()) return move_task(store, *task, *source, target);
    return copy_task(store, *task, target);
}

std::optional<PanelDrag> drag_view(const PanelState& panel, const TaskStore& store) {
    const auto* drag = std::get_if<TaskDragGesture>(&panel.gesture);
    if (drag == nullptr || !drag->moved) return std::nullopt;
    PanelDrag view;
    view.task_id = drag->task_id;
    view.pointer = drag->current;
    if (const std::optional<DropTarget> target = drop_target(panel.hit_map, drag->current)) {
        view.drop_area = target->area;
        view.insertion_y = target->marker_y;
    }
    const std::optional<AreaKey> source = store.area_of_task(drag->task_id);
    view.faded = drag_row_faded(source && source->is_undated(), view.drop_area);
    return view;
}
