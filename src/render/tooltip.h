#pragma once
// The tooltip of the hovered header or row button.
#include <optional>

#include "model/settings.h"
#include "render/canvas.h"
#include "render/hit_map.h"
#include "render/palettes.h"
#include "render/panel_view.h"
#include "text/ui_text.h"

// The text for a hovered region, or nothing for kinds without a tooltip.
std::optional<TextId> tooltip_text(const HitRegion& hovered, const Settings& settings,
                                   std::optional<std::int32_t> copied_task);

struct TooltipPlace {
    RectF box;
    PointF text_origin;
    bool operator==(const TooltipPlace&) const = default;
};

// Centred under the region and kept 4 DIP inside the panel's sides; above the
// region when it would not fit below. tw, th: the text's measured size.
TooltipPlace place_tooltip(RectF region, float text_width, float text_height, float panel_width, float panel_height);

// Draws the tooltip of view.hovered_button when this paint placed that button.
DrawStatus draw_tooltip(Canvas& canvas, const Palette& palette, const Settings& settings, const PanelView& view,
                        const UiText& texts, const PanelHitMap& map);
