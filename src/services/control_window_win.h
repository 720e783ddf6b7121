#pragma once
// The hidden control window "TavolinCtl": the receiver of everything that is
// not the panel's, and the window whose destruction ends the program.
#include <windows.h>

inline constexpr wchar_t control_window_class[] = L"TavolinCtl";

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// Never shown; null when it cannot be created.
HWND create_control_window(HINSTANCE instance);
