#pragma once
// What must happen after a step has changed the state. A step (a press, a
// key, a menu's choice, a timer, a reload) changes AppState and returns this;
// one runner carries it out in a fixed order: the save and the paint with the
// state taken, then, once the state is given back, the present and the
// window actions below, in the order they are declared.
#include <cstdint>
#include <optional>
#include <vector>

#include "dates/civil_date.h"
#include "model/geometry.h"
#include "state/control_timers.h"
#include "state/editor_request.h"

// A control-window timer to start (or start again) once the state is given back.
struct TimerStart {
    ControlTimer id = TIMER_DAY;
    std::uint32_t ms = 0;
    bool operator==(const TimerStart&) const = default;
};

// A popup menu to open once the state is given back. A panel that had the
// keyboard before the menu gets it back afterwards.
struct MenuOpening {
    enum class Kind { Task, Day, Settings };
    Kind kind = Kind::Settings;
    std::int32_t task_id = 0;  // Task
    DayNumber day = 0;         // Day
    // Screen pixels; nothing: at the pointer.
    std::optional<PointI> at{};
    // Settings: below the header's settings button (DIP), unless the press
    // that asks for it is the one that has just closed it.
    std::optional<RectF> below_button{};
    bool operator==(const MenuOpening&) const = default;
};

// What the panel's window does after a press, beyond painting.
enum class WindowCommand {
    None,
    Minimize,
    MaximizeOrRestore,
    MoveByHeader,  // the system's move loop, from the press
    TogglePin,
    ToggleLock,
    BringForward,  // a separate panel comes to the front, restored when minimized
};

struct PanelEffects {
    bool save = false;  // the full save
    // The panel is painted: where its drawing changed since the frame its
    // window shows, or whole when that frame cannot be drawn over (another
    // size, scale, theme, period or language, or none kept).
    bool repaint = false;
    bool capture = false;  // a gesture has started: capture the pointer
    // The system's normal rectangle must follow the panel (after the view changed).
    bool sync_placement = false;
    // The header's "Undo" chip has come on (a delete or a drop): its timer starts.
    bool offer_undo = false;

    // Paint for this rectangle (screen pixels), which the window takes when
    // the frame is presented, instead of the panel's stored one.
    std::optional<RectI> paint_rect{};

    // The window actions, with the state given back, in this order.
    bool release_capture = false;
    bool track_pointer_leave = false;  // the panel hears when the pointer leaves it, or rests for the hover time
    std::vector<TimerStart> start_timers{};
    std::vector<ControlTimer> stop_timers{};
    WindowCommand command = WindowCommand::None;
    PointI command_at{};                        // the pointer at the press that asked for the command, screen pixels
    std::optional<std::int32_t> copy_prompt{};  // this task's prompt goes to the clipboard
    bool close_editor = false;                  // what the open editor holds is kept, and it closes
    std::optional<EditorRequest> open_editor{};
    std::optional<MenuOpening> menu{};
    // After a key: the panel scrolls until the focused row shows.
    bool focus_into_view = false;

    bool operator==(const PanelEffects&) const = default;
};

// The effects of a change of the tasks or the settings: saved and painted.
inline PanelEffects save_and_repaint() {
    PanelEffects effects;
    effects.save = true;
    effects.repaint = true;
    return effects;
}

inline PanelEffects save_only() {
    PanelEffects effects;
    effects.save = true;
    return effects;
}

inline PanelEffects repaint_only() {
    PanelEffects effects;
    effects.repaint = true;
    return effects;
}
