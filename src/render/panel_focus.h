#pragma once
// What the keyboard's focus ring stands on: a task's row, or an area itself
// (the list's "+ add" row, or a day's cell).
#include <cstdint>
#include <optional>

#include "model/geometry.h"
#include "model/task_store.h"
#include "render/canvas.h"
#include "render/hit_map.h"
#include "render/palettes.h"

struct PanelFocus {
    AreaKey area;
    std::optional<std::int32_t> task_id;  // none: the area itself
    bool operator==(const PanelFocus&) const = default;
};

// Where the ring goes in a paint's map: the row box of a shown task, the
// list's add row, or the day's cell. Nothing when that is not shown.
std::optional<RectF> focus_rect(const PanelHitMap& map, const TaskStore& store, const PanelFocus& focus);

// The ring: a stroke of ring_stroke DIP whose outer edge lies ring_inset DIP
// inside the focused box, rounded as the box is. DIP keep it as thick on
// every display.
inline constexpr float focus_ring_stroke = 2.0f;
inline constexpr float focus_ring_inset = 1.0f;

// Draws the ring around the focus, when it is shown in this paint's map.
void draw_focus_ring(Canvas& canvas, const Palette& palette, const PanelHitMap& map, const TaskStore& store,
                     const PanelFocus& focus);
