#pragma once
// The selection grab: quick add takes the text selected in the foreground
// program by making that program copy it, and puts the clipboard back as it
// was. It runs on the control window: started by the quick-add hotkey, then
// one poll per tick of TIMER_GRAB_POLL, never blocking the thread.
#include <windows.h>

#include "state/pending_grab.h"

// Either opens the editor at once with an empty text (one of this program's
// windows is in front, the clipboard's owner hangs, the clipboard is busy, or
// its contents cannot or must not be copied aside), or saves the clipboard,
// sends Ctrl + Insert to the foreground program, leaves the pending grab in
// AppState and starts TIMER_GRAB_POLL. The caller closes an open editor first.
void start_grab(HWND control_window, QuickAddEditor editor) noexcept;

// One tick: once the copied text has arrived it is taken, the saved contents
// go back on the clipboard, the timer stops and the text goes to the editor
// (opened with it, or put into the editor that opened empty if it still is).
// After 8 ticks without a text the editor opens empty; after 70 the grab ends.
void poll_grab(HWND control_window) noexcept;
