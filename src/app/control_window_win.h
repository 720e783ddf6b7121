#pragma once
// The hidden control window "TavolinCtl": the receiver of everything that is
// not the panel's, and the window whose destruction ends the program.
#include <windows.h>

inline constexpr wchar_t control_window_class[] = L"TavolinCtl";

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// Never shown; null when it cannot be created.
[[nodiscard]] HWND create_control_window(HINSTANCE instance);

#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
// In builds that count refused loans, the control window answers this
// registered message with 1 + the number of loans refused so far, so that a
// test in another process can see that no message was left undone (0, the
// default answer, means the count is not there).
inline constexpr wchar_t refused_loans_message_name[] = L"Tavolin.RefusedLoans";
#endif
