/*
 * Works out which tooltip may show. Visibility is not stored: the queries derive it from the
 * hover, the menu flag, a running gesture and tooltip_closed, the button whose tooltip was
 * dismissed. close_tooltip sets that mark, and tooltips_after_step first drops it once the hover
 * has left the button, then closes for a new menu, editor or gesture.
 */
#include "state/tooltip_rules.h"

namespace {

// The same button, wherever this paint or the last placed it.
bool same_button(const HitRegion& p, const HitRegion& q) { return p.kind == q.kind && p.a == q.a && p.b == q.b; }

}  // namespace

bool tooltip_shows(const PanelState& panel) {
    return tooltip_button(panel).has_value() || tooltip_text_task(panel).has_value();
}

std::optional<HitRegion> tooltip_button(const PanelState& panel) {
    if (!panel.hover.button || panel.menu_open || gesture_running(panel)) return std::nullopt;
    if (panel.tooltip_closed && same_button(*panel.tooltip_closed, *panel.hover.button)) return std::nullopt;
    return panel.hover.button;
}

std::optional<std::int32_t> tooltip_text_task(const PanelState& panel) {
    if (panel.menu_open || gesture_running(panel)) return std::nullopt;
    return panel.hover.text_tip;
}

bool close_tooltip(PanelState& panel) {
    const bool showing = tooltip_shows(panel);
    // The mark is set even while a menu or gesture already hides the tooltip, so it does not pop
    // up when that ends.
    if (panel.hover.button) panel.tooltip_closed = panel.hover.button;
    // A task's whole text comes back only after the pointer rests again.
    panel.hover.text_tip.reset();
    return showing;
}

bool set_menu_open(PanelState& panel, bool open) {
    const bool before = tooltip_shows(panel);
    if (open) close_tooltip(panel);
    panel.menu_open = open;
    return before != tooltip_shows(panel);
}

void tooltips_after_step(PanelState& panel, PanelEffects& effects) {
    if (panel.tooltip_closed && !(panel.hover.button && same_button(*panel.tooltip_closed, *panel.hover.button))) {
        panel.tooltip_closed.reset();
    }
    if (effects.menu || effects.open_editor || effects.capture) {
        if (close_tooltip(panel)) effects.repaint = true;
    }
}
