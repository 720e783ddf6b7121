#include "services/day_timer_win.h"

#include "app/app_state.h"
#include "dates/current_day.h"
#include "panel/panel_window_win.h"
#include "services/day_timer.h"

void arm_day_timer(HWND control_window) noexcept {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    SetTimer(control_window, TIMER_DAY, day_timer_delay_ms(now.wHour, now.wMinute, now.wSecond), nullptr);
}

void check_today(HWND control_window) noexcept {
    const DayNumber today = current_day();
    with_app([&](AppState& app) {
        if (app.today == today) return;
        app.today = today;
        repaint_panel(app);
    });
    arm_day_timer(control_window);
}
