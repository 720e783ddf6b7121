/*
 * Gathers what one paint needs into a PanelView. Most values are copied from the source as they
 * are; the size, the tooltips, the drag, the focus ring and the hotkey's name are worked out from
 * it, and the source itself is not changed.
 */
#include "panel/panel_view_model.h"

#include "menu/menu_contents.h"
#include "panel/panel_geometry.h"
#include "panel/task_drop.h"
#include "services/hotkey_table.h"
#include "state/tooltip_rules.h"

PanelView make_panel_view(const PanelViewSource& source) {
    PanelView view;
    const SizeF size = dip_size(source.rect, source.scale);
    view.width = size.width;
    view.height = size.height;
    view.scale = source.scale;
    view.today = source.today;
    view.week_offset = source.panel.week_offset;
    view.first_rows = source.panel.first_rows;
    view.hovered_task = source.panel.hover.row;
    view.hovered_area = source.panel.hover.area;
    view.hovered_button = tooltip_button(source.panel);
    view.text_tip = tooltip_text_task(source.panel);
    view.copied_task = source.panel.copied_task;
    view.undo_chip = source.panel.undo_chip;
    // Must come before the focus ring, which tests view.drag. Without a store no drag is filled
    // in, so it cannot hold the ring back.
    if (source.store != nullptr) view.drag = drag_view(source.panel, *source.store);
    // A drag is the pointer's: the ring is not drawn meanwhile.
    if (source.panel.ring_shown && !view.drag) view.focus_ring = source.panel.focus;
    view.save_failed = source.save_failed;
    view.merged_notice = source.merged_notice;
    view.fills_work_area = source.fills_work_area;
    // The upper bound keeps a number outside the hotkey table from being cast to Hotkey and looked
    // up.
    if (source.hotkey_in_effect != 0 && source.hotkey_in_effect < hotkey_entry_count) {
        view.quick_add_keys = hotkey_name(static_cast<Hotkey>(source.hotkey_in_effect), current_ui_text());
    }
    return view;
}
