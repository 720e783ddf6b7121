#pragma once
// Pinning and locking, decided without any system call: which kind of window
// the panel is, what a change of the two flags does to the state, and where
// the lock badge goes over the lock button.
#include <optional>

#include "model/geometry.h"
#include "model/settings.h"
#include "render/hit_map.h"
#include "state/app_state.h"

// The panel is a desktop tool window when pinned or locked, a separate
// window otherwise.
bool is_desktop_mode(const Settings& settings);

// Stores both flags and clears the whole hover (the buttons under the
// pointer change their meaning). True when the panel must become the other
// kind of window; the caller saves, repaints and tells the control window.
bool apply_pin_and_lock(AppState& app, bool pinned, bool locked);

// The first lock button of the last paint, if it drew one.
std::optional<HitRegion> lock_button_region(const PanelHitMap& map);

// The badge over the lock button, screen pixels: the region's edges, each
// scaled and rounded, from the panel's left and top. None when the panel is
// not locked or shows no lock button.
std::optional<RectI> lock_badge_rect(const PanelHitMap& map, RectI panel, float scale, bool locked);

// The hover while the pointer is on the badge: the lock button alone (a
// locked panel highlights no row or area); an empty hover without the button.
PanelHover badge_hover(const PanelHitMap& map);
