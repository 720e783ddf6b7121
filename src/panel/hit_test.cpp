/*
 * Answers what a pointer position means: window frame or content, which row and area, which cursor
 * and which highlight. The frame is tested ahead of the content, and most content answers start
 * from find_hit, which yields the topmost region. Nothing is stored here; each answer depends on
 * the hit map, settings and point passed in, so a caller keeps the previous PanelHover and
 * compares it with the new one through hover_differs.
 */
#include "panel/hit_test.h"

#include "render/layout_rules.h"

namespace {

constexpr float edge_band = 5;     // decides that an edge is hit
constexpr float corner_zone = 14;  // decides which corner

bool is_row_kind(HitKind kind) {
    switch (kind) {
        case HitKind::RowDoneToggle:
        case HitKind::RowText:
        case HitKind::RowDeleteButton:
        case HitKind::RowPromptButton:
        case HitKind::RowCopyPromptButton:
        case HitKind::RowLinkMark:
            return true;
        default:
            return false;
    }
}

}  // namespace

FrameHit frame_hit_test(const HitContext& context, PointF p) {
    // A pinned or locked panel can be neither moved nor resized by its frame, so every point
    // counts as content.
    if (context.settings.pinned || context.settings.locked) return {};
    const float w = context.size.width;
    const float h = context.size.height;
    const bool on_edge = p.x < edge_band || p.y < edge_band || p.x >= w - edge_band || p.y >= h - edge_band;
    // On a 300 by 400 panel the point (10, 2) is on the edge because of y, and both coordinates
    // are below 14, so left and top are set: a corner. A maximized panel skips this, and its top
    // edge can still be caption.
    if (on_edge && !context.maximized) {
        return {FrameHit::Kind::Edges, p.x < corner_zone, p.y < corner_zone, p.x >= w - corner_zone,
                p.y >= h - corner_zone};
    }
    if (p.y >= header_height) return {};
    // A region in the header, such as a button, wins over dragging the window.
    if (find_hit(context.map, p) != nullptr) return {};
    return {FrameHit::Kind::Caption};
}

const HitRegion* find_hit(const PanelHitMap& map, PointF point) { return map.find_region(point); }

std::optional<std::int32_t> row_hit(const PanelHitMap& map, PointF point) {
    const HitRegion* hit = find_hit(map, point);
    if (hit == nullptr || !is_row_kind(hit->kind)) return std::nullopt;
    // For the row kinds, the payload a holds the task id.
    return static_cast<std::int32_t>(hit->a);
}

std::optional<AreaKey> area_hit(const PanelHitMap& map, PointF point) {
    // find_hit would return a row or button lying over the area, so the regions are searched
    // directly for the area itself.
    for (const HitRegion& region : map.regions()) {
        if (region.kind == HitKind::TaskArea && region.rect.contains(point))
            return area_from_payload(region.a, region.b);
    }
    return std::nullopt;
}

// 60 pixels at scale 1.5 are 40 DIP. There is no lower bound, so a negative y counts as inside.
bool in_header_band(float y_pixels, float scale) { return y_pixels / scale < header_height; }

// Compares what the regions stand for and leaves out their rectangles, so a button that a new
// paint has shifted is still the same target.
bool same_target(const std::optional<HitRegion>& p, const std::optional<HitRegion>& q) {
    if (!p && !q) return true;
    if (!p || !q) return false;
    if (p->kind != q->kind) return false;
    switch (p->kind) {
        case HitKind::PeriodChip:
        case HitKind::RowDoneToggle:
        case HitKind::RowText:
        case HitKind::RowDeleteButton:
        case HitKind::RowPromptButton:
        case HitKind::RowCopyPromptButton:
        case HitKind::RowLinkMark:
            return p->a == q->a;
        case HitKind::AddRow:
        case HitKind::TaskArea:
            return area_from_payload(p->a, p->b) == area_from_payload(q->a, q->b);
        case HitKind::ViewToggle:
            // Only the low byte of the payload tells view toggles apart; a difference in the
            // higher bits is ignored.
            return (p->a & 0xFF) == (q->a & 0xFF);
        case HitKind::ColumnSplitter:
            return p->b == q->b;
        case HitKind::ListFooter:
        case HitKind::DayFooter:
            return p->a == q->a && p->b == q->b;
        default:
            // The kind alone decides here. A new kind that can appear more than once needs its own
            // case, or its regions would all compare equal.
            return true;
    }
}

namespace {

PanelCursor edge_cursor(const FrameHit& f) {
    // Corners come first because they set two flags; a plain side sets one.
    if ((f.left && f.top) || (f.right && f.bottom)) return PanelCursor::SizeNWSE;
    if ((f.left && f.bottom) || (f.right && f.top)) return PanelCursor::SizeNESW;
    if (f.left || f.right) return PanelCursor::SizeWE;
    return PanelCursor::SizeNS;
}

}  // namespace

PanelCursor choose_cursor(const HitContext& context, PointF point) {
    // The frame test reports content for a pinned or locked panel, so those two settings have to
    // be checked again for the regions below.
    const FrameHit frame = frame_hit_test(context, point);
    if (frame.kind == FrameHit::Kind::Caption) return PanelCursor::SizeAll;
    if (frame.kind == FrameHit::Kind::Edges) return edge_cursor(frame);

    const HitRegion* hit = find_hit(context.map, point);
    if (hit == nullptr) return PanelCursor::Arrow;
    // Tested before the locked check, since this button keeps its hand on a locked panel.
    if (hit->kind == HitKind::LockButton) return PanelCursor::Hand;
    if (context.settings.locked) return PanelCursor::Arrow;
    switch (hit->kind) {
        case HitKind::TaskArea:
        case HitKind::ScrollIndicator:
            return PanelCursor::Arrow;
        case HitKind::ListSplitter:
            if (context.settings.pinned) return PanelCursor::Arrow;
            // Stacked parts share a horizontal border, which is dragged up and down.
            return is_stacked(context.settings, context.size.width, context.size.height) ? PanelCursor::SizeNS
                                                                                         : PanelCursor::SizeWE;
        case HitKind::ColumnSplitter:
            return context.settings.pinned ? PanelCursor::Arrow : PanelCursor::SizeWE;
        default:
            return PanelCursor::Hand;
    }
}

PanelHover hover_at(const PanelHitMap& map, const Settings& settings, PointF point) {
    PanelHover hover;
    if (const HitRegion* hit = find_hit(map, point)) {
        bool shows_hover = hit->kind == HitKind::LockButton;
        if (!settings.locked) {
            switch (hit->kind) {
                case HitKind::RowPromptButton:
                case HitKind::RowCopyPromptButton:
                case HitKind::RowLinkMark:
                case HitKind::PinButton:
                case HitKind::SettingsButton:
                case HitKind::ViewToggle:
                    shows_hover = true;
                    break;
                default:
                    break;
            }
        }
        if (shows_hover) hover.button = *hit;
    }
    // A locked panel highlights nothing but its lock button.
    if (!settings.locked) {
        // Over a row both values are set: the row, and the area beneath it.
        hover.row = row_hit(map, point);
        hover.area = area_hit(map, point);
    }
    return hover;
}

bool hover_differs(const PanelHover& before, const PanelHover& after) {
    return before.row != after.row || before.area != after.area || !same_target(before.button, after.button) ||
           before.text_tip != after.text_tip;
}

PanelHover hover_after_move(const PanelHover& before, PanelHover after) {
    // The tip stays while the pointer stays on that task's text.
    if (before.text_tip && after.row == before.text_tip && !after.button) after.text_tip = before.text_tip;
    return after;
}

std::optional<std::int32_t> text_tip_at(const PanelHitMap& map, const Settings& settings, PointF point) {
    if (settings.locked) return std::nullopt;
    const HitRegion* hit = find_hit(map, point);
    if (hit == nullptr || hit->kind != HitKind::RowText || !map.text_cut(hit->a)) return std::nullopt;
    return static_cast<std::int32_t>(hit->a);
}

bool hover_is_set(const PanelHover& hover) { return hover.row || hover.area || hover.button; }
