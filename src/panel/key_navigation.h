#pragma once
// Where the keyboard's focus goes: the arrows walk the list's rows and the
// calendar's days as the last paint laid them out, and Ctrl with an arrow
// says where the focused task would be dropped. Pure: the facts come from
// the hit map and the tasks, the answer is a new focus or a drop target.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/geometry.h"
#include "model/task_store.h"
#include "panel/task_drop.h"
#include "render/hit_map.h"
#include "render/panel_focus.h"

enum class NavKey { Up, Down, Left, Right };

// One shown task area as the paint left it.
struct FocusArea {
    AreaKey area;
    RectF rect;                       // its TaskArea region, DIP
    std::vector<std::int32_t> tasks;  // ids of all its tasks, in order
    std::uint64_t first_shown = 0;    // the first row shown
    std::uint64_t shown_end = 0;      // one past the last row shown
    bool operator==(const FocusArea&) const = default;
};

// The shown areas: the list first when it is shown, then the days in order;
// and the header's buttons from left to right.
struct FocusLayout {
    std::vector<FocusArea> areas;
    std::vector<HeaderButton> buttons{};
    bool operator==(const FocusLayout&) const = default;
};

FocusLayout focus_layout(const PanelHitMap& map, const TaskStore& store);

const FocusArea* find_focus_area(const FocusLayout& layout, AreaKey area);

// Whether the focus still names a shown area and, for a task, a task of it.
bool focus_is_valid(const FocusLayout& layout, const PanelFocus& focus);

// Where the ring first shows: the list's first shown row (its "+ add" row
// when empty), else today's cell when shown, else the first day. Nothing
// when no area is shown.
std::optional<PanelFocus> initial_focus(const FocusLayout& layout, DayNumber today);

// The focus after an arrow; the same focus at an edge. On the header's
// buttons, Left and Right go to the button beside.
PanelFocus moved_focus(const FocusLayout& layout, const PanelFocus& focus, NavKey key);

// The focus after Tab (Shift + Tab: backwards): each header button from left
// to right, then the list, then the calendar, and round again. The list is
// entered at its first shown row (or "+ add"), the calendar at today's cell
// when shown, else at its first day. The same focus when there is nowhere else.
PanelFocus tabbed_focus(const FocusLayout& layout, const PanelFocus& focus, bool backwards, DayNumber today);

// Where Ctrl with an arrow drops the focused task: up and down within its
// area, left and right to the neighbouring day or between the list and the
// calendar (at the end of that area's tasks). Nothing when the focus is not
// on a task or there is nowhere to go.
std::optional<DropTarget> key_drop_target(const FocusLayout& layout, const PanelFocus& focus, NavKey key);

// The first shown row that brings the focused task into view; nothing when
// it is in view already (or the focus is not on a task).
std::optional<std::uint64_t> first_row_showing(const FocusLayout& layout, const PanelFocus& focus);

// After paging the calendar by weeks: a focus on a day moves by as many days,
// so that it keeps its place in the period; a focus on the list or a button stays.
PanelFocus paged_focus(const PanelFocus& focus, std::int32_t weeks);

// Where the focus goes once its task has gone (deleted, or moved by a key):
// the task that took its place in the area, else the one before, else the
// area itself. index: where the task was.
PanelFocus focus_after_removal(const TaskStore& store, AreaKey area, std::size_t index);
