#pragma once
// The panel's side of every step (state/step_runner.h): the panel painted
// with the state taken, then presented, and the window actions done in their
// order once the state is given back.
#include <windows.h>

#include <utility>

#include "state/step_runner.h"

// The one window side, installed in the state at start-up.
StepWindowSide& panel_window_side() noexcept;

// A step for a message of this panel window: nothing when it is no longer the current panel.
template <class Step>
bool run_panel_step(HWND window, Step&& step) {
    return run_step(StepScope::of_panel(window), std::forward<Step>(step));
}
