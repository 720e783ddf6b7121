#pragma once
// The task editor as the panel's presses, gestures and menus ask for it.
// Call these with the state given back: the editor's window is created and
// destroyed inside them.
#include "state/editor_request.h"

// A press that is not ignored first keeps what the open editor holds and closes it.
void close_editor_with_saving() noexcept;

// Opens the editor the press, the click on a task or the task menu asked for.
void open_editor_for(const EditorRequest& request) noexcept;
