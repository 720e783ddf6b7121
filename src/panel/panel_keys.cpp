/*
 * Applies one key press to the panel's focus and the task store, and returns what the caller must
 * carry out as effects. The checks run in a fixed order: refusal, paging, a valid and visible
 * focus, Tab, the header buttons, the arrows, then the keys that act on a task or day. Later steps
 * rely on the earlier ones having settled the focus against the hit map of the last paint. Task
 * changes go through record_change, and a header button is pressed through the same decide_press
 * and apply_press as a click. After a paint, the focused row is scrolled into view, which may call
 * for another paint.
 */
#include "panel/panel_keys.h"

#include <algorithm>
#include <utility>

#include "model/saturate.h"
#include "panel/calendar_paging.h"
#include "panel/hit_test.h"
#include "panel/panel_geometry.h"
#include "panel/settings_button.h"
#include "panel/task_drop.h"
#include "render/panel_focus.h"
#include "state/task_changes.h"

namespace {

// The editor opens in place of whatever editor is open.
PanelEffects editing(EditorRequest opening) {
    PanelEffects effects;
    effects.close_editor = true;
    effects.open_editor = opening;
    return effects;
}

// The settings menu below its button, as the button's click opens it.
std::optional<MenuOpening> settings_menu(const AppState& app) {
    // The button's place comes from the last paint; when it was not drawn there, no menu opens.
    const std::optional<HitRegion> button =
        find_button_region(app.panel.hit_map, FocusButton{HitKind::SettingsButton, 0, 0});
    if (!button) return std::nullopt;
    return MenuOpening{MenuOpening::Kind::Settings, 0, 0, std::nullopt, button->rect};
}

// The focused task's menu, or the focused day's colours, open at the ring;
// on the header, the settings menu.
std::optional<MenuOpening> menu_at_ring(const AppState& app, const PanelFocus& focus) {
    // This holds for whichever header button has the focus, not just the settings button. It comes
    // first because the tests below read the area and the task, which say nothing about a button.
    if (focus.button) return settings_menu(app);
    // Without a task the menu is the one for a day's colour, and an undated area has no day to
    // colour.
    if (!focus.task_id && focus.area.is_undated()) return std::nullopt;
    const std::optional<RectF> ring = focus_rect(app.panel.hit_map, app.store, focus);
    if (!ring) return std::nullopt;
    MenuOpening menu;
    menu.kind = focus.task_id ? MenuOpening::Kind::Task : MenuOpening::Kind::Day;
    menu.task_id = focus.task_id.value_or(0);
    menu.day = focus.task_id ? 0 : focus.area.day();
    menu.at = settings_button_anchor(app.panel_rect, *ring, app.panel_scale);
    return menu;
}

// The task's position in area's list; the list's size when it is not there.
std::size_t index_in(const TaskStore& store, AreaKey area, std::int32_t id) {
    // The index counts within the task's own area, so it is used only when that area is the one
    // asked about.
    const std::optional<std::size_t> index = store.index_of_task(id);
    if (index && store.area_of_task(id) == area) return *index;
    return store.tasks_of_area(area).size();
}

// The task that a drop left in the target area for the dropped one: the new
// record (a move or a copy inserts one, with an id past the last one before
// it), else the group's member that it merged into; nothing when there is
// neither.
std::optional<std::int32_t> landed_task(const TaskStore& store, AreaKey area, std::int32_t last_id_before,
                                        std::int32_t group) {
    // Newest first, and only ids made by the drop: with 7 as the last id before and 9 now, 9 and
    // then 8 are tried. An older task in the target area is thus never taken for the new one.
    for (std::int32_t id = store.last_id(); id > last_id_before; --id) {
        if (store.area_of_task(id) == area) return id;
    }
    // A group of 0 means no group. Without this return, the loop below would match the first
    // ungrouped task of the area.
    if (group == 0) return std::nullopt;
    for (const Task& task : store.tasks_of_area(area)) {
        if (task.group == group) return task.id;
    }
    return std::nullopt;
}

// Nothing for a key that is not an arrow, which lets the caller go on to its other keys.
std::optional<NavKey> nav_key(PanelKey key) {
    switch (key) {
        case PanelKey::Up:
            return NavKey::Up;
        case PanelKey::Down:
            return NavKey::Down;
        case PanelKey::Left:
            return NavKey::Left;
        case PanelKey::Right:
            return NavKey::Right;
        default:
            return std::nullopt;
    }
}

KeyOutcome move_focused_task(AppState& app, const FocusLayout& layout, const PanelFocus& focus, NavKey key) {
    KeyOutcome outcome;
    // The key counts as used even when there is no target or no focused task, so it does not go on
    // to the default processing.
    outcome.handled = true;
    const std::optional<DropTarget> target = key_drop_target(layout, focus, key);
    const Task* task = focus.task_id ? app.store.find_task(*focus.task_id) : nullptr;
    if (!target || task == nullptr) return outcome;
    // Copied before the change, because the drop may remove or move the record that the pointer
    // refers to.
    const std::int32_t id = task->id;
    const std::int32_t group = task->group;
    const std::int32_t last_id_before = app.store.last_id();
    if (!record_change(app, [&](TaskStore& store) { drop_task(store, id, *target); })) return outcome;
    // Within the same area the task keeps its id and the focus. Otherwise the focus goes to the
    // record that the drop created or merged into, and failing that to the target area without a
    // task.
    if (app.store.find_task(id) != nullptr && target->area == focus.area) {
        app.panel.focus = PanelFocus{focus.area, id};
    } else if (const std::optional<std::int32_t> landed = landed_task(app.store, target->area, last_id_before, group)) {
        app.panel.focus = PanelFocus{target->area, *landed};
    } else {
        app.panel.focus = PanelFocus{target->area, std::nullopt};
    }
    // The hovered row was found before the tasks moved and may now belong to another one.
    app.panel.hover.row.reset();
    outcome.effects = offering_undo(app);
    return outcome;
}

// Enter or Space on a header button: what a click at its middle does.
PanelEffects press_button(AppState& app, const FocusButton& button, const WorkAreaOf& work_area_of) {
    const std::optional<HitRegion> region = find_button_region(app.panel.hit_map, button);
    if (!region) return {};
    return press_region_middle(app, *region, work_area_of);
}

}  // namespace

KeyOutcome apply_panel_key(AppState& app, PanelKey key, bool ctrl, const WorkAreaOf& work_area_of) {
    KeyOutcome outcome;
    PanelState& panel = app.panel;
    // Returned as not handled, so the key goes to the default processing.
    if (app.settings.locked || gesture_running(panel)) return outcome;
    outcome.handled = true;
    // The layout describes the last paint, so the keys move between places as they were drawn,
    // even after the week offset changes below.
    const FocusLayout layout = focus_layout(panel.hit_map, app.store);
    const bool calendar_shown = app.settings.view != ViewMode::ListOnly;

    // Paging is handled before the focus is checked, since it works without a focus and with the
    // ring hidden.
    if (key == PanelKey::PageUp || key == PanelKey::PageDown || key == PanelKey::Home) {
        if (key == PanelKey::Home) {
            panel.week_offset = 0;
            // With the calendar shown, today is focused directly: the layout may still be of
            // another week, where today has no place.
            panel.focus = calendar_shown ? std::optional<PanelFocus>{PanelFocus{AreaKey::of_day(app.today), {}}}
                                         : initial_focus(layout, app.today);
        } else {
            if (!calendar_shown) return outcome;
            const std::int32_t old = panel.week_offset;
            panel.week_offset = shifted_week_offset(old, app.settings.period_days, key == PanelKey::PageDown);
            // The focus shifts by the difference really made to the offset, so an offset that did
            // not change leaves it on the same dates.
            if (panel.focus) panel.focus = paged_focus(*panel.focus, panel.week_offset - old);
        }
        panel.ring_shown = panel.focus.has_value();
        outcome.effects = repaint_only();
        return outcome;
    }

    std::optional<PanelFocus> focus = panel.focus;
    // A remembered focus can lose its place, for instance when its task has been deleted. The
    // fallback is then only shown by this key press, not acted on.
    if (!focus || !focus_is_valid(layout, *focus)) focus = initial_focus(layout, app.today);
    if (!focus) return outcome;
    if (!panel.ring_shown || focus != panel.focus) {
        // A key while the ring is hidden, or after its place has gone, only
        // shows where the focus is: nothing acts on a place the user did not see.
        panel.focus = focus;
        panel.ring_shown = true;
        outcome.effects = repaint_only();
        return outcome;
    }

    if (key == PanelKey::Tab || key == PanelKey::BackTab) {
        const PanelFocus next = tabbed_focus(layout, *focus, key == PanelKey::BackTab, app.today);
        if (next != panel.focus) {
            panel.focus = next;
            outcome.effects = repaint_only();
        }
        return outcome;
    }

    // Enter, Space, the menu key and Delete all end in this block, so the switch further down
    // never reads an area or task from a button's focus. The arrows pass through.
    if (focus->button) {
        if (key == PanelKey::Enter || key == PanelKey::Space) {
            outcome.effects = press_button(app, *focus->button, work_area_of);
            return outcome;
        }
        if (key == PanelKey::Menu) {
            if (std::optional<MenuOpening> menu = menu_at_ring(app, *focus)) {
                outcome.effects.close_editor = true;
                outcome.effects.menu = std::move(menu);
            }
            return outcome;
        }
        if (key == PanelKey::Delete) return outcome;
    }

    if (const std::optional<NavKey> nav = nav_key(key)) {
        // Ctrl matters only with an arrow. On a header button or an area without a task, the key
        // is used up and nothing moves.
        if (ctrl) return move_focused_task(app, layout, *focus, *nav);
        const PanelFocus next = moved_focus(layout, *focus, *nav);
        if (next != panel.focus) {
            panel.focus = next;
            outcome.effects = repaint_only();
        }
        return outcome;
    }

    switch (key) {
        case PanelKey::Enter:
            if (focus->task_id) {
                outcome.effects = editing(TextEditRequest{*focus->task_id});
            } else {
                outcome.effects = editing(NewTaskRequest{focus->area});
            }
            break;
        case PanelKey::Space:
            if (!focus->task_id) break;
            // Saved and repainted as a click on the done mark is.
            record_change(app, [&](TaskStore& store) { store.toggle_done(*focus->task_id); });
            outcome.effects = save_and_repaint();
            break;
        case PanelKey::Delete: {
            if (!focus->task_id) break;
            // Taken before the removal, while the task still has a position. Deleting the task at
            // index 2 passes 2 on, which is where the task after it then stands.
            const std::size_t index = index_in(app.store, focus->area, *focus->task_id);
            const std::int32_t id = *focus->task_id;
            const bool removed = record_change(app, [&](TaskStore& store) { store.remove_task(id); });
            panel.focus = focus_after_removal(app.store, focus->area, index);
            panel.hover.row.reset();
            // The chip is offered only when a task was really removed, so that it does not stand
            // for an earlier step.
            outcome.effects = removed ? offering_undo(app) : save_and_repaint();
            break;
        }
        case PanelKey::Menu:
            if (std::optional<MenuOpening> menu = menu_at_ring(app, *focus)) {
                outcome.effects.close_editor = true;
                outcome.effects.menu = std::move(menu);
            }
            break;
        default:
            break;
    }
    return outcome;
}

// Must follow a paint, because the rows are judged by the hit map which that paint left. A hidden
// ring never scrolls an area.
bool scroll_focus_into_view(AppState& app) {
    if (!app.panel.focus || !app.panel.ring_shown) return false;
    const FocusLayout layout = focus_layout(app.panel.hit_map, app.store);
    const std::optional<std::uint64_t> first = first_row_showing(layout, *app.panel.focus);
    if (!first) return false;
    std::uint64_t& stored = app.panel.first_rows[app.panel.focus->area];
    // Equality ends the cycle of paint and correction: once the stored row is the wanted one, no
    // further paint is asked for.
    if (stored == *first) return false;
    stored = *first;
    return true;
}

// The focus itself stays, so the next key that needs it can show the ring at the same place if
// that is still valid.
bool hide_focus_ring(PanelState& panel) { return std::exchange(panel.ring_shown, false); }

PanelEffects press_region_middle(AppState& app, const HitRegion& region, const WorkAreaOf& work_area_of) {
    const PointF middle{(region.rect.left + region.rect.right) / 2, (region.rect.top + region.rect.bottom) / 2};
    const HitContext context{app.panel.hit_map, app.settings, dip_size(app.panel_rect, app.panel_scale), false};
    const PressDecision press = decide_press(context, middle);
    // Something else may lie on top at the middle, or the frame test may claim the point. The
    // press is then dropped rather than given to the wrong target.
    if (press.region != region) return {};
    // From DIP in the panel to screen pixels, as apply_press expects: with the panel's left at
    // 200, a scale of 1.5 and a middle x of 120, the result is 380.
    const PointI screen{round_to_i32(app.panel_rect.left + static_cast<double>(middle.x) * app.panel_scale),
                        round_to_i32(app.panel_rect.top + static_cast<double>(middle.y) * app.panel_scale)};
    PanelEffects effects = apply_press(app, press, middle, screen, work_area_of);
    // Set after apply_press, so that it holds whatever effects the press returned.
    effects.close_editor = true;
    return effects;
}
