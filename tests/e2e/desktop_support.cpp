/*
 * Runs a window and its message loop on a separate thread, while the constructor waits to learn
 * whether creation succeeded. The window procedure runs on that thread and passes press data to
 * the test through atomics. Closing the window ends the loop, which lets destroy() join the
 * thread. A separate helper writes a per-user registry value.
 */
#include "desktop_support.h"

#include <future>

namespace e2e {

DesktopStandIn::DesktopStandIn(Look look) {
    std::promise<HWND> made;
    std::future<HWND> made_window = made.get_future();
    thread_ = std::thread([this, look, &made] {
        static const ATOM registered = [] {
            WNDCLASSW window_class{};
            window_class.lpfnWndProc = procedure;
            window_class.hInstance = GetModuleHandleW(nullptr);
            window_class.lpszClassName = L"Progman";
            window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
            return RegisterClassW(&window_class);
        }();
        (void)registered;
        const int width = look.width > 0 ? look.width : GetSystemMetrics(SM_CXSCREEN);
        const int height = look.height > 0 ? look.height : GetSystemMetrics(SM_CYSCREEN);
        HWND window = CreateWindowExW(look.ex_style, L"Progman", L"Program Manager", WS_POPUP, 0, 0, width, height,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window != nullptr) {
            // Messages sent during creation arrive before this pointer is set, hence the null
            // check in procedure.
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            if (look.shown) ShowWindow(window, SW_SHOWNOACTIVATE);
        }
        // Null is handed over too, or the constructor would wait forever.
        made.set_value(window);
        if (window == nullptr) return;
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    });
    window_ = made_window.get();
}

void DesktopStandIn::destroy() {
    if (!thread_.joinable()) return;
    // Only the creating thread may destroy a window, so the close is posted and DefWindowProcW
    // destroys it there.
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
    window_ = nullptr;
}

LRESULT CALLBACK DesktopStandIn::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<DesktopStandIn*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_LBUTTONDOWN && self != nullptr) {
        // The casts keep the sign: 0xFFFF is -1, not 65535.
        POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        ClientToScreen(window, &p);
        self->last_x_ = p.x;
        self->last_y_ = p.y;
        ++self->presses_;
    }
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (message == WM_WINDOWPOSCHANGING) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
        // Any requested change of stacking order becomes a move to the bottom.
        if ((pos->flags & SWP_NOZORDER) == 0) pos->hwndInsertAfter = HWND_BOTTOM;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wparam, lparam);
}

void set_log_pixels(DWORD dpi) {
    HKEY key = nullptr;
    // Opening doesn't create a missing key; on failure the setting silently stays as it was.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
    RegCloseKey(key);
}

}  // namespace e2e
