#include "services/control_window_win.h"

namespace {
void on_destroy() {
    // Closing the editor with saving comes first here once the editor exists,
    // then removing the tray icon, then destroying the panel (its handle is
    // taken out of the state before DestroyWindow, outside the loan).
    PostQuitMessage(0);
}
}  // namespace

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            on_destroy();
            break;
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
