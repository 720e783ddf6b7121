/*
 * Chooses a tooltip's text, places it and paints it over the panel. draw_tooltip tries the cut row
 * text named by view.text_tip first and otherwise falls back to view.hovered_button. Either target
 * must be found again in the hit map, so the map has to be filled before this runs, and the tip
 * follows the rectangle recorded there. The chosen text then goes to draw_tip, which measures it,
 * since the box cannot be placed until the text's size is known.
 */
#include "render/tooltip.h"

#include <algorithm>
#include <memory>

#include "render/draw_failure.h"
#include "text/utf8_text.h"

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
            // The region holds the task id as unsigned, so the copied id is cast the same way
            // before comparing.
            return copied_task && static_cast<std::uint32_t>(*copied_task) == hovered.a ? TextId::Copied
                                                                                        : TextId::CopyPrompt;
        default:
            return std::nullopt;
    }
}

TooltipPlace place_tooltip(RectF region, float text_width, float text_height, float panel_width, float panel_height) {
    const float box_width = text_width + 16;
    // The outer max wins when both limits clash, so a box too wide for the panel starts at 4. For
    // a region from 100 to 120 and text 60 wide, the box is 76 wide and starts at 72.
    const float x = std::max(4.0f, std::min(panel_width - box_width - 4, (region.left + region.right - box_width) / 2));
    float y = region.bottom + 5;
    // 17 is the 5 gap, 8 of vertical padding and 4 kept free at the panel's bottom. Above the
    // region, 13 is that gap plus the padding, so the box ends 5 over the region's top.
    if (panel_height < 17 + region.bottom + text_height) y = region.top - 13 - text_height;
    return {{x, y, x + box_width, y + text_height + 8}, {x + 8, y + 4}};
}

std::string linked_copies_text(const GroupPlaces& places, const UiText& texts) {
    TextId id = TextId::LinkedOnDays;
    if (places.in_list) id = places.days == 1 ? TextId::LinkedInListAndOnOneDay : TextId::LinkedInListAndOnDays;
    std::string text(texts.text(id));
    if (const std::size_t at = text.find("{n}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(places.days));
    return text;
}

std::string tooltip_task_text(std::string_view text) {
    std::size_t cut = 0;
    for (std::size_t count = 0; count < tooltip_text_characters && cut < text.size(); ++count) {
        // Whole steps keep the cut from landing inside a multi-byte character.
        cut += utf8_step(text, cut).length;
    }
    // A text of exactly 300 characters ends here and gets no ellipsis.
    if (cut >= text.size()) return std::string(text);
    return std::string(text.substr(0, cut)) + "\u2026";
}

namespace {

// The first region this paint placed that is the same target.
const HitRegion* placed(const PanelHitMap& map, HitKind kind, std::uint32_t a, std::uint64_t b) {
    const auto& regions = map.regions();
    const auto found = std::find_if(regions.begin(), regions.end(), [&](const HitRegion& region) {
        return region.kind == kind && region.a == a && region.b == b;
    });
    return found == regions.end() ? nullptr : &*found;
}

DrawStatus draw_tip(Canvas& canvas, const Palette& palette, const PanelView& view, std::string_view text, RectF region,
                    float max_height) {
    // The 24 is the box's 16 of side padding plus 4 free at each side, so the widest text still
    // fits the panel.
    std::unique_ptr<TextLayout> layout =
        canvas.create_text_layout(text, TextFormatId::Small, std::min(view.width - 24, 300.0f), max_height);
    if (!layout) return draw_layout_failed;
    const std::optional<TextMetrics> metrics = layout->metrics();
    if (!metrics) return draw_layout_failed;
    const TooltipPlace place = place_tooltip(region, metrics->width, metrics->height, view.width, view.height);
    canvas.fill_rounded_rect(place.box, 6, 6, {palette.menu_background, 1.0f});
    // The edge on the box's outermost pixels, which sets it off from the panel under it.
    const RectF box = place.box;
    // A stroke is centred on its path, so insetting a 1 wide line by 0.5 keeps it within the fill;
    // the radius shrinks by the same 0.5.
    canvas.draw_rounded_rect({box.left + 0.5f, box.top + 0.5f, box.right - 0.5f, box.bottom - 0.5f}, 5.5f, 5.5f, 1,
                             {palette.popup_border, 1.0f});
    canvas.draw_text_layout(place.text_origin, *layout, palette.primary_text);
    return draw_ok;
}

}  // namespace

DrawStatus draw_tooltip(Canvas& canvas, const Palette& palette, const Settings& settings, const PanelView& view,
                        const UiText& texts, const PanelHitMap& map, const TaskStore& store) {
    if (view.text_tip) {
        // Only a row this paint placed, and still cut, shows its text.
        const auto id = static_cast<std::uint32_t>(*view.text_tip);
        const HitRegion* row = placed(map, HitKind::RowText, id, 0);
        const Task* task = store.find_task(*view.text_tip);
        if (row != nullptr && task != nullptr && map.text_cut(id)) {
            // The temporary string lives until draw_tip returns, so passing it as a view is sound.
            return draw_tip(canvas, palette, view, tooltip_task_text(task->text), row->rect, 240);
        }
    }
    if (!view.hovered_button) return draw_ok;
    const HitRegion& hovered = *view.hovered_button;
    // Only a button this paint placed gets a tooltip, at its new place.
    const HitRegion* found = placed(map, hovered.kind, hovered.a, hovered.b);
    if (found == nullptr) return draw_ok;
    // The link mark is handled before tooltip_text, which has no entry for it, because its text
    // needs the task's group from the store.
    if (hovered.kind == HitKind::RowLinkMark) {
        const Task* task = store.find_task(static_cast<std::int32_t>(hovered.a));
        if (task == nullptr) return draw_ok;
        return draw_tip(canvas, palette, view, linked_copies_text(store.group_places(task->group), texts), found->rect,
                        60);
    }
    const std::optional<TextId> text = tooltip_text(hovered, settings, view.copied_task);
    if (!text) return draw_ok;
    return draw_tip(canvas, palette, view, texts.text(*text), found->rect, 60);
}
