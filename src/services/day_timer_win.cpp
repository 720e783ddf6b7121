#include "services/day_timer_win.h"

#include "dates/current_day.h"
#include "services/day_timer.h"
#include "state/control_timers.h"

void arm_day_timer(HWND control_window) noexcept {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    SetTimer(control_window, TIMER_DAY, day_timer_delay_ms(now.wHour, now.wMinute, now.wSecond), nullptr);
}

bool check_today(AppState& app, HWND control_window) noexcept {
    const DayNumber today = current_day();
    arm_day_timer(control_window);
    if (app.today == today) return false;
    app.today = today;
    return true;
}
