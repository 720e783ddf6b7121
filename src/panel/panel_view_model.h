#pragma once
// The paint's inputs that are not the settings or the tasks, gathered from
// the panel's state.
#include "dates/civil_date.h"
#include "model/settings.h"
#include "model/task_store.h"
#include "render/panel_view.h"
#include "state/panel_state.h"

struct PanelViewSource {
    const PanelState& panel;
    RectI rect;  // screen pixels
    float scale = 1;
    DayNumber today = 0;
    bool save_failed = false;
    bool fills_work_area = false;
    // The tasks, for a running task drag (whether the dragged task lies in the list).
    const TaskStore* store = nullptr;
    // The quick-add hotkey in effect (a Hotkey's value; 0: none), named in the empty list's hint.
    std::uint32_t hotkey_in_effect = 0;
    // Another computer's changes were just merged in (the header says so).
    bool merged_notice = false;
};

PanelView make_panel_view(const PanelViewSource& source);
