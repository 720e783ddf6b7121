#pragma once
// What the keyboard's focus ring stands on: a task's row, or an area itself
// (the list's "+ add" row, or a day's cell).
#include <cstdint>
#include <optional>
#include <vector>

#include "model/geometry.h"
#include "model/task_store.h"
#include "render/canvas.h"
#include "render/hit_map.h"
#include "render/palettes.h"

// A button of the header that the focus stands on: its kind, for a period
// chip or a view toggle which one, and which of the buttons alike it is in
// paint order (the list's today badge and the calendar's "Today" chip).
struct FocusButton {
    HitKind kind = HitKind::SettingsButton;
    std::uint32_t a = 0;
    std::uint32_t nth = 0;
    bool operator==(const FocusButton&) const = default;
};

// The header's buttons that Tab reaches: the view toggles, the period chips,
// previous, "Today" (the calendar's chip or the list's badge), next,
// settings, pin, lock, minimize, maximize and the "Undo" chip.
bool is_header_button(HitKind kind);

struct HeaderButton {
    FocusButton button;
    HitRegion region;
    bool operator==(const HeaderButton&) const = default;
};

// The header's buttons in a paint's map, in paint order.
std::vector<HeaderButton> header_buttons(const PanelHitMap& map);

struct PanelFocus {
    AreaKey area;
    std::optional<std::int32_t> task_id;  // none: the area itself
    std::optional<FocusButton> button{};  // a header button: the area and task do not count
    bool operator==(const PanelFocus&) const = default;
};

// The header button's region in a paint's map, when it was painted.
std::optional<HitRegion> find_button_region(const PanelHitMap& map, const FocusButton& button);

// Where the ring goes in a paint's map: a header button, the row box of a
// shown task, the list's add row, or the day's cell. Nothing when that is not shown.
std::optional<RectF> focus_rect(const PanelHitMap& map, const TaskStore& store, const PanelFocus& focus);

// The ring: a stroke of ring_stroke DIP whose outer edge lies ring_inset DIP
// inside the focused box, rounded as the box is. DIP keep it as thick on
// every display.
inline constexpr float focus_ring_stroke = 2.0f;
inline constexpr float focus_ring_inset = 1.0f;

// Draws the ring around the focus, when it is shown in this paint's map.
void draw_focus_ring(Canvas& canvas, const Palette& palette, const PanelHitMap& map, const TaskStore& store,
                     const PanelFocus& focus);
