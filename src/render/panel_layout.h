#pragma once
// The panel's geometry for one paint: header controls, the list card, the
// calendar's weekday row and day cells, dividers and the splitter. Computed
// afresh from the size, the settings and the texts on every paint; the text
// widths it needs are measured on the paint's canvas.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/settings.h"
#include "render/canvas.h"
#include "render/hit_map.h"
#include "render/layout_rules.h"
#include "render/panel_view.h"
#include "text/ui_text.h"

// The narrowest calendar column while the calendar has room for seven of them.
inline constexpr float min_column_width = day_column_min_width;

// Minimize, maximize, lock, pin or settings, right to left.
struct HeaderButtonPlace {
    HitKind kind;
    RectF box;
    bool has_region;  // minimize and maximize have none while pinned or locked
};

// Navigation and period chips.
struct ChipPlace {
    HitKind kind;
    std::uint32_t a;
    RectF box;
    std::string label;
};

struct TodayBadgePlace {
    RectF chip;
    std::optional<RectF> weekday;  // left out when there is no room
    RectF region;
};

struct WeekdayPlace {
    DayNumber day;
    std::size_t index;  // column or cell index from the first shown day
    RectF box;
};

struct DayCellPlace {
    DayNumber day;
    std::size_t index;
    RectF cell;
    RectF rows;                       // the task area
    std::optional<RectF> weekday;     // inside the cell in the two-row week
    RectF label;                      // the day label's box
    std::optional<RectF> today_chip;  // on today
    std::string label_text;
};

struct PanelLayout {
    float width = 0, height = 0;
    bool list_shown = false, calendar_shown = false, stacked = false, portrait = false, two_row_week = false;
    // Beside the calendar: where the list ends (laid_list_width).
    float list_width = 0;

    RectF list_toggle{12, 11, 38, 37};
    RectF calendar_toggle{42, 11, 68, 37};
    std::optional<TodayBadgePlace> today_badge;
    std::optional<RectF> list_title;
    std::optional<RectF> list_card;
    RectF list_rows;

    std::vector<HeaderButtonPlace> header_buttons;
    std::vector<ChipPlace> nav_chips;     // "›", "Today", "‹"
    std::vector<ChipPlace> period_chips;  // "30", "21", "14", "7"
    std::optional<RectF> caption;

    float calendar_left = 0, calendar_top = 0;  // X0, T0
    DayNumber first_day = 0;
    std::uint32_t day_lines = 1;  // lines per task in a day cell
    std::vector<WeekdayPlace> weekday_row;
    std::vector<DayCellPlace> cells;
    std::vector<float> column_lefts;  // seven-column layout only
    std::optional<RectF> list_splitter;
};

// Fails only when measuring a text fails.
DrawStatus compute_panel_layout(Canvas& canvas, const Settings& settings, const PanelView& view, const UiText& texts,
                                PanelLayout& out);

// The short weekday name of a day.
std::string_view weekday_name(DayNumber day, const UiText& texts);

// The column regions of the calendar dividers, in order.
std::vector<HitRegion> column_splitter_regions(const PanelLayout& layout);
