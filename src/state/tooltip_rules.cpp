#include "state/tooltip_rules.h"

namespace {

// The same button, wherever this paint or the last placed it.
bool same_button(const HitRegion& p, const HitRegion& q) { return p.kind == q.kind && p.a == q.a && p.b == q.b; }

}  // namespace

std::optional<HitRegion> tooltip_button(const PanelState& panel) {
    if (!panel.hover.button || panel.menu_open || gesture_running(panel)) return std::nullopt;
    if (panel.tooltip_closed && same_button(*panel.tooltip_closed, *panel.hover.button)) return std::nullopt;
    return panel.hover.button;
}

bool close_tooltip(PanelState& panel) {
    const std::optional<HitRegion> showing = tooltip_button(panel);
    if (panel.hover.button) panel.tooltip_closed = panel.hover.button;
    return showing.has_value();
}

bool set_menu_open(PanelState& panel, bool open) {
    const bool before = tooltip_button(panel).has_value();
    if (open) close_tooltip(panel);
    panel.menu_open = open;
    return before != tooltip_button(panel).has_value();
}

void tooltips_after_step(PanelState& panel, PanelEffects& effects) {
    if (panel.tooltip_closed && !(panel.hover.button && same_button(*panel.tooltip_closed, *panel.hover.button))) {
        panel.tooltip_closed.reset();
    }
    if (effects.menu || effects.open_editor || effects.capture) {
        if (close_tooltip(panel)) effects.repaint = true;
    }
}
