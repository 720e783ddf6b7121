#pragma once
// The desktop as the tests arrange it: a stand-in for the shell's desktop
// window (Wine has none), and the screen's DPI setting.
#include <windows.h>

#include <atomic>
#include <thread>

namespace e2e {

// A window of the desktop's class "Progman" on a thread of its own, which
// answers its messages (a pinned panel belongs to it), counts the left
// presses that reach it and where the last one was. Like the shell's it is
// never activated by a click and stays under every other window.
class DesktopStandIn {
public:
    // By default a screen-sized shown window, as the shell's desktop is; tests
    // that only need the owner of a pinned panel keep theirs small and hidden,
    // away from what they click and read off the screen.
    struct Look {
        DWORD ex_style = WS_EX_NOACTIVATE;
        int width = 0, height = 0;  // 0: the screen's
        bool shown = true;
    };
    DesktopStandIn() : DesktopStandIn(Look{}) {}
    explicit DesktopStandIn(Look look);
    ~DesktopStandIn() { destroy(); }
    DesktopStandIn(const DesktopStandIn&) = delete;
    DesktopStandIn& operator=(const DesktopStandIn&) = delete;

    HWND window() const { return window_; }
    int presses() const { return presses_.load(); }
    POINT last_press() const { return {last_x_.load(), last_y_.load()}; }

    // As when the shell ends: the window goes.
    void destroy();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    std::thread thread_;
    HWND window_ = nullptr;
    std::atomic<int> presses_{0};
    std::atomic<LONG> last_x_{0}, last_y_{0};
};

// The DPI the display settings give (LogPixels), read by programs as they start.
void set_log_pixels(DWORD dpi);

}  // namespace e2e
