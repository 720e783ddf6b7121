/*
 * Works out which row an area shows first, from wheel messages and from drags of the scroll thumb.
 * For the wheel, wheel_turn only computes a result from the hit map and the previous carry, and
 * apply_wheel_turn stores it. For the thumb, start_thumb_drag saves a gesture that move_thumb_drag
 * reads on each move. Both ways write panel.first_rows and clear the hovered row.
 */
#include "panel/area_scroll.h"

#include <algorithm>

#include "panel/hit_test.h"
#include "render/scroll_indicator.h"

namespace {

// Sets an area's first row; true when it changed.
bool set_first_row(PanelState& panel, AreaKey area, std::uint64_t first) {
    const auto it = panel.first_rows.find(area);
    // An area without an entry stands at row 0, so setting it to 0 changes nothing and causes no
    // repaint.
    const std::uint64_t current = it == panel.first_rows.end() ? 0 : it->second;
    if (current == first) return false;
    panel.first_rows[area] = first;
    panel.hover.row.reset();
    return true;
}

}  // namespace

WheelLines wheel_lines_of(std::uint32_t system_value) {
    if (system_value >= 0x7FFFFFFFu) return {true, 0};
    return {false, system_value};
}

WheelTurn wheel_turn(const PanelHitMap& map, const Settings& settings, const std::optional<WheelCarry>& carry, PointF p,
                     int delta, WheelLines lines) {
    WheelTurn turn;
    if (settings.locked) return turn;
    const std::optional<AreaKey> area = area_hit(map, p);
    if (!area) return turn;
    const std::optional<ShownRows> rows = shown_rows(map, *area);
    if (!rows) return turn;
    // A page counts as at least one row, so a notch still moves an area that shows none in full.
    const std::int64_t per_notch = lines.page ? std::max<std::int64_t>(static_cast<std::int64_t>(rows->shown), 1)
                                              : static_cast<std::int64_t>(lines.lines);
    if (per_notch == 0 || delta == 0) return turn;

    std::int64_t units = 0;
    // The carry counts only if the area, its first row, the wheel setting and the direction are
    // all unchanged; otherwise counting restarts at 0.
    if (carry && carry->area == *area && carry->first_row == rows->first && carry->lines == lines &&
        (carry->units > 0) == (delta > 0)) {
        units = carry->units;
    }
    units += std::int64_t{delta} * per_notch;
    // Division truncates towards zero, so the rest keeps its sign. At 3 lines a delta of -50 makes
    // -150 units: one row down and -30 carried.
    const std::int64_t whole = units / wheel_notch;  // rows, positive upwards
    const std::int64_t rest = units - whole * wheel_notch;

    const bool up = delta > 0;
    // At an end nothing builds up for later.
    if (up ? rows->first == 0 : rows->end >= rows->count) return turn;
    if (whole == 0) {
        turn.carry = WheelCarry{*area, rows->first, lines, rest};
        return turn;
    }
    std::uint64_t next = rows->first;
    if (up) {
        // Limited to the rows above, as the unsigned row number would wrap below 0.
        next -= std::min(static_cast<std::uint64_t>(whole), rows->first);
    } else {
        const std::uint64_t last = rows->count > 0 ? rows->count - 1 : 0;
        next = std::min(rows->first + static_cast<std::uint64_t>(-whole), last);
    }
    turn.scroll = WheelScroll{*area, next};
    // Holds the new first row, so that the next message matches once the scroll is applied and
    // painted.
    turn.carry = WheelCarry{*area, next, lines, rest};
    return turn;
}

PanelEffects apply_wheel_turn(PanelState& panel, const WheelTurn& turn) {
    // Stored even without a scroll: parts of a notch must survive, and an empty carry has to clear
    // the old one.
    panel.wheel_carry = turn.carry;
    if (!turn.scroll) return {};
    panel.first_rows[turn.scroll->area] = turn.scroll->first_row;
    panel.hover.row.reset();
    return repaint_only();
}

PanelEffects start_thumb_drag(PanelState& panel, AreaKey area, PointF p) {
    const std::optional<ScrollIndicator> indicator = scroll_indicator_of(panel.hit_map, area);
    const std::optional<ShownRows> rows = shown_rows(panel.hit_map, area);
    if (!indicator || !rows) return {};
    const float length = indicator->thumb_bottom - indicator->thumb_top;
    const bool on_thumb = p.y >= indicator->thumb_top && p.y < indicator->thumb_bottom;
    // The grab is the pointer's distance from the thumb's top. With a thumb from 20 to 60, a press
    // at 30 grabs at 10; one at 100 uses 20 and puts the top at 80.
    const ScrollThumbGesture gesture{area, on_thumb ? p.y - indicator->thumb_top : length / 2, *indicator, *rows};
    panel.gesture = gesture;
    PanelEffects effects;
    effects.capture = true;
    if (!on_thumb)
        effects.repaint = set_first_row(panel, area, first_row_at_thumb(*indicator, p.y - gesture.grab, *rows));
    return effects;
}

PanelEffects move_thumb_drag(PanelState& panel, const ScrollThumbGesture& gesture, PointF p) {
    // Uses the indicator and rows saved at the press, so repaints during the drag don't alter how
    // pointer positions map to rows.
    const std::uint64_t first = first_row_at_thumb(gesture.indicator, p.y - gesture.grab, gesture.rows);
    return set_first_row(panel, gesture.area, first) ? repaint_only() : PanelEffects{};
}
