#pragma once
// Tooltips step aside. None shows while a menu is open or a gesture runs; the
// one showing when a menu, an editor or a gesture opens closes, and stays
// closed while the pointer rests on its button: it comes back only once the
// pointer has been on another button, or off the buttons.
#include <cstdint>
#include <optional>

#include "render/hit_map.h"
#include "state/panel_effects.h"
#include "state/panel_state.h"

// The hovered button whose tooltip the panel shows; nothing while tooltips
// stand aside.
std::optional<HitRegion> tooltip_button(const PanelState& panel);

// The task whose whole text the panel shows in a tooltip; nothing while
// tooltips stand aside.
std::optional<std::int32_t> tooltip_text_task(const PanelState& panel);

// Whether a tooltip of either kind shows.
bool tooltip_shows(const PanelState& panel);

// Closes the tooltip that shows; true when one did (the panel is painted again).
bool close_tooltip(PanelState& panel);

// Marks a menu as open or closed; true when the panel's picture changes (a
// tooltip goes or comes back).
bool set_menu_open(PanelState& panel, bool open);

// Done after every step, with what it returned: one that opens a menu, an
// editor or a gesture closes the tooltip and asks for the paint without it;
// a hover that left the closed tooltip's button ends its closing.
void tooltips_after_step(PanelState& panel, PanelEffects& effects);
