/*
 * Finds where the keyboard focus lies in the current paint and strokes a ring there. A focus names
 * a button, a task or an area but holds no rectangle, so focus_rect looks the place up afresh in
 * the paint's hit map. The map must therefore already hold that paint's regions and row slots when
 * draw_focus_ring runs. What the map lacks gets no ring.
 */
#include "render/panel_focus.h"

#include <algorithm>

bool is_header_button(HitKind kind) {
    switch (kind) {
        case HitKind::ViewToggle:
        case HitKind::PeriodChip:
        case HitKind::WeekBackChip:
        case HitKind::TodayChip:
        case HitKind::WeekForwardChip:
        case HitKind::SettingsButton:
        case HitKind::PinButton:
        case HitKind::LockButton:
        case HitKind::MinimizeButton:
        case HitKind::MaximizeButton:
        case HitKind::UndoChip:
            return true;
        default:
            return false;
    }
}

std::vector<HeaderButton> header_buttons(const PanelHitMap& map) {
    std::vector<HeaderButton> buttons;
    for (const HitRegion& region : map.regions()) {
        if (!is_header_button(region.kind)) continue;
        FocusButton button{region.kind, 0, 0};
        if (region.kind == HitKind::PeriodChip) button.a = region.a;
        if (region.kind == HitKind::ViewToggle) button.a = region.a & 0xFF;
        // Tells apart regions with the same kind and value. With the list's badge and the
        // calendar's chip both painted as TodayChip, the first gets nth 0 and the second 1; when
        // only one is painted, it gets 0.
        for (const HeaderButton& before : buttons) {
            if (before.button.kind == button.kind && before.button.a == button.a) ++button.nth;
        }
        buttons.push_back({button, region});
    }
    return buttons;
}

std::optional<HitRegion> find_button_region(const PanelHitMap& map, const FocusButton& button) {
    for (const HeaderButton& header : header_buttons(map)) {
        if (header.button == button) return header.region;
    }
    return std::nullopt;
}

std::optional<RectF> focus_rect(const PanelHitMap& map, const TaskStore& store, const PanelFocus& focus) {
    if (focus.button) {
        const std::optional<HitRegion> region = find_button_region(map, *focus.button);
        if (!region) return std::nullopt;
        return region->rect;
    }
    if (focus.task_id) {
        const std::optional<std::size_t> index = store.index_of_task(*focus.task_id);
        // A task that is gone or has moved to another area gets no ring; its index would otherwise
        // be matched against the slots of the wrong area.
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
    // The stroke is centred on its path, so the path lies half a stroke inside the edge.
    // Rows and add rows are rounded by 6 DIP, day cells by 8, the header's buttons by 7.
    const float radius = focus.button ? 7.0f : focus.task_id || focus.area.is_undated() ? 6.0f : 8.0f;
    const float half = focus_ring_stroke / 2;
    // With stroke 2 and inset 1 this is 2: a box from 0 to 26 gives a path from 2 to 24, whose
    // stroke covers 1 to 3 and 23 to 25. A button's radius of 7 shrinks to 5.
    const float in = focus_ring_inset + half;
    const RectF path{box->left + in, box->top + in, box->right - in, box->bottom - in};
    const float r = std::max(radius - in, 0.0f);
    canvas.draw_rounded_rect(path, r, r, focus_ring_stroke, palette.focus_ring);
}
