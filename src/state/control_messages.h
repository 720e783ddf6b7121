#pragma once
// The control window's private messages. The control window handles them;
// the code that makes them happen names them from here.
#include <cstdint>

// The notification icon's mouse messages: lParam is the plain mouse message
// (WM_LBUTTONUP, WM_RBUTTONUP, ...), since no newer notification version is asked for.
inline constexpr std::uint32_t WM_TRAY_CALLBACK = 0x8001;
// The notification icon's id on the control window.
inline constexpr std::uint32_t tray_icon_id = 1;
// Posted by set_pin_and_lock after the pinned or locked flag changed:
// wParam 1 when the panel must become the other kind of window (separate or
// desktop), 0 when only the lock badge must follow; lParam 0.
inline constexpr std::uint32_t WM_PANEL_MODE = 0x8002;
// Posted by the data folder's watcher thread when something in the folder
// changed; the control window waits for the burst to settle (a sync client
// writes in several steps, our own save writes a temporary file, a backup and
// renames) and then looks at the data file. wParam and lParam 0.
inline constexpr std::uint32_t WM_DATA_FILE_CHANGED = 0x8003;
// Posted by the program itself after another program's version of the data
// file was kept beside it under a ".conflict" name, so that the message about
// it is shown once the state is given back. wParam and lParam 0.
inline constexpr std::uint32_t WM_DATA_FILE_KEPT = 0x8004;
// Posted by the save writer's thread after it wrote a save (or failed to):
// the control window takes the outcomes waiting in the queue into the state
// (the save-failed flag, the data file's stamp, the copies kept aside).
// wParam and lParam 0.
inline constexpr std::uint32_t WM_SAVE_WRITTEN = 0x8005;
