#pragma once
// The panel's share of AppState: the last paint's hit map, the hover, the
// gesture and the calendar's scroll state, all read by the next paint.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "model/geometry.h"
#include "model/task_store.h"
#include "render/hit_map.h"
#include "render/panel_focus.h"
#include "render/scroll_indicator.h"

// The hover state that painting reads.
struct PanelHover {
    std::optional<std::int32_t> row;  // task id of the hovered row
    std::optional<AreaKey> area;      // hovered task area
    std::optional<HitRegion> button;  // hovered button (also decides the tooltip)
    // The task whose row cuts its text and on which the pointer rested for
    // the system's hover time: its whole text shows in a tooltip.
    std::optional<std::int32_t> text_tip;
};

// The gestures that run from a press to its release, each with what it
// started from. Only one runs at a time; the pointer is captured meanwhile.
struct NoGesture {
    bool operator==(const NoGesture&) const = default;
};

// Dragging a window edge or corner.
struct ResizeGesture {
    PointI press;  // the pointer at the press, screen pixels
    RectI start;   // the panel rectangle at the press, screen pixels
    bool left = false, top = false, right = false, bottom = false;
    bool operator==(const ResizeGesture&) const = default;
};

// Dragging the border between the list and the calendar.
struct SplitterGesture {
    float start_coordinate = 0;   // DIP: the pointer's y when stacked, its x otherwise
    std::int32_t start_size = 0;  // the list height (stacked) or width at the press, whole DIP
    bool stacked = false;
    bool operator==(const SplitterGesture&) const = default;
};

// Dragging the border between two calendar columns.
struct ColumnsGesture {
    float start_x = 0;              // DIP
    std::array<float, 7> widths{};  // the columns as laid out at the press, DIP
    std::size_t index = 0;          // the column left of the divider, 0-5
    bool operator==(const ColumnsGesture&) const = default;
};

// Pressing a task's text: a click edits it, a drag moves or copies it.
struct TaskDragGesture {
    std::int32_t task_id = 0;
    PointF press;  // DIP
    bool moved = false;
    PointF current;  // DIP, where the pointer is once moved
    bool operator==(const TaskDragGesture&) const = default;
};

// Dragging the thumb of a long area's scroll indicator.
struct ScrollThumbGesture {
    AreaKey area;
    float grab = 0;             // DIP from the thumb's top to the pointer
    ScrollIndicator indicator;  // as drawn at the press
    ShownRows rows;             // what the area showed at the press
    bool operator==(const ScrollThumbGesture&) const = default;
};

using PanelGesture =
    std::variant<NoGesture, ResizeGesture, SplitterGesture, ColumnsGesture, TaskDragGesture, ScrollThumbGesture>;

// The system's wheel setting: rows a notch, or a page of the area's shown rows.
struct WheelLines {
    bool page = false;
    std::uint32_t lines = 3;
    bool operator==(const WheelLines&) const = default;
};

// What the wheel turned in an area without making a whole row yet (precision
// touchpads send small parts of a notch), in notch units times the rows a
// notch moves. It belongs to one area at one first row, one direction and
// one wheel setting; anything else starts from nothing.
struct WheelCarry {
    AreaKey area;
    std::uint64_t first_row = 0;
    WheelLines lines;
    std::int64_t units = 0;
    bool operator==(const WheelCarry&) const = default;
};

struct PanelState {
    PanelHitMap hit_map;  // of the last successful paint
    PanelHover hover;
    PanelGesture gesture;
    std::int32_t week_offset = 0;
    std::map<AreaKey, std::uint64_t> first_rows;  // per-area first shown row
    std::optional<std::int32_t> copied_task;      // the "Copied" feedback
    // The header's "Undo" chip, shown for a while after a delete or a drop.
    bool undo_chip = false;
    // When the settings menu opened from the header's button last closed
    // (milliseconds, wrapping), so that the click that closed it does not
    // open it again.
    std::optional<std::uint32_t> settings_menu_closed;
    // The keyboard's focus, kept while the pointer is used, and whether its
    // ring shows: a key shows it, the pointer hides it.
    std::optional<PanelFocus> focus;
    bool ring_shown = false;
    // Where the last pointer move was (client pixels), so that a move message
    // that did not move the pointer leaves the ring alone.
    std::optional<PointI> last_pointer;
    // Tooltips step aside (tooltip_rules.h): while a menu is open, and for
    // the button whose tooltip a menu, an editor or a gesture closed while
    // the pointer still rests on it.
    bool menu_open = false;
    std::optional<HitRegion> tooltip_closed;
    // What is left of a part notch of the wheel, for one area.
    std::optional<WheelCarry> wheel_carry;
};

inline bool gesture_running(const PanelState& panel) { return !std::holds_alternative<NoGesture>(panel.gesture); }
