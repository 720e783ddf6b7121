/*
 * Works out where the keyboard focus goes, using a snapshot of the last paint. focus_layout builds
 * that snapshot from the hit map and the task store; the movement, Tab and drop functions only
 * read it and return a new focus or target. A focus names its area, task or button by value and
 * not by index, so it can be kept across paints but must be looked up again in each new layout,
 * and may no longer be found. The area lookups return pointers into the layout, which must stay
 * alive and unchanged while they are used.
 */
#include "panel/key_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Sorts a few areas or buttons, keeping those that compare equal in their
// order: an insertion sort, far smaller in the program than the library's
// stable sort with its buffers, and as quick for a panel's handful.
template <typename T, typename Before>
void keep_order_sort(std::vector<T>& items, Before before) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        // An item moves forward only while it is strictly before its neighbour. The comparison
        // must therefore return false for equal items, or their order would be reversed.
        for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

// Rectangles of one calendar row share their top; a half DIP absorbs rounding.
constexpr float same_row = 0.5f;

bool is_day(const FocusArea& area) { return !area.area.is_undated(); }

float centre_x(RectF r) { return (r.left + r.right) / 2; }

// The undated area is the list. Null means that the list is not shown.
const FocusArea* list_area(const FocusLayout& layout) {
    for (const FocusArea& area : layout.areas) {
        if (area.area.is_undated()) return &area;
    }
    return nullptr;
}

const FocusArea* first_day(const FocusLayout& layout) {
    for (const FocusArea& area : layout.areas) {
        if (is_day(area)) return &area;
    }
    return nullptr;
}

// The row of a task within its area, or nothing when it is not there.
std::optional<std::size_t> row_of(const FocusArea& area, std::int32_t task_id) {
    const auto it = std::find(area.tasks.begin(), area.tasks.end(), task_id);
    if (it == area.tasks.end()) return std::nullopt;
    return static_cast<std::size_t>(it - area.tasks.begin());
}

// The position of a focus within its area. The list walks its rows and then
// its "+ add" row; a day walks its cell and then its rows.
// Positions: 0 ... count, where the area itself is count in the list and 0 in a day.
std::size_t position_of(const FocusArea& area, const PanelFocus& focus) {
    const std::size_t count = area.tasks.size();
    if (!focus.task_id) return is_day(area) ? 0 : count;
    // In a day with three tasks the cell is 0 and the tasks are 1 to 3; in a list with three tasks
    // they are 0 to 2 and the add row is 3. A task that is no longer there gives one past its last
    // possible row, so in moved_focus Up lands on the area's last task and Down leaves the area.
    const auto it = std::find(area.tasks.begin(), area.tasks.end(), *focus.task_id);
    const auto index = static_cast<std::size_t>(it - area.tasks.begin());
    return is_day(area) ? index + 1 : index;
}

// The inverse of position_of. For a day the position must not exceed the number of tasks, since it
// is used as an index without a check; the list takes anything beyond its rows as the add row.
PanelFocus at_position(const FocusArea& area, std::size_t position) {
    const std::size_t count = area.tasks.size();
    if (is_day(area)) {
        if (position == 0) return {area.area, std::nullopt};
        return {area.area, area.tasks[position - 1]};
    }
    if (position >= count) return {area.area, std::nullopt};
    return {area.area, area.tasks[position]};
}

PanelFocus first_of(const FocusArea& area) { return at_position(area, 0); }
// For the list this is the add row, for a day its last task, or the cell when the day has no
// tasks.
PanelFocus last_of(const FocusArea& area) { return at_position(area, area.tasks.size()); }

// Where the list is entered from the side: its first shown row, or its "+ add" row.
PanelFocus list_entry(const FocusArea& list) {
    // The shown range comes from the paint and the tasks from the store, so the first shown row
    // may lie past the end of the tasks. An empty range also leads to the add row.
    if (list.first_shown < list.tasks.size() && list.first_shown < list.shown_end) {
        return {list.area, list.tasks[list.first_shown]};
    }
    return {list.area, std::nullopt};
}

// The nearest day in the same calendar row on one side.
const FocusArea* day_beside(const FocusLayout& layout, const FocusArea& from, bool right) {
    const FocusArea* best = nullptr;
    for (const FocusArea& area : layout.areas) {
        if (!is_day(area) || &area == &from || std::fabs(area.rect.top - from.rect.top) > same_row) continue;
        const float x = centre_x(area.rect);
        // With centres at 50, 150 and 250, going right from 50 drops 50 itself, and 150 then beats
        // 250 as the nearer one. Past the last day of the row the result is null; nothing wraps to
        // the next row.
        if (right ? x <= centre_x(from.rect) : x >= centre_x(from.rect)) continue;
        if (best == nullptr || (right ? x < centre_x(best->rect) : x > centre_x(best->rect))) best = &area;
    }
    return best;
}

// The day in the nearest calendar row above or below whose centre is
// nearest horizontally.
const FocusArea* day_across(const FocusLayout& layout, const FocusArea& from, bool down) {
    // Two passes: the first finds the top of the nearest calendar row in the wanted direction, the
    // second picks a day within that row. A single search by distance could prefer a farther row
    // that happens to line up better.
    std::optional<float> row_top;
    for (const FocusArea& area : layout.areas) {
        if (!is_day(area)) continue;
        const float top = area.rect.top;
        // The tolerance keeps a cell of the starting row from passing as another row when rounding
        // has shifted its top slightly.
        if (down ? top <= from.rect.top + same_row : top >= from.rect.top - same_row) continue;
        if (!row_top || (down ? top < *row_top : top > *row_top)) row_top = top;
    }
    if (!row_top) return nullptr;
    const FocusArea* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (const FocusArea& area : layout.areas) {
        if (!is_day(area) || std::fabs(area.rect.top - *row_top) > same_row) continue;
        const float distance = std::fabs(centre_x(area.rect) - centre_x(from.rect));
        // On a tie the earlier area in the layout wins, because only a smaller distance replaces
        // the best.
        if (distance < best_distance) {
            best_distance = distance;
            best = &area;
        }
    }
    return best;
}

std::optional<std::size_t> button_index(const FocusLayout& layout, const FocusButton& button) {
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        if (layout.buttons[i].button == button) return i;
    }
    return std::nullopt;
}

// The undated key is only a filler here. Code that reads a focus has to look at its button before
// its area, or a focused button would be taken for the list.
PanelFocus button_focus(const HeaderButton& header) { return {AreaKey::undated(), std::nullopt, header.button}; }

// The list lies above the calendar (stacked) rather than beside it.
bool list_above(const FocusArea& list, const FocusArea& day) { return list.rect.bottom <= day.rect.top; }

// The neighbouring area an arrow leads to, or nothing at an edge.
const FocusArea* area_towards(const FocusLayout& layout, const FocusArea& from, NavKey key) {
    const FocusArea* list = list_area(layout);
    const FocusArea* day = first_day(layout);
    // Right leads from the list to the first day in either arrangement, Down only when the list
    // lies above. Left and Up lead nowhere.
    if (!is_day(from)) {
        if (day == nullptr) return nullptr;
        if (key == NavKey::Right || (key == NavKey::Down && list_above(from, *day))) return day;
        return nullptr;
    }
    switch (key) {
        case NavKey::Left:
            // The first day of any calendar row leads left to the list, even when the list is
            // stacked above. If the list is hidden this returns null and the focus stays.
            if (const FocusArea* left = day_beside(layout, from, false)) return left;
            return list;
        case NavKey::Right:
            return day_beside(layout, from, true);
        case NavKey::Up:
            if (const FocusArea* above = day_across(layout, from, false)) return above;
            return list != nullptr && list_above(*list, from) ? list : nullptr;
        case NavKey::Down:
            return day_across(layout, from, true);
    }
    return nullptr;
}

}  // namespace

FocusLayout focus_layout(const PanelHitMap& map, const TaskStore& store) {
    FocusLayout layout;
    for (const HitRegion& region : map.regions()) {
        if (region.kind != HitKind::TaskArea) continue;
        FocusArea area;
        area.area = area_from_payload(region.a, region.b);
        area.rect = region.rect;
        // Rows scrolled out of view are included, so the arrows can reach them; first_row_showing
        // then tells how far to scroll.
        for (const Task& task : store.tasks_of_area(area.area)) area.tasks.push_back(task.id);
        bool any = false;
        for (const RowSlot& slot : map.row_slots()) {
            if (slot.area != area.area) continue;
            // Slots for rows 4, 5 and 6 give first_shown 4 and shown_end 7, whatever order the
            // slots come in.
            if (!any || slot.row < area.first_shown) area.first_shown = slot.row;
            area.shown_end = std::max(area.shown_end, slot.row + 1);
            any = true;
        }
        if (!any) {
            const AreaScroll* scroll = map.find_area_scroll(area.area);
            // With no row shown the range is empty but keeps the scroll position.
            // first_row_showing recognises this by shown_end not being above first_shown.
            area.first_shown = area.shown_end = scroll != nullptr ? scroll->first_row : 0;
        }
        layout.areas.push_back(std::move(area));
    }
    // The list's region comes first in a paint already; keep that order explicit.
    keep_order_sort(layout.areas,
                    [](const FocusArea& a, const FocusArea& b) { return a.area.is_undated() && !b.area.is_undated(); });
    layout.buttons = header_buttons(map);
    // moved_focus and tabbed_focus step through the buttons by index, so the order has to be the
    // one seen on screen.
    keep_order_sort(layout.buttons, [](const HeaderButton& a, const HeaderButton& b) {
        return a.region.rect.left < b.region.rect.left;
    });
    return layout;
}

const FocusArea* find_focus_area(const FocusLayout& layout, AreaKey key) {
    for (const FocusArea& area : layout.areas) {
        if (area.area == key) return &area;
    }
    return nullptr;
}

bool focus_is_valid(const FocusLayout& layout, const PanelFocus& focus) {
    // A button focus is settled here; its area is a filler that may not be shown.
    if (focus.button) return button_index(layout, *focus.button).has_value();
    const FocusArea* area = find_focus_area(layout, focus.area);
    if (area == nullptr) return false;
    return !focus.task_id || row_of(*area, *focus.task_id).has_value();
}

std::optional<PanelFocus> initial_focus(const FocusLayout& layout, DayNumber today) {
    if (const FocusArea* list = list_area(layout)) return list_entry(*list);
    if (const FocusArea* area = find_focus_area(layout, AreaKey::of_day(today))) return first_of(*area);
    if (const FocusArea* day = first_day(layout)) return first_of(*day);
    return std::nullopt;
}

PanelFocus moved_focus(const FocusLayout& layout, const PanelFocus& focus, NavKey key) {
    if (focus.button) {
        const std::optional<std::size_t> index = button_index(layout, *focus.button);
        // A button that has gone from the header leaves the focus unchanged.
        if (!index) return focus;
        if (key == NavKey::Left && *index > 0) return button_focus(layout.buttons[*index - 1]);
        if (key == NavKey::Right && *index + 1 < layout.buttons.size()) return button_focus(layout.buttons[*index + 1]);
        return focus;
    }
    const FocusArea* area = find_focus_area(layout, focus.area);
    if (area == nullptr) return focus;
    // Up and Down use up the positions within the area first and fall through to the neighbouring
    // area only at its end. In a list of two tasks, Down goes from the second task to the add row,
    // and only the next Down looks for a day.
    if (key == NavKey::Up || key == NavKey::Down) {
        const std::size_t position = position_of(*area, focus);
        if (key == NavKey::Up && position > 0) return at_position(*area, position - 1);
        if (key == NavKey::Down && position < area->tasks.size()) return at_position(*area, position + 1);
    }
    const FocusArea* next = area_towards(layout, *area, key);
    if (next == nullptr) return focus;
    // Entering the list from the side picks a row already in view, so the list need not scroll.
    if (!is_day(*next) && (key == NavKey::Left || key == NavKey::Right)) return list_entry(*next);
    // Coming from below, the focus enters at the bottom of the area above, so that repeated Up
    // passes through all its rows.
    if (key == NavKey::Up) return last_of(*next);
    return first_of(*next);
}

PanelFocus tabbed_focus(const FocusLayout& layout, const PanelFocus& focus, bool backwards, DayNumber today) {
    std::vector<PanelFocus> stops;
    for (const HeaderButton& button : layout.buttons) stops.push_back(button_focus(button));
    // The buttons fill the first stops in layout order, so an index from button_index is also an
    // index into stops. The next two values record where the list and the calendar land.
    const std::size_t list_stop = stops.size();
    if (const FocusArea* list = list_area(layout)) stops.push_back(list_entry(*list));
    const std::size_t calendar_stop = stops.size();
    if (const FocusArea* area = find_focus_area(layout, AreaKey::of_day(today)); area != nullptr && is_day(*area)) {
        stops.push_back(first_of(*area));
    } else if (const FocusArea* day = first_day(layout)) {
        stops.push_back(first_of(*day));
    }
    if (stops.empty()) return focus;
    std::optional<std::size_t> at;
    if (focus.button) {
        at = button_index(layout, *focus.button);
    } else if (find_focus_area(layout, focus.area) != nullptr) {
        // Any row of the list counts as the list's stop and any day as the calendar's, so Tab
        // leaves the whole area at once. The area was found in the layout, so its stop was added
        // above.
        at = focus.area.is_undated() ? list_stop : calendar_stop;
    }
    const std::size_t count = stops.size();
    // A focus that the layout no longer holds starts the round at its first stop, or at its last
    // when going backwards.
    if (!at) return backwards ? stops.back() : stops.front();
    // Adding count before subtracting keeps the unsigned value from wrapping: backwards from stop
    // 0 of 5 gives (0 + 5 - 1) % 5 = 4.
    return stops[backwards ? (*at + count - 1) % count : (*at + 1) % count];
}

std::optional<DropTarget> key_drop_target(const FocusLayout& layout, const PanelFocus& focus, NavKey key) {
    if (!focus.task_id) return std::nullopt;
    const FocusArea* area = find_focus_area(layout, focus.area);
    if (area == nullptr) return std::nullopt;
    const std::optional<std::size_t> row = row_of(*area, *focus.task_id);
    if (!row) return std::nullopt;
    const std::size_t index = *row;
    switch (key) {
        case NavKey::Up:
            if (index == 0) return std::nullopt;
            return DropTarget{area->area, index - 1, 0};
        case NavKey::Down:
            // A drop index counts the task itself: two further is one row down.
            if (index + 1 >= area->tasks.size()) return std::nullopt;
            // In an area of four tasks, row 1 gets drop index 3: before the task now in row 3, and
            // so into row 2 once the task has left its old place.
            return DropTarget{area->area, index + 2, 0};
        case NavKey::Left:
        case NavKey::Right: {
            if (!is_day(*area) && key == NavKey::Left) return std::nullopt;
            const FocusArea* next = area_towards(layout, *area, key);
            if (next == nullptr) return std::nullopt;
            // The index one past the last task appends to the neighbouring area.
            return DropTarget{next->area, next->tasks.size(), 0};
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> first_row_showing(const FocusLayout& layout, const PanelFocus& focus) {
    if (!focus.task_id) return std::nullopt;
    const FocusArea* area = find_focus_area(layout, focus.area);
    if (area == nullptr) return std::nullopt;
    const std::optional<std::size_t> found = row_of(*area, *focus.task_id);
    if (!found) return std::nullopt;
    const auto row = static_cast<std::uint64_t>(*found);
    // A row above the range becomes the first row shown, and so does any row when the range is
    // empty.
    if (row < area->first_shown || area->shown_end <= area->first_shown) return row;
    // Scrolls just far enough to make the row the last one shown, assuming as many rows fit as
    // before. With rows 2 to 4 shown (shown_end 5), row 6 gives 2 + (6 - 5 + 1) = 4, which shows
    // rows 4 to 6.
    if (row >= area->shown_end) return std::min(row, area->first_shown + (row - area->shown_end + 1));
    return std::nullopt;
}

PanelFocus paged_focus(const PanelFocus& focus, std::int32_t weeks) {
    if (focus.button || focus.area.is_undated()) return focus;
    // Two weeks back from day 100 gives day 86. The 64-bit sum cannot overflow, and the clamp
    // brings it back into the range of DayNumber.
    const std::int64_t day = std::int64_t{focus.area.day()} + std::int64_t{weeks} * 7;
    const auto clamped = static_cast<DayNumber>(
        std::clamp<std::int64_t>(day, std::numeric_limits<DayNumber>::min(), std::numeric_limits<DayNumber>::max()));
    // The focus lands on the day's cell; a focused task is dropped, since it belongs to the day
    // left behind.
    return {AreaKey::of_day(clamped), std::nullopt};
}

PanelFocus focus_after_removal(const TaskStore& store, AreaKey area, std::size_t index) {
    const TaskList& tasks = store.tasks_of_area(area);
    // The store must already be without the task. After removing index 1 of three tasks, the
    // former third one now has index 1 and gets the focus; after removing index 2, the index is
    // past the end and the new last task gets it.
    if (index < tasks.size()) return {area, tasks[index].id};
    if (!tasks.empty()) return {area, tasks.back().id};
    return {area, std::nullopt};
}
