#include "render/tooltip.h"

#include <algorithm>
#include <memory>

#include "render/draw_failure.h"

std::optional<TextId> tooltip_text(const HitRegion& hovered, const Settings& settings,
                                   std::optional<std::int32_t> copied_task) {
    switch (hovered.kind) {
        case HitKind::PinButton:
            return settings.pinned ? TextId::UnpinToWindow : TextId::PinToDesktop;
        case HitKind::LockButton:
            return settings.locked ? TextId::Unlock : TextId::LockIgnoringClicks;
        case HitKind::SettingsButton:
            return TextId::SettingsMenu;
        case HitKind::ViewToggle:
            return (hovered.a & 0xFF) == 1 ? TextId::TaskListView : TextId::CalendarView;
        case HitKind::RowPromptButton:
            return TextId::Prompt;
        case HitKind::RowCopyPromptButton:
            return copied_task && static_cast<std::uint32_t>(*copied_task) == hovered.a ? TextId::Copied
                                                                                        : TextId::CopyPrompt;
        default:
            return std::nullopt;
    }
}

TooltipPlace place_tooltip(RectF region, float text_width, float text_height, float panel_width, float panel_height) {
    const float box_width = text_width + 16;
    const float x = std::max(4.0f, std::min(panel_width - box_width - 4, (region.left + region.right - box_width) / 2));
    float y = region.bottom + 5;
    if (panel_height < 17 + region.bottom + text_height) y = region.top - 13 - text_height;
    return {{x, y, x + box_width, y + text_height + 8}, {x + 8, y + 4}};
}

DrawStatus draw_tooltip(Canvas& canvas, const Palette& palette, const Settings& settings, const PanelView& view,
                        const UiText& texts, const PanelHitMap& map) {
    if (!view.hovered_button) return draw_ok;
    const HitRegion& hovered = *view.hovered_button;
    const std::optional<TextId> text = tooltip_text(hovered, settings, view.copied_task);
    if (!text) return draw_ok;
    // Only a button this paint placed gets a tooltip, at its new place.
    const auto& regions = map.regions();
    const auto found = std::find_if(regions.begin(), regions.end(), [&](const HitRegion& region) {
        return region.kind == hovered.kind && region.a == hovered.a && region.b == hovered.b;
    });
    if (found == regions.end()) return draw_ok;

    std::unique_ptr<TextLayout> layout =
        canvas.create_text_layout(texts.text(*text), TextFormatId::Small, std::min(view.width - 24, 300.0f), 60);
    if (!layout) return draw_layout_failed;
    const std::optional<TextMetrics> metrics = layout->metrics();
    if (!metrics) return draw_layout_failed;
    const TooltipPlace place = place_tooltip(found->rect, metrics->width, metrics->height, view.width, view.height);
    canvas.fill_rounded_rect(place.box, 6, 6, {palette.menu_background, 1.0f});
    // The edge on the box's outermost pixels, which sets it off from the panel under it.
    const RectF box = place.box;
    canvas.draw_rounded_rect({box.left + 0.5f, box.top + 0.5f, box.right - 0.5f, box.bottom - 0.5f}, 5.5f, 5.5f, 1,
                             {palette.popup_border, 1.0f});
    canvas.draw_text_layout(place.text_origin, *layout, palette.primary_text);
    return draw_ok;
}
