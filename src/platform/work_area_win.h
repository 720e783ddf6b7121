#pragma once
// The work area (the monitor without the taskbar) where a window is to open.
#include <windows.h>

// The work area of the monitor nearest to a point. Should the monitor's
// facts be unavailable, the whole virtual screen: a window placed in it still
// lands on some monitor, where an empty area would give it no size at all.
RECT work_area_at(POINT point) noexcept;
