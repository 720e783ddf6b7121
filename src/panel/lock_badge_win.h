#pragma once
// The lock badge "TavolinLock": a practically invisible window over a locked
// panel's lock button. The locked panel lets every click through to what
// lies below; the badge still takes the pointer there, so the lock button
// highlights, unlocks with a click and opens the settings menu with a right click.
#include <windows.h>

inline constexpr wchar_t lock_badge_window_class[] = L"TavolinLock";

LRESULT CALLBACK lock_badge_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
