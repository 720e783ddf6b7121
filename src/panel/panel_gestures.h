#pragma once
// What the panel does with the left and right buttons and the wheel, decided
// and applied to AppState without any system call. The window side reads the
// pointer and the system and runs these as steps (panel_step_win.h), which
// carry out what the answer asks for: save, repaint, capture the pointer, or
// a window action (an editor, a menu, the clipboard, minimizing, moving the
// window).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "menu/menu_contents.h"
#include "model/geometry.h"
#include "model/settings.h"
#include "model/task_store.h"
#include "panel/area_scroll.h"
#include "panel/calendar_paging.h"
#include "panel/hit_test.h"
#include "panel/panel_geometry.h"
#include "render/hit_map.h"
#include "state/app_state.h"
#include "state/editor_request.h"
#include "state/panel_effects.h"
#include "state/panel_state.h"

// The work area of the monitor nearest to a rectangle (screen pixels).
using WorkAreaOf = std::function<RectI(RectI)>;

// --- the press ---

enum class PressAction {
    Ignore,   // a locked panel away from its lock button: not even the editor closes
    Nothing,  // the editor closes, nothing more
    StartTaskDrag,
    StartSplitter,
    StartColumns,
    StartResize,
    MoveWindow,  // empty header space: the window follows the pointer
    OpenPromptEditor,
    CopyPrompt,
    OpenNewTaskEditor,
    TogglePin,
    ToggleLock,
    OpenSettingsMenu,
    Minimize,
    MaximizeOrRestore,
    SetPeriod,
    WeekBack,
    WeekForward,
    Today,
    ToggleDone,
    DeleteTask,
    SwitchView,
    Scroll,           // a footer: "{n} more ↓" or "↑ to top"
    Undo,             // the header's "Undo" chip
    DragScrollThumb,  // a long area's scroll indicator
};

struct PressDecision {
    PressAction action = PressAction::Nothing;
    HitRegion region;  // the topmost region under the press (when there was one)
    FrameHit frame;
    bool operator==(const PressDecision&) const = default;
};

// What a left press at p (DIP) does, from the frame test and the region under it.
PressDecision decide_press(const HitContext& context, PointF p);

// Starts a gesture or does an immediate action of a press; the actions that
// need the system (an editor, a menu, the clipboard, minimizing, moving the
// window) are asked for in the effects.
// message_pos: the pointer at the press in screen pixels (for a resize and
// the header's move). A press of the "Undo" chip takes back the last step.
PanelEffects apply_press(AppState& app, const PressDecision& press, PointF p, PointI message_pos,
                         const WorkAreaOf& work_area_of);

// --- the gestures ---

// The panel rectangle while an edge or corner is dragged; cursor in screen
// pixels, minimum in pixels.
RectI resized_rect(const ResizeGesture& gesture, PointI cursor, SizeI minimum);

// The list height (stacked) or width while the splitter is dragged; panel
// height in DIP from the stored rectangle, saved width from the settings.
std::int32_t splitter_size(const SplitterGesture& gesture, PointF p, float panel_height, std::int32_t saved_width);

// The narrowest a column may be dragged, DIP.
inline constexpr float column_min_width = day_column_min_width;

// The seven column weights after the divider right of column i moved by d DIP.
std::array<std::int32_t, 7> dragged_column_weights(const std::array<float, 7>& widths, std::size_t i, float d);

// The calendar's seven column widths as the last paint laid them out: the
// first seven day areas, which sit in the seven columns. Nothing when the
// calendar does not show seven columns.
std::optional<std::array<float, 7>> column_widths_of(const PanelHitMap& map);

// A pointer move while a gesture runs: p is the position in DIP, cursor the
// pointer in screen pixels (a resize follows the screen, not the window).
PanelEffects move_gesture(AppState& app, PointF p, PointI cursor);

// The editor a press opens at once: the prompt's button or an area's "+ add" row.
std::optional<EditorRequest> editor_for_press(const PressDecision& press);

// Ends the running gesture: completed at the release, not completed when the
// capture was taken away. The gesture is none afterwards. A drop that changed
// the tasks offers the "Undo" chip; a plain click on a task edits it.
PanelEffects end_gesture(AppState& app, bool completed, const WorkAreaOf& work_area_of);

// Escape during a task drag cancels it; true when there was one to cancel.
bool cancel_task_drag(PanelState& panel);

// --- the right button ---

struct RightButtonTarget {
    enum class Kind { Nothing, TaskMenu, DayMenu, SettingsMenu };
    Kind kind = Kind::Nothing;
    std::int32_t task_id = 0;  // TaskMenu
    DayNumber day = 0;         // DayMenu
    bool operator==(const RightButtonTarget&) const = default;
};

// Which menu a right-button release at p (DIP) opens; in_header_band from
// the release's pixel y.
RightButtonTarget decide_right_button(const PanelState& panel, const Settings& settings, PointF p, bool in_header_band);

// Applies the task menu's choice (nothing chosen: nothing); a delete offers
// the "Undo" chip; the editor and "Copy prompt" are asked for in the effects.
PanelEffects apply_task_menu_choice(AppState& app, std::int32_t task_id, std::optional<std::uint64_t> choice);

// Applies the day menu's choice: a colour item colours the day (20 removes it).
PanelEffects apply_day_menu_choice(AppState& app, DayNumber day, std::optional<std::uint64_t> choice);

// --- undo and redo ---

enum class HistoryKey { None, Undo, Redo };

// What a key press does to the history while the panel has the keyboard:
// Ctrl + Z undoes, Ctrl + Y and Ctrl + Shift + Z redo; Alt with them, or any
// other key, nothing.
HistoryKey history_key(std::uint32_t virtual_key, bool ctrl, bool shift, bool alt);

// Undoes or redoes from the panel (a key or the "Undo" chip): nothing while
// the editor is open or a gesture runs, which own the keys and the pointer.
// The store is saved when it changed.
PanelEffects apply_history_key(AppState& app, HistoryKey key);

// --- the view ---

// The two view buttons: the calendar's (a payload of 0) and the list's.
enum class ViewToggle { Calendar, List };

// The collapsed view after a toggle.
ViewMode toggled_view(ViewMode view, ViewToggle toggle);

// Shows the new view: the panel keeps its left and top, takes its fitted
// size, and the hovered row goes.
PanelEffects set_view(AppState& app, ViewMode view, const WorkAreaOf& work_area_of);

// --- the restore rectangle ---

// Moves a full-size panel to its restore rectangle (restore_rect): for a
// header drag under the pointer (restore_rect_at_pointer); otherwise as it
// is, fitted into the work area. The back rectangle is used up; the new place
// and size are saved.
PanelEffects apply_restore_rect(AppState& app, RectI restore, std::optional<HeaderDrag> drag,
                                const WorkAreaOf& work_area_of);
