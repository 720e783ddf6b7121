#pragma once
// What a paint of the panel drew where: the clickable regions, the task rows,
// the scroll state of the areas that show a footer, and the "+ add" rows.
// Hit testing, the gestures and the editor's placement read the map of the
// last successful paint; a paint builds a fresh one.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "model/geometry.h"
#include "model/task_store.h"

// What a region is; its payload a and b say which one.
enum class HitKind : std::uint8_t {
    ListFooter,  // a 0, b first row to show
    DayFooter,   // a day number, b first row to show
    PeriodChip,  // a period in days
    WeekBackChip,
    WeekForwardChip,
    TodayChip,
    RowDoneToggle,        // a task id
    RowText,              // a task id
    RowDeleteButton,      // a task id
    RowPromptButton,      // a task id
    RowCopyPromptButton,  // a task id
    AddRow,               // a 0 list / 1 day, b day number
    TaskArea,             // a 0 list / 1 day, b day number
    PinButton,
    LockButton,
    SettingsButton,
    MinimizeButton,
    MaximizeButton,
    ViewToggle,  // a: 0 calendar toggle, 1 list toggle (low byte)
    ListSplitter,
    ColumnSplitter,   // b index 0-5 of the column left of the divider
    UndoChip,         // the header's "Undo" chip after a delete or a drop
    ScrollIndicator,  // a 0 list / 1 day, b day number: the band of a long area's indicator
    RowLinkMark,      // a task id: the mark of a task with linked copies, before its text
};

struct HitRegion {
    RectF rect;  // DIP, client coordinates, half-open
    HitKind kind = HitKind::TaskArea;
    std::uint32_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const HitRegion&) const = default;
};

// An area in region payloads: a = 0 for the list; a = 1 and b = the day number
// (sign-extended) for a day.
std::uint32_t area_payload_a(AreaKey area);
std::uint64_t area_payload_b(AreaKey area);
AreaKey area_from_payload(std::uint32_t a, std::uint64_t b);
// The day number carried in a footer's or area's payload.
DayNumber day_from_payload_b(std::uint64_t b);

// One visible task row.
struct RowSlot {
    AreaKey area;
    std::uint64_t row = 0;  // index in the area's task order
    RectF rect;
    bool operator==(const RowSlot&) const = default;
};

// One task area that shows a footer.
struct AreaScroll {
    AreaKey area;
    std::uint64_t first_row = 0;
    std::uint64_t row_count = 0;
    bool operator==(const AreaScroll&) const = default;
};

class PanelHitMap {
public:
    void push_region(const HitRegion& region) { regions_.push_back(region); }
    void push_region(RectF rect, HitKind kind, std::uint32_t a = 0, std::uint64_t b = 0) {
        regions_.push_back(HitRegion{rect, kind, a, b});
    }
    void push_row_slot(const RowSlot& slot) { row_slots_.push_back(slot); }
    void push_area_scroll(const AreaScroll& scroll) { area_scrolls_.push_back(scroll); }
    void set_add_row_rect(AreaKey area, RectF rect) { add_row_rects_[area] = rect; }
    // The row of this task shows only part of its text.
    void mark_text_cut(std::uint32_t task_id) { cut_texts_.push_back(task_id); }
    bool text_cut(std::uint32_t task_id) const;

    const std::vector<HitRegion>& regions() const { return regions_; }
    const std::vector<RowSlot>& row_slots() const { return row_slots_; }
    const std::vector<AreaScroll>& area_scrolls() const { return area_scrolls_; }
    const std::map<AreaKey, RectF>& add_row_rects() const { return add_row_rects_; }

    // The topmost region under the point: later regions lie above earlier ones.
    const HitRegion* find_region(PointF point) const;
    const AreaScroll* find_area_scroll(AreaKey area) const;
    std::optional<RectF> add_row_rect(AreaKey area) const;

    bool operator==(const PanelHitMap&) const = default;

private:
    std::vector<HitRegion> regions_;
    std::vector<RowSlot> row_slots_;
    std::vector<AreaScroll> area_scrolls_;
    std::map<AreaKey, RectF> add_row_rects_;
    std::vector<std::uint32_t> cut_texts_;
};
