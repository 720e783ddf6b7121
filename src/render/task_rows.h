#pragma once
// The rows of one task area (the list's card or a day cell): text fitting,
// which rows fit from the area's scroll position, the footer and "+ add",
// drawn and recorded into the paint's hit map.
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/task_store.h"
#include "render/canvas.h"
#include "render/draw_failure.h"
#include "render/hit_map.h"
#include "render/palettes.h"
#include "render/panel_view.h"

struct RowTexts {
    std::string_view add;     // "+ add"
    std::string_view more;    // "{n} more ↓"
    std::string_view to_top;  // "↑ to top"
    // One line under the empty list's "+ add": how to add a task.
    std::string_view empty_list_hint;
};

// What every area of one paint shares.
struct RowPaint {
    const Palette* palette = nullptr;
    RowTexts texts;
    std::optional<std::int32_t> hovered_task;
    std::optional<AreaKey> hovered_area;
    std::optional<std::int32_t> copied_task;
    const PanelDrag* drag = nullptr;  // null while no task is dragged
    // Where a task's linked copies stand; null: no row shows a link mark.
    const TaskStore* store = nullptr;
};

// A day cell's label row: the box from where its label (or today's chip)
// begins to the cell's right end, and the label text drawn from the box's left
// in the semibold format (empty when the box begins after today's chip).
struct DayLabelRow {
    RectF box;
    std::string_view label;
};

struct TaskAreaInput {
    AreaKey area;
    RectF rect;               // the rows' rectangle inside the card or cell
    std::uint32_t max_lines;  // lines per task: 3 in the list, 1-4 in a day
    const TaskList* tasks = nullptr;
    std::uint64_t first_row = 0;  // the stored scroll position
    // A day's label row: when the footer would leave no room for the one row
    // that fits, the row is shown and the footer's text goes there instead.
    std::optional<DayLabelRow> label_row{};
};

// Every: measure every task of the area, as a reference. AsNeeded: stop once
// the footer's need and the shown rows are known; draws and records the same.
enum class RowMeasuring { AsNeeded, Every };

// A task whose text cannot be laid out is left out; a failing drawing call
// ends the area with its error.
DrawStatus lay_out_task_area(Canvas& canvas, const RowPaint& paint, const TaskAreaInput& input, PanelHitMap& map,
                             RowMeasuring measuring = RowMeasuring::AsNeeded);

// "{n} more ↓" with the count filled in.
std::string footer_more_text(std::string_view pattern, std::uint64_t hidden);
