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

// The window the panel is made as. A desktop-mode panel sits under the
// shell's desktop window, owned by it; where there is none (another shell,
// or the shell restarting) it is shown without an owner as the bottom-most
// window, and the program keeps looking for the desktop window.
struct PanelWindowPlan {
    bool owned_by_desktop = false;
    bool bottom_most = false;
    bool keep_looking = false;
    bool operator==(const PanelWindowPlan&) const = default;
};
PanelWindowPlan panel_window_plan(bool desktop_mode, bool desktop_window_exists);

// What the repeated look for the desktop window does: make the panel (there
// is none, or a desktop window came for a panel shown without one), wait
// (still none), or stop looking (the panel is where it belongs).
enum class PanelRetry { Create, Wait, Stop };
struct PanelPresence {
    bool exists = false;
    bool owned_by_desktop = false;
};
PanelRetry panel_retry(PanelPresence panel, bool desktop_mode, bool desktop_window_exists);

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
