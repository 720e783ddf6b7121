#pragma once
// One paint of the whole panel: draws everything in order and fills a fresh
// hit map. The caller keeps the new map only when the paint succeeded.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/settings.h"
#include "model/task_store.h"
#include "render/canvas.h"
#include "render/hit_map.h"
#include "render/palettes.h"
#include "render/panel_view.h"

DrawStatus paint_panel(Canvas& canvas, const Settings& settings, const TaskStore& store, const PanelView& view,
                       PanelHitMap& out);

// What the panel shows when a paint failed, on a fresh canvas: the background
// and the header, with every text that can be drawn. Never fails; the map
// holds the header's regions.
void paint_panel_frame(Canvas& canvas, const Settings& settings, const TaskStore& store, const PanelView& view,
                       PanelHitMap& out);

// How a weekday name is coloured: accent in today's column while today is
// shown, tertiary on weekends, else secondary.
enum class WeekdayTone { Accent, Tertiary, Secondary };
WeekdayTone weekday_tone(DayNumber day, DayNumber first, std::int32_t period, DayNumber today);
Colour weekday_colour(const Palette& palette, WeekdayTone tone);

// The colour of a day label that is not today's.
Colour day_label_colour(const Palette& palette, DayNumber day, DayNumber today, TaskColour day_colour);

// The empty list's hint: how to add a task, with the quick-add hotkey's keys
// when quick add has one (empty: none).
std::string empty_list_hint(const UiText& texts, std::string_view quick_add_keys);
