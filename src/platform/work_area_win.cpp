/*
 * Asks the monitor nearest the point for its work area, with the virtual screen's bounds as the
 * fallback.
 */
#include "platform/work_area_win.h"

RECT work_area_at(POINT point) noexcept {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize holds the structure's size.
    info.cbSize = sizeof(MONITORINFO);
    if (GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}
