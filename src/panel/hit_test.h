#pragma once
// What lies under the pointer: pure tests over the last paint's hit map, the
// settings and a point in DIP (client coordinates).
#include <cstdint>
#include <optional>

#include "model/settings.h"
#include "model/task_store.h"
#include "panel/panel_geometry.h"
#include "render/hit_map.h"
#include "state/panel_state.h"

// The frame test's answer: the content, empty header space (moves the
// window), or the edges of the window edge or corner under the pointer.
struct FrameHit {
    enum class Kind { Client, Caption, Edges };
    Kind kind = Kind::Client;
    bool left = false, top = false, right = false, bottom = false;
    bool operator==(const FrameHit&) const = default;
};

// Everything a hit test needs besides the point.
struct HitContext {
    const PanelHitMap& map;
    const Settings& settings;
    SizeF size;              // the panel in DIP
    bool maximized = false;  // IsZoomed
};

FrameHit frame_hit_test(const HitContext& context, PointF point);

// The topmost region containing the point (the last one appended), or null.
const HitRegion* find_hit(const PanelHitMap& map, PointF point);

// The task id of the task row under the point, when the topmost region is part of a row.
std::optional<std::int32_t> row_hit(const PanelHitMap& map, PointF point);

// The first task area in paint order that contains the point.
std::optional<AreaKey> area_hit(const PanelHitMap& map, PointF point);

// y in pixels: inside the 48-DIP header band.
bool in_header_band(float y_pixels, float scale);

// Whether two hovered-button values denote the same target.
bool same_target(const std::optional<HitRegion>& p, const std::optional<HitRegion>& q);

enum class PanelCursor { Arrow, Hand, SizeAll, SizeNWSE, SizeNESW, SizeWE, SizeNS };

PanelCursor choose_cursor(const HitContext& context, PointF point);

// The hover under the pointer while no gesture runs.
PanelHover hover_at(const PanelHitMap& map, const Settings& settings, PointF point);

// True when painting would show a difference (rows by task id, areas by key,
// buttons by same_target).
bool hover_differs(const PanelHover& before, const PanelHover& after);

// The hover after a pointer move: as hover_at found it, keeping a text's
// tooltip while the pointer stays on that text.
PanelHover hover_after_move(const PanelHover& before, PanelHover after);

// The task whose whole text shows once the pointer rested at the point for
// the system's hover time: the row's text is under it and the row cuts it.
std::optional<std::int32_t> text_tip_at(const PanelHitMap& map, const Settings& settings, PointF point);

// True when anything is hovered (leaving the window then needs a repaint).
bool hover_is_set(const PanelHover& hover);
