#pragma once
// Window attributes of the Desktop Window Manager that Windows 11 added and
// the mingw-w64 headers lack, from their public documentation. Older systems
// refuse them, which is harmless: the window keeps the system's frame.
#include <windows.h>

inline constexpr DWORD dwm_window_corner_preference = 33;  // DWMWA_WINDOW_CORNER_PREFERENCE
inline constexpr DWORD dwm_border_color = 34;              // DWMWA_BORDER_COLOR, a COLORREF
inline constexpr DWORD dwm_corner_round = 2;               // DWMWCP_ROUND
