#pragma once
// What the control window owns besides its handle: made when the window is
// made (WM_NCCREATE) and ended when it ends (WM_NCDESTROY), so that none of
// it outlives the window or ends in a static destructor.
#include <windows.h>

#include "app/data_file_events_win.h"

struct ControlObjects {
    DataFileEvents data_file;
};

// WM_NCCREATE: false when they cannot be made (the window is then not made either).
[[nodiscard]] bool attach_control_objects(HWND control) noexcept;
// WM_NCDESTROY: ends them; a watch still running is stopped and waited for.
void detach_control_objects(HWND control) noexcept;
// Null before WM_NCCREATE and after WM_NCDESTROY.
ControlObjects* control_objects(HWND control) noexcept;
