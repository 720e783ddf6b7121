#pragma once
// Where a dragged task would land and what landing there does: reordering
// within an area, moving between areas, merging a copy into an area that
// already holds its group, or a linked copy from the list onto a day.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/geometry.h"
#include "model/task_store.h"
#include "render/hit_map.h"
#include "render/panel_view.h"
#include "state/panel_state.h"

struct DropTarget {
    AreaKey area;
    std::size_t index = 0;  // the position in the area's task order
    float marker_y = 0;     // DIP, where the drop line is drawn
    bool operator==(const DropTarget&) const = default;
};

// The drop target under q (DIP): the first task area there, and the row
// whose upper half q is in (or after the last shown row). An area without
// rows takes the drop at its top, marked at its "+ add" row.
std::optional<DropTarget> drop_target(const PanelHitMap& map, PointF q);

// Drops the task on the target; true when the store changed and must be
// saved. A drop that would leave everything in place changes nothing, and
// nothing is lost when the store refuses an insertion.
bool drop_task(TaskStore& store, std::int32_t task_id, const DropTarget& target);

// What the paint shows of a running task drag: nothing until it has moved.
std::optional<PanelDrag> drag_view(const PanelState& panel, const TaskStore& store);
