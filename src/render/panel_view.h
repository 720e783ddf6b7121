#pragma once
// Everything one paint of the panel reads besides the settings and the tasks:
// the window's size and scale, the calendar position, hover, feedback and
// drag state. The panel window fills it from its state before each paint.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "dates/civil_date.h"
#include "model/geometry.h"
#include "model/task_store.h"
#include "render/hit_map.h"
#include "render/panel_focus.h"
#include "text/ui_text.h"

// A task being dragged (only once it has moved).
struct PanelDrag {
    std::int32_t task_id = 0;
    // The task's own row is drawn faded: everywhere except when the task lies
    // in the list and the drop target is a day (that drop copies it).
    bool faded = true;
    std::optional<AreaKey> drop_area;  // the area under the pointer, if a drop target
    float insertion_y = 0;             // DIP, the drop line in that area
    PointF pointer;                    // DIP, where the dragged card follows
};

struct PanelView {
    float width = 0;   // DIP: pixel size / scale
    float height = 0;  // DIP
    float scale = 1;
    DayNumber today = 0;
    std::int32_t week_offset = 0;
    // Per-area first shown row; an area without an entry starts at row 0.
    std::map<AreaKey, std::uint64_t> first_rows;

    std::optional<std::int32_t> hovered_task;  // task id of the row under the pointer
    std::optional<AreaKey> hovered_area;
    std::optional<HitRegion> hovered_button;  // the button whose tooltip shows
    // The task whose whole text shows in a tooltip: its row cuts it, and the
    // pointer rested on it for the system's hover time.
    std::optional<std::int32_t> text_tip;
    std::optional<std::int32_t> copied_task;  // the "Copied" feedback is on for this task

    std::optional<PanelDrag> drag;

    // Where the keyboard's focus ring is drawn; none while it is hidden.
    std::optional<PanelFocus> focus_ring;

    bool undo_chip = false;        // the header shows the "Undo" chip
    bool save_failed = false;      // shows "Could not save!" in the caption
    bool merged_notice = false;    // shows "Merged changes from another computer" there, after that
    bool fills_work_area = false;  // the maximize button shows the restore glyph

    // The language's texts and date rules; null means the current language.
    const UiText* texts = nullptr;

    // The keys of the quick-add hotkey in effect, for the empty list's hint;
    // empty while quick add has none.
    std::string quick_add_keys;
};

// Whether a dragged task's own row is faded (see PanelDrag::faded).
bool drag_row_faded(bool task_in_list, std::optional<AreaKey> drop_area);
