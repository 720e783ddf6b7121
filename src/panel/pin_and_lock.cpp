/*
 * Works out on plain values which kind of window the panel is, what the repeated look does next,
 * and where the lock badge goes. Pinned or locked alone is enough for desktop mode, and
 * apply_pin_and_lock compares that one answer before and after the change. Both badge functions
 * start from the lock button's region in the hit map, so a map without that button gives no badge
 * and an empty hover.
 */
#include "panel/pin_and_lock.h"

#include <cstdint>

#include "panel/panel_geometry.h"

bool is_desktop_mode(const Settings& settings) { return settings.pinned || settings.locked; }

PanelWindowPlan panel_window_plan(bool desktop_mode, bool desktop_window_exists) {
    if (!desktop_mode) return {};
    if (desktop_window_exists) return {true, false, false};
    return {false, true, true};
}

PanelRetry panel_retry(PanelPresence panel, bool desktop_mode, bool desktop_window_exists) {
    // A missing panel is made at once even without a desktop window, because panel_window_plan has
    // a bottom-most form for that case.
    if (!panel.exists) return PanelRetry::Create;
    if (!desktop_mode || panel.owned_by_desktop) return PanelRetry::Stop;
    return desktop_window_exists ? PanelRetry::Create : PanelRetry::Wait;
}

bool apply_pin_and_lock(AppState& app, bool pinned, bool locked) {
    const bool was_desktop = is_desktop_mode(app.settings);
    app.settings.pinned = pinned;
    app.settings.locked = locked;
    app.panel.hover = PanelHover{};
    // Going from pinned to locked, or to both, gives false: the panel stays a desktop window.
    return was_desktop != is_desktop_mode(app.settings);
}

std::optional<HitRegion> lock_button_region(const PanelHitMap& map) {
    for (const HitRegion& region : map.regions()) {
        if (region.kind == HitKind::LockButton) return region;
    }
    return std::nullopt;
}

std::optional<RectI> lock_badge_rect(const PanelHitMap& map, RectI panel, float scale, bool locked) {
    if (!locked) return std::nullopt;
    const std::optional<HitRegion> region = lock_button_region(map);
    if (!region) return std::nullopt;
    const auto edge = [scale](std::int32_t origin, float dip) {
        // The offset is rounded before the origin is added: origin 100, dip 10.5 and scale 1.5
        // give 15.75, then 16, then 116.
        return round_to_i32(static_cast<double>(origin) + round_to_i32(static_cast<double>(dip) * scale));
    };
    return RectI{edge(panel.left, region->rect.left), edge(panel.top, region->rect.top),
                 edge(panel.left, region->rect.right), edge(panel.top, region->rect.bottom)};
}

PanelHover badge_hover(const PanelHitMap& map) {
    PanelHover hover;
    hover.button = lock_button_region(map);
    return hover;
}
