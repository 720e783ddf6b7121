#include "render/panel_focus.h"

#include <algorithm>

std::optional<RectF> focus_rect(const PanelHitMap& map, const TaskStore& store, const PanelFocus& focus) {
    if (focus.task_id) {
        const std::optional<std::size_t> index = store.index_of_task(*focus.task_id);
        if (!index || store.area_of_task(*focus.task_id) != focus.area) return std::nullopt;
        const auto row = static_cast<std::uint64_t>(*index);
        for (const RowSlot& slot : map.row_slots()) {
            if (slot.area == focus.area && slot.row == row) return slot.rect;
        }
        return std::nullopt;
    }
    if (focus.area.is_undated()) return map.add_row_rect(focus.area);
    for (const HitRegion& region : map.regions()) {
        if (region.kind == HitKind::TaskArea && area_from_payload(region.a, region.b) == focus.area) {
            return region.rect;
        }
    }
    return std::nullopt;
}

void draw_focus_ring(Canvas& canvas, const Palette& palette, const PanelHitMap& map, const TaskStore& store,
                     const PanelFocus& focus) {
    const std::optional<RectF> box = focus_rect(map, store, focus);
    if (!box) return;
    // Rows and add rows are rounded by 6 DIP, day cells by 8; the stroke is
    // centred on its path, so the path lies half a stroke inside the edge.
    const float radius = focus.task_id || focus.area.is_undated() ? 6.0f : 8.0f;
    const float half = focus_ring_stroke / 2;
    const float in = focus_ring_inset + half;
    const RectF path{box->left + in, box->top + in, box->right - in, box->bottom - in};
    const float r = std::max(radius - in, 0.0f);
    canvas.draw_rounded_rect(path, r, r, focus_ring_stroke, palette.focus_ring);
}
