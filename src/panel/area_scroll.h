#pragma once
// Scrolling a long list or day with the wheel and with its scroll
// indicator's thumb, decided and applied to the panel's state without any
// system call: the window side reads the wheel's message and the system's
// wheel setting.
#include <cstdint>
#include <optional>

#include "model/geometry.h"
#include "model/settings.h"
#include "render/hit_map.h"
#include "state/panel_effects.h"
#include "state/panel_state.h"

// One notch of the wheel in a message's delta.
inline constexpr int wheel_notch = 120;

// The system's wheel-scroll lines as the setting is read: the one-screen
// setting is the largest unsigned value, which some systems read back from
// the profile as the largest signed one; 0 scrolls nothing.
WheelLines wheel_lines_of(std::uint32_t system_value);

struct WheelScroll {
    AreaKey area;
    std::uint64_t first_row = 0;
    bool operator==(const WheelScroll&) const = default;
};

struct WheelTurn {
    std::optional<WheelScroll> scroll;  // nothing: the rows stay
    std::optional<WheelCarry> carry;    // kept for the next message
    bool operator==(const WheelTurn&) const = default;
};

// One wheel message over p (DIP): a notch moves the system's wheel-scroll
// lines (a page: the rows the area shows), parts of a notch add up in the
// carry until they make a row. A negative delta (towards the user) scrolls
// down, until the last row shows; up stops at the first. No scroll when the
// panel is locked, no area is there or the area does not scroll; the carry
// is dropped then, and at an end.
WheelTurn wheel_turn(const PanelHitMap& map, const Settings& settings, const std::optional<WheelCarry>& carry, PointF p,
                     int delta, WheelLines lines);

// Stores a turn; a scroll sends the hovered row away, as the rows move under the pointer.
PanelEffects apply_wheel_turn(PanelState& panel, const WheelTurn& turn);

// A press on an area's indicator: on the thumb it takes the thumb where it
// was pressed, elsewhere on the track the thumb's middle jumps to the
// pointer. Nothing when the area shows no indicator.
PanelEffects start_thumb_drag(PanelState& panel, AreaKey area, PointF p);

// A move while the thumb is dragged: the area's first row follows the thumb.
PanelEffects move_thumb_drag(PanelState& panel, const ScrollThumbGesture& gesture, PointF p);
