#pragma once
// The quick-add hotkey's press, as the control window hands it over: the
// real quick-add editor for the selection grab, and the rules for a press
// that comes while a grab or an editor is under way.
#include <windows.h>

#include "state/pending_grab.h"

// The task editor in its quick-add mode, as the grab opens and fills it.
QuickAddEditor quick_add_editor();

// A press of the hotkey. While a grab waits for the copied text and its
// editor has not opened, the press is ignored. Otherwise an open editor is
// closed with saving; when it was the quick-add editor that is all (a second
// press closes it and keeps what was typed), else a new grab starts. With
// AppState unavailable the grab starts all the same.
void on_quick_add_hotkey(HWND control_window) noexcept;
