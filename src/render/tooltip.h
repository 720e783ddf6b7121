#pragma once
// The tooltip of the hovered header or row button.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/settings.h"
#include "model/task_store.h"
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

// What the tooltip of a task's link mark says: where its linked copies stand.
std::string linked_copies_text(const GroupPlaces& places, const UiText& texts);

// A task's text as its tooltip shows it: the first tooltip_text_characters
// characters, and "…" after them when the text goes on.
inline constexpr std::size_t tooltip_text_characters = 300;
std::string tooltip_task_text(std::string_view text);

// Draws the tooltip of view.hovered_button when this paint placed that button,
// or the whole text of view.text_tip's task when this paint placed its row.
DrawStatus draw_tooltip(Canvas& canvas, const Palette& palette, const Settings& settings, const PanelView& view,
                        const UiText& texts, const PanelHitMap& map, const TaskStore& store);
