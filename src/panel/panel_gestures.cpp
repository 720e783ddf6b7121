/*
 * Turns mouse presses, moves and releases, menu choices and history keys on the panel into changes
 * of AppState, and returns PanelEffects that tell the caller what is left to do, such as repaint,
 * save, capture or open an editor. A press goes through decide_press, which only reads, and then
 * apply_press, which may store a gesture in app.panel.gesture; move_gesture updates the state
 * while it lasts, and end_gesture takes it out and settles the result. Sizes dragged are written
 * to the state on each move but saved only at the end.
 */
#include "panel/panel_gestures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <variant>

#include "panel/panel_geometry.h"
#include "panel/task_drop.h"
#include "render/layout_rules.h"
#include "state/task_changes.h"

namespace {

constexpr float drag_threshold = 6;  // DIP, horizontal plus vertical distance

// The splitter's limits, DIP.
constexpr std::int32_t calendar_min_height = 250;  // below the stacked list
constexpr std::int32_t list_min_height = 60;

// While the panel is pinned, both kinds of splitter are dead. A kind without a case of its own
// falls out of the switch and does nothing.
PressAction action_for_kind(const HitRegion& r, const Settings& settings) {
    switch (r.kind) {
        case HitKind::RowText:
        case HitKind::RowLinkMark:  // a press on the mark is one on the task's text
            return PressAction::StartTaskDrag;
        case HitKind::ListSplitter:
            return settings.pinned ? PressAction::Nothing : PressAction::StartSplitter;
        case HitKind::ColumnSplitter:
            return settings.pinned ? PressAction::Nothing : PressAction::StartColumns;
        case HitKind::RowPromptButton:
            return PressAction::OpenPromptEditor;
        case HitKind::RowCopyPromptButton:
            return PressAction::CopyPrompt;
        case HitKind::AddRow:
            return PressAction::OpenNewTaskEditor;
        case HitKind::TaskArea:
            return PressAction::Nothing;
        case HitKind::PinButton:
            return PressAction::TogglePin;
        case HitKind::LockButton:
            return PressAction::ToggleLock;
        case HitKind::SettingsButton:
            return PressAction::OpenSettingsMenu;
        case HitKind::MinimizeButton:
            return PressAction::Minimize;
        case HitKind::MaximizeButton:
            return PressAction::MaximizeOrRestore;
        case HitKind::PeriodChip:
            return PressAction::SetPeriod;
        case HitKind::WeekBackChip:
            return PressAction::WeekBack;
        case HitKind::WeekForwardChip:
            return PressAction::WeekForward;
        case HitKind::TodayChip:
            return PressAction::Today;
        case HitKind::RowDoneToggle:
            return PressAction::ToggleDone;
        case HitKind::RowDeleteButton:
            return PressAction::DeleteTask;
        case HitKind::ViewToggle:
            return PressAction::SwitchView;
        case HitKind::ListFooter:
        case HitKind::DayFooter:
            return PressAction::Scroll;
        case HitKind::UndoChip:
            return PressAction::Undo;
        case HitKind::ScrollIndicator:
            return PressAction::DragScrollThumb;
    }
    return PressAction::Nothing;
}

// Filled by position, so it depends on the order of PanelEffects' members.
PanelEffects start_capture() { return {false, false, true, false}; }

// The window itself isn't touched here: the command and the point it was given at are handed to
// the caller to carry out.
PanelEffects window_command(WindowCommand command, PointI at) {
    PanelEffects effects;
    effects.command = command;
    effects.command_at = at;
    return effects;
}

}  // namespace

// Changes nothing in the state. The region is copied into the decision, so the decision doesn't
// point into the hit map, which a later paint may replace.
PressDecision decide_press(const HitContext& context, PointF p) {
    PressDecision decision;
    decision.frame = frame_hit_test(context, p);
    const HitRegion* r = find_hit(context.map, p);
    if (r != nullptr) decision.region = *r;
    // Comes before the frame is looked at, so a locked panel can't be moved or resized either. The
    // lock button has to stay out of this, or the panel could not be unlocked by a press.
    if (context.settings.locked && (r == nullptr || r->kind != HitKind::LockButton)) {
        decision.action = PressAction::Ignore;
        return decision;
    }
    // The frame goes before the region: a button that lies under a resize edge starts a resize,
    // and its own action counts only in the client part.
    switch (decision.frame.kind) {
        case FrameHit::Kind::Client:
            decision.action = r == nullptr ? PressAction::Nothing : action_for_kind(*r, context.settings);
            break;
        case FrameHit::Kind::Edges:
            decision.action = PressAction::StartResize;
            break;
        case FrameHit::Kind::Caption:
            decision.action = PressAction::MoveWindow;
            break;
    }
    return decision;
}

// What r.a and r.b hold depends on the kind of region: a task id for the row actions, a number of
// days for the period chips, a day or a row for the footers.
PanelEffects apply_press(AppState& app, const PressDecision& press, PointF p, PointI message_pos,
                         const WorkAreaOf& work_area_of) {
    const HitRegion& r = press.region;
    PanelState& panel = app.panel;
    // The two actions that open an editor are answered here and have no case in the switch below.
    if (std::optional<EditorRequest> editor = editor_for_press(press)) {
        PanelEffects effects;
        effects.open_editor = std::move(editor);
        return effects;
    }
    switch (press.action) {
        case PressAction::StartTaskDrag:
            // Not yet a drag: moved stays false until move_task_drag sees the pointer go far
            // enough, and end_gesture takes a press that never moved as a click.
            panel.gesture = TaskDragGesture{static_cast<std::int32_t>(r.a), p, false, p};
            return start_capture();
        case PressAction::StartSplitter: {
            const SizeF size = dip_size(app.panel_rect, app.panel_scale);
            const bool stacked = is_stacked(app.settings, size.width, size.height);
            // Beside the calendar the drag starts from the list as laid out,
            // which a narrow panel may have made narrower than the saved width.
            const std::int32_t list_width = truncate_to_i32(laid_list_width(app.settings, size.width));
            // The direction is settled at the press and kept in the gesture, so the whole drag
            // reads the same coordinate and changes the same setting, even if the layout turns
            // meanwhile.
            panel.gesture =
                SplitterGesture{stacked ? p.y : p.x, stacked ? app.settings.list_height : list_width, stacked};
            return start_capture();
        }
        case PressAction::StartColumns: {
            const std::optional<std::array<float, 7>> widths = column_widths_of(panel.hit_map);
            // Divider b lies right of column b, so of seven columns only 0 to 5 have one. Without
            // seven measured columns there is nothing to start from, and no gesture begins.
            if (!widths || r.b > 5) return {};
            panel.gesture = ColumnsGesture{p.x, *widths, static_cast<std::size_t>(r.b)};
            return start_capture();
        }
        case PressAction::DragScrollThumb:
            return start_thumb_drag(panel, area_from_payload(r.a, r.b), p);
        case PressAction::StartResize:
            // Takes the message's position in pixels, not p: dragging the left or top edge moves
            // the client area, and p with it. The starting rectangle is kept because each move is
            // worked out from it afresh.
            panel.gesture = ResizeGesture{message_pos,     app.panel_rect,    press.frame.left,
                                          press.frame.top, press.frame.right, press.frame.bottom};
            return start_capture();
        case PressAction::SetPeriod:
            app.settings.period_days = static_cast<std::int32_t>(r.a);
            // Rows scrolled to under the old period don't carry over to the new one.
            panel.first_rows.clear();
            return save_and_repaint();
        case PressAction::WeekBack:
        case PressAction::WeekForward:
            // The week offset belongs to the panel's state, not to the settings, so a repaint is
            // enough and nothing is saved.
            panel.week_offset = shifted_week_offset(panel.week_offset, app.settings.period_days,
                                                    press.action == PressAction::WeekForward);
            return repaint_only();
        case PressAction::Today: {
            panel.week_offset = 0;
            if (app.settings.view != ViewMode::ListOnly) return repaint_only();
            // The list alone shows no calendar to go to today in; from ListOnly the calendar
            // toggle gives Both.
            PanelEffects effects = set_view(app, toggled_view(app.settings.view, ViewToggle::Calendar), work_area_of);
            effects.sync_placement = true;
            return effects;
        }
        case PressAction::ToggleDone:
            // Saved and repainted even when the task has gone meanwhile.
            record_change(app, [&](TaskStore& store) { store.toggle_done(static_cast<std::int32_t>(r.a)); });
            return save_and_repaint();
        case PressAction::DeleteTask: {
            const bool removed =
                record_change(app, [&](TaskStore& store) { store.remove_task(static_cast<std::int32_t>(r.a)); });
            // The hovered row may be the one just removed, or another may have moved under the
            // pointer.
            panel.hover.row.reset();
            return removed ? offering_undo(app) : save_and_repaint();
        }
        case PressAction::Undo:
            // Only while the chip still offers it: a step since then ended it.
            if (!panel.undo_chip) return {};
            return apply_history_key(app, HistoryKey::Undo);
        case PressAction::SwitchView: {
            PanelEffects effects = set_view(
                app, toggled_view(app.settings.view, (r.a & 0xFF) == 0 ? ViewToggle::Calendar : ViewToggle::List),
                work_area_of);
            effects.sync_placement = true;
            return effects;
        }
        case PressAction::Scroll:
            // The footer's region already carries the row to show first, in r.b, so nothing is
            // counted here; r.a names the day unless it is the undated list's footer.
            panel.first_rows[r.kind == HitKind::ListFooter
                                 ? AreaKey::undated()
                                 : AreaKey::of_day(static_cast<DayNumber>(static_cast<std::int32_t>(r.a)))] = r.b;
            return repaint_only();
        case PressAction::CopyPrompt: {
            PanelEffects effects;
            effects.copy_prompt = static_cast<std::int32_t>(r.a);
            return effects;
        }
        case PressAction::OpenSettingsMenu: {
            PanelEffects effects;
            effects.menu = MenuOpening{MenuOpening::Kind::Settings, 0, 0, std::nullopt, r.rect};
            return effects;
        }
        case PressAction::Minimize:
            return window_command(WindowCommand::Minimize, message_pos);
        case PressAction::MaximizeOrRestore:
            return window_command(WindowCommand::MaximizeOrRestore, message_pos);
        case PressAction::MoveWindow:
            return window_command(WindowCommand::MoveByHeader, message_pos);
        case PressAction::TogglePin:
            return window_command(WindowCommand::TogglePin, message_pos);
        case PressAction::ToggleLock:
            return window_command(WindowCommand::ToggleLock, message_pos);
        default:
            return {};
    }
}

// Each dragged edge is measured from the starting rectangle and stops at the minimum size from the
// opposite edge, which stays put. With the left edge at 100, the right at 1140 and a minimum width
// of 600, a pull of 500 to the right stops at 540, not 600.
RectI resized_rect(const ResizeGesture& g, PointI cursor, SizeI minimum) {
    const std::int64_t dx = std::int64_t{cursor.x} - g.press.x;
    const std::int64_t dy = std::int64_t{cursor.y} - g.press.y;
    std::int64_t left = g.start.left, top = g.start.top, right = g.start.right, bottom = g.start.bottom;
    if (g.left) left = std::min(left + dx, right - minimum.width);
    if (g.top) top = std::min(top + dy, bottom - minimum.height);
    if (g.right) right = std::max(right + dx, left + minimum.width);
    if (g.bottom) bottom = std::max(bottom + dy, top + minimum.height);
    return {clamp_to_i32(left), clamp_to_i32(top), clamp_to_i32(right), clamp_to_i32(bottom)};
}

std::int32_t splitter_size(const SplitterGesture& g, PointF p, float panel_height, std::int32_t saved_width) {
    const float coordinate = g.stacked ? p.y : p.x;
    // Counted from the press rather than from the last move, so after running past a limit the
    // splitter is under the pointer again once that comes back.
    const std::int64_t delta = truncate_to_i32(static_cast<double>(coordinate) - g.start_coordinate);
    const std::int64_t wanted = std::int64_t{g.start_size} + delta;
    // The smallest value wins over the largest: a panel too small for both limits gets it.
    if (g.stacked) {
        // In a stacked panel 300 high at most 50 would be left for the list, so the limit below
        // gives it 60 and the calendar gets less than its minimum.
        const std::int64_t largest = std::int64_t{truncate_to_i32(panel_height)} - header_height - calendar_min_height;
        return clamp_to_i32(std::max<std::int64_t>(std::min(wanted, largest), list_min_height));
    }
    const std::int64_t largest = std::int64_t{saved_width} - calendar_min_width;
    return clamp_to_i32(std::max<std::int64_t>(std::min(wanted, largest), list_min_width));
}

// Column i takes the movement, and the columns to its right share what is left in proportion to
// their widths; those to its left stay. Seven columns of 100 with i = 2 and d = 50 give 150 for
// column 2 and 350 / 400 of 100, so 87.5, for the four after it, if the minimum allows. The
// weights are then 1000, 1000, 1500 and four times 875.
std::array<std::int32_t, 7> dragged_column_weights(const std::array<float, 7>& w, std::size_t i, float d) {
    std::array<float, 7> widths = w;
    if (i <= 5) {
        constexpr float minimum = column_min_width;
        float rest = 0;  // J: the columns right of column i
        for (std::size_t k = i + 1; k < 7; ++k) rest += w[k];
        // Column i may grow only until each of the 6 - i columns to its right is down to the
        // minimum width.
        float g = std::min(w[i] + rest - static_cast<float>(6 - i) * minimum, w[i] + d);
        g = std::max(g, minimum);
        widths[i] = g;
        const float f = rest > 0 ? (w[i] + rest - g) / rest : 0;
        // A narrow column is held at the minimum even when its share is less, so the widths can
        // then add up to more than before.
        for (std::size_t k = i + 1; k < 7; ++k) widths[k] = std::max(w[k] * f, minimum);
    }
    std::array<std::int32_t, 7> weights{};
    // Ten times the width keeps a tenth of a DIP in a whole number.
    for (std::size_t k = 0; k < 7; ++k) weights[k] = round_to_i32(static_cast<double>(widths[k]) * 10);
    return weights;
}

// Reads the widths from the last hit map, not from the settings, so a drag starts from what is on
// the screen. The regions are taken in the map's order, which must be the columns' order for a
// divider's index to fit them.
std::optional<std::array<float, 7>> column_widths_of(const PanelHitMap& map) {
    std::array<float, 7> widths{};
    std::size_t found = 0;
    for (const HitRegion& region : map.regions()) {
        if (region.kind != HitKind::TaskArea || region.a != 1) continue;
        widths[found++] = region.rect.width();
        if (found == 7) break;
    }
    const bool has_dividers = std::any_of(map.regions().begin(), map.regions().end(), [](const HitRegion& region) {
        return region.kind == HitKind::ColumnSplitter;
    });
    // Seven areas aren't enough: without a column divider in the map the widths are not given out.
    if (found < 7 || !has_dividers) return std::nullopt;
    return widths;
}

namespace {

// The minimum is worked out anew for the panel's present size on each move. Only panel_rect
// changes here; the settings follow in end_gesture, and an unchanged rectangle costs no repaint.
PanelEffects move_resize(AppState& app, const ResizeGesture& g, PointI cursor) {
    const SizeF size = dip_size(app.panel_rect, app.panel_scale);
    const SizeI minimum_dip = minimum_size_dip(app.settings, size.width, size.height);
    const SizeI minimum{truncate_to_i32(static_cast<double>(minimum_dip.width) * app.panel_scale),
                        truncate_to_i32(static_cast<double>(minimum_dip.height) * app.panel_scale)};
    const RectI rect = resized_rect(g, cursor, minimum);
    if (rect == app.panel_rect) return {};
    app.panel_rect = rect;
    return repaint_only();
}

PanelEffects move_splitter(AppState& app, const SplitterGesture& g, PointF p) {
    const float height = dip_size(app.panel_rect, app.panel_scale).height;
    const std::int32_t size = splitter_size(g, p, height, app.settings.size.width);
    // The setting itself is changed during the drag, since the next paint lays the panel out from
    // it; writing it out waits for end_gesture.
    std::int32_t& stored = g.stacked ? app.settings.list_height : app.settings.list_width;
    if (size == stored) return {};
    stored = size;
    return repaint_only();
}

PanelEffects move_columns(AppState& app, const ColumnsGesture& g, PointF p) {
    const std::array<std::int32_t, 7> weights = dragged_column_weights(g.widths, g.index, p.x - g.start_x);
    if (weights == app.settings.column_weights) return {};
    app.settings.column_weights = weights;
    return repaint_only();
}

PanelEffects move_task_drag(PanelState& panel, TaskDragGesture& g, PointF p) {
    // Four DIP across and two down make 6, which is not yet a drag; the sum has to be more than
    // the threshold.
    const bool starts = !g.moved && std::fabs(p.x - g.press.x) + std::fabs(p.y - g.press.y) > drag_threshold;
    if (!starts && !(g.moved && p != g.current)) return {};
    // Never set back during the gesture: a task dragged away and returned to its starting point is
    // dropped there, not clicked.
    g.moved = true;
    g.current = p;
    panel.hover.button.reset();
    return repaint_only();
}

}  // namespace

// The gesture is held by reference into app, so the functions called here may change it but must
// not replace it. A resize follows the cursor in pixels, the others the point in DIP.
PanelEffects move_gesture(AppState& app, PointF p, PointI cursor) {
    PanelGesture& gesture = app.panel.gesture;
    if (const auto* resize = std::get_if<ResizeGesture>(&gesture)) return move_resize(app, *resize, cursor);
    if (const auto* splitter = std::get_if<SplitterGesture>(&gesture)) return move_splitter(app, *splitter, p);
    if (const auto* columns = std::get_if<ColumnsGesture>(&gesture)) return move_columns(app, *columns, p);
    if (auto* drag = std::get_if<TaskDragGesture>(&gesture)) return move_task_drag(app.panel, *drag, p);
    if (const auto* thumb = std::get_if<ScrollThumbGesture>(&gesture)) return move_thumb_drag(app.panel, *thumb, p);
    return {};
}

// Needs only the decision, not the state, so a caller can learn whether a press opens an editor
// before applying it.
std::optional<EditorRequest> editor_for_press(const PressDecision& press) {
    const HitRegion& r = press.region;
    if (press.action == PressAction::OpenPromptEditor) {
        return PromptEditRequest{static_cast<std::int32_t>(r.a)};
    }
    if (press.action == PressAction::OpenNewTaskEditor) {
        return NewTaskRequest{area_from_payload(r.a, r.b)};
    }
    return std::nullopt;
}

// Whether the gesture was completed matters only to a task drag: a resize, a splitter or a column
// drag keeps what it reached either way. A scroll thumb leaves nothing to settle.
PanelEffects end_gesture(AppState& app, bool completed, const WorkAreaOf& work_area_of) {
    // Taken out first, so the state holds no running gesture while the result is applied; the copy
    // keeps the details needed below.
    const PanelGesture gesture = std::exchange(app.panel.gesture, NoGesture{});
    PanelEffects end;
    if (const auto* resize = std::get_if<ResizeGesture>(&gesture)) {
        // An edge pressed and let go without moving keeps the saved back rectangle, which a real
        // resize drops.
        if (app.panel_rect == resize->start) return end;
        // Has to come before the fitting, because fitted_reference and fitted_rect both read the
        // position and size stored here. The fitted corner is then stored again, as fitting may
        // have moved it.
        set_size_from_rect(app.settings, app.panel_rect, app.panel_scale);
        app.settings.restore_rect.reset();
        const RectI reference = fitted_reference(app.settings, app.panel_scale);
        app.panel_rect = fitted_rect(app.settings, app.panel_scale, work_area_of(reference));
        app.settings.position = PointI{app.panel_rect.left, app.panel_rect.top};
        end = save_and_repaint();
    } else if (std::holds_alternative<SplitterGesture>(gesture) || std::holds_alternative<ColumnsGesture>(gesture)) {
        end = save_and_repaint();
    } else if (const auto* drag = std::get_if<TaskDragGesture>(&gesture)) {
        if (!drag->moved) {
            // A plain click edits the task.
            if (completed) end.open_editor = TextEditRequest{drag->task_id};
            return end;
        }
        app.panel.hover.row.reset();
        app.panel.hover.area.reset();
        // Repaints even a cancelled drag or one let go outside any target, to take the dragged
        // task off the picture.
        end.repaint = true;
        if (!completed) return end;
        // The target is looked up at the last point move_task_drag stored, since the point of
        // release isn't passed in.
        if (const std::optional<DropTarget> target = drop_target(app.panel.hit_map, drag->current)) {
            const std::int32_t task_id = drag->task_id;
            if (record_change(app, [&](TaskStore& store) { drop_task(store, task_id, *target); })) {
                end = offering_undo(app);
            }
        }
    }
    return end;
}

// Drops the drag without placing the task or opening an editor, unlike end_gesture. No repaint is
// asked for here; the result tells the caller that a drag was ended.
bool cancel_task_drag(PanelState& panel) {
    if (!std::holds_alternative<TaskDragGesture>(panel.gesture)) return false;
    panel.gesture = NoGesture{};
    return true;
}

// The row is tried before the area around it, so a task's menu wins over its day's. The undated
// list has no day menu, and a locked panel or a running gesture leaves only the settings menu in
// the header.
RightButtonTarget decide_right_button(const PanelState& panel, const Settings& settings, PointF p,
                                      bool in_header_band) {
    if (!settings.locked && !gesture_running(panel)) {
        if (const std::optional<std::int32_t> task = row_hit(panel.hit_map, p)) {
            return {RightButtonTarget::Kind::TaskMenu, *task, 0};
        }
        if (const std::optional<AreaKey> area = area_hit(panel.hit_map, p); area && !area->is_undated()) {
            return {RightButtonTarget::Kind::DayMenu, 0, area->day()};
        }
    }
    if (in_header_band) return {RightButtonTarget::Kind::SettingsMenu, 0, 0};
    return {};
}

// No choice means no effect at all. Editing and copying only name the task for the caller, while
// removing and colouring change the store at once.
PanelEffects apply_task_menu_choice(AppState& app, std::int32_t task_id, std::optional<std::uint64_t> choice) {
    PanelEffects outcome;
    if (!choice) return outcome;
    switch (*choice) {
        case menu_id::edit:
            outcome.open_editor = TextEditRequest{task_id};
            break;
        case menu_id::prompt:
            outcome.open_editor = PromptEditRequest{task_id};
            break;
        case menu_id::copy_prompt:
            outcome.copy_prompt = task_id;
            break;
        case menu_id::remove: {
            const bool removed = record_change(app, [&](TaskStore& store) { store.remove_task(task_id); });
            app.panel.hover.row.reset();
            outcome = removed ? offering_undo(app) : save_and_repaint();
            break;
        }
        default:
            // Five ids in a row stand for the colours; the check keeps the cast within 0 to 4, and
            // other ids do nothing.
            if (*choice >= menu_id::colour_base && *choice <= menu_id::colour_base + 4) {
                const auto colour = static_cast<TaskColour>(*choice - menu_id::colour_base);
                record_change(app, [&](TaskStore& store) { store.set_task_colour(task_id, colour); });
                outcome = save_and_repaint();
            }
            break;
    }
    return outcome;
}

PanelEffects apply_day_menu_choice(AppState& app, DayNumber day, std::optional<std::uint64_t> choice) {
    if (!choice || *choice < menu_id::colour_base) return {};
    // set_day_colour stores at most purple.
    const std::uint64_t colour = std::min<std::uint64_t>(*choice - menu_id::colour_base, 4);
    record_change(app, [&](TaskStore& store) { store.set_day_colour(day, static_cast<TaskColour>(colour)); });
    return save_and_repaint();
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo; Ctrl+Shift+Y does nothing. Alt rules all of them
// out, since Windows reports AltGr as Ctrl with Alt and typing with it must not undo anything.
HistoryKey history_key(std::uint32_t virtual_key, bool ctrl, bool shift, bool alt) {
    if (!ctrl || alt) return HistoryKey::None;
    if (virtual_key == 'Z') return shift ? HistoryKey::Redo : HistoryKey::Undo;
    if (virtual_key == 'Y' && !shift) return HistoryKey::Redo;
    return HistoryKey::None;
}

PanelEffects apply_history_key(AppState& app, HistoryKey key) {
    // A step taken now could change the tasks under an open editor or a drag, so the key is
    // dropped, not put off. The undo chip comes through here too.
    if (key == HistoryKey::None || app.editor.is_open() || gesture_running(app.panel)) return {};
    // Read before the step, which may take the chip away.
    const bool was_shown = app.panel.undo_chip;
    const PanelEffects effects = key == HistoryKey::Undo ? undo_change(app) : redo_change(app);
    // The chip may have gone without a step to take back.
    if (effects == PanelEffects{} && was_shown) return repaint_only();
    return effects;
}

// Never hides both halves: turning off the only one shown brings up the other, so the calendar
// toggle leads from CalendarOnly to ListOnly. From Both, a toggle hides its own half.
ViewMode toggled_view(ViewMode view, ViewToggle toggle) {
    if (toggle == ViewToggle::Calendar) return view == ViewMode::ListOnly ? ViewMode::Both : ViewMode::ListOnly;
    return view == ViewMode::CalendarOnly ? ViewMode::Both : ViewMode::CalendarOnly;
}

PanelEffects set_view(AppState& app, ViewMode view, const WorkAreaOf& work_area_of) {
    // Set before the fitting, as the panel's width depends on the view: ListOnly takes it from the
    // list, the others from the full size.
    app.settings.view = view;
    // The present corner is stored first so that fitting starts from where the panel is, on the
    // monitor nearest to it. The size comes from the settings, not from panel_rect.
    app.settings.position = PointI{app.panel_rect.left, app.panel_rect.top};
    const RectI reference = fitted_reference(app.settings, app.panel_scale);
    app.panel_rect = fitted_rect(app.settings, app.panel_scale, work_area_of(reference));
    app.settings.position = PointI{app.panel_rect.left, app.panel_rect.top};
    app.panel.hover.row.reset();
    return save_and_repaint();
}

PanelEffects apply_restore_rect(AppState& app, RectI restore, std::optional<HeaderDrag> drag,
                                const WorkAreaOf& work_area_of) {
    // The old panel_rect is still needed here, to tell at what fraction of its width the header
    // was pressed.
    app.panel_rect = drag ? restore_rect_at_pointer(restore, app.panel_rect, *drag) : restore;
    set_size_from_rect(app.settings, app.panel_rect, app.panel_scale);
    app.settings.restore_rect.reset();
    // A dragged panel isn't pulled into the work area, because that could move the header away
    // from the pointer in the middle of the drag.
    if (!drag) {
        const RectI reference = fitted_reference(app.settings, app.panel_scale);
        app.panel_rect = fitted_rect(app.settings, app.panel_scale, work_area_of(reference));
    }
    return save_and_repaint();
}
