#pragma once
// The control window's share of the saves written on the writer's thread:
// the writer's news posted to it, taking the outcomes into the state, and
// waiting for the last save when the program or the session ends.
#include <windows.h>

#include <functional>

// What the writer calls after each save: posts WM_SAVE_WRITTEN to control.
std::function<void()> post_save_written_to(HWND control);

// WM_SAVE_WRITTEN (and TIMER_SAVE_WRITTEN): takes the outcomes into the state
// and repaints when the save-failed flag changed; tries again shortly when
// the state is lent out.
void on_save_written(HWND control) noexcept;

// Waits, within the writer's bound, until every save posted has reached the
// disk (the end of the program, the session's end, an update's close).
void wait_for_last_save() noexcept;
