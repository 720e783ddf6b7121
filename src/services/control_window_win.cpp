#include "services/control_window_win.h"

#include "app/app_state.h"
#include "panel/panel_window_win.h"
#include "services/day_timer.h"
#include "services/day_timer_win.h"

namespace {
// The panel's timers: the delayed save after a size change, and the retry
// that creates the panel again.
void on_timer(HWND window, UINT_PTR id) {
    if (id == TIMER_DAY) check_today(window);
    if (id == TIMER_SAVE_DELAY) on_save_delay_timer(window);
    if (id == TIMER_PANEL_RETRY) create_panel();
}

// The panel goes with the control window; its handle leaves the state first
// so that its WM_NCDESTROY asks for no new one.
void destroy_panel() {
    HWND panel = nullptr;
    with_app([&](AppState& app) {
        panel = static_cast<HWND>(app.panel_window);
        app.panel_window = nullptr;
    });
    if (panel != nullptr) DestroyWindow(panel);
}

void on_destroy() {
    // Closing the editor with saving comes first here once the editor exists,
    // then removing the tray icon, then destroying the panel (its handle is
    // taken out of the state before DestroyWindow, outside the loan).
    destroy_panel();
    PostQuitMessage(0);
}
}  // namespace

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_TIMER:
            on_timer(window, wparam);
            return 0;
        case WM_DESTROY:
            on_destroy();
            break;
        case WM_SETTINGCHANGE:
            if (wparam == SPI_SETWORKAREA) refit_panel();
            break;
        case WM_DISPLAYCHANGE:
            refit_panel();
            break;
        case WM_TIMECHANGE:
            check_today(window);
            break;
        case WM_POWERBROADCAST:
            check_today(window);
            return TRUE;
        default:
            break;
    }
    // WM_CLOSE, from the Exit command's path or another copy's installer,
    // goes to the default processing, which destroys the window.
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND create_control_window(HINSTANCE instance) {
    return CreateWindowExW(WS_EX_TOOLWINDOW, control_window_class, L"Tavolin", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           instance, nullptr);
}
