#pragma once
// What the shell sends the control window: the notification icon's clicks
// and the taskbar's "TaskbarCreated" after the shell restarted.
#include <windows.h>

// The registered "TaskbarCreated" message, asked for once and kept for the
// life of the thread; 0 when it cannot be registered.
UINT taskbar_created_message() noexcept;

// A separate-window panel (neither pinned nor locked) is restored when
// minimized and made the foreground window; a pinned or locked one is left
// as it is, as is everything while AppState is unavailable.
void bring_panel_forward() noexcept;

// The notification icon's mouse message (lParam of WM_TRAY_CALLBACK): a left
// click brings a separate-window panel forward and opens the settings menu at
// the pointer otherwise; a right click opens the settings menu. Other mouse
// messages do nothing.
void on_tray_callback(LPARAM mouse_message) noexcept;

// The new taskbar gets the icon again, and the panel is built again, since a
// pinned panel belonged to the old desktop window.
void on_taskbar_created() noexcept;
