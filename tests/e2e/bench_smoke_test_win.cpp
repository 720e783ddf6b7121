// The bench that the pointer tests stand on: the pointer lands on the pixel a
// test sends it to, and a move reaches the window under it at its new place
// only. With Wine's virtual desktop switched on, each move also delivers the
// previous place again, so drags step back and the gesture tests fail far
// from the cause; these say it at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "e2e_support.h"
#include "pointer_support.h"

using namespace e2e;

namespace {

// Runs this thread's messages until the condition holds or the time is up.
template <class Condition>
bool pump_until(std::chrono::milliseconds timeout, Condition&& condition) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (condition()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    }
}

// A topmost window of this thread that keeps the places of the pointer
// moves it receives, in screen pixels.
class MoveRecorder {
public:
    explicit MoveRecorder(RECT area) {
        static const ATOM registered = [] {
            WNDCLASSW window_class{};
            window_class.lpfnWndProc = procedure;
            window_class.hInstance = GetModuleHandleW(nullptr);
            window_class.lpszClassName = L"TavolinBenchMoves";
            window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            return RegisterClassW(&window_class);
        }();
        (void)registered;
        window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"TavolinBenchMoves", L"moves", WS_POPUP, area.left,
                                  area.top, area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        if (window_ == nullptr) return;
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    ~MoveRecorder() {
        if (window_ != nullptr) DestroyWindow(window_);
    }
    MoveRecorder(const MoveRecorder&) = delete;
    MoveRecorder& operator=(const MoveRecorder&) = delete;

    HWND window() const { return window_; }
    const std::vector<POINT>& moves() const { return moves_; }
    void forget_moves() { moves_.clear(); }
    bool reached(POINT p) const { return !moves_.empty() && moves_.back().x == p.x && moves_.back().y == p.y; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* self = reinterpret_cast<MoveRecorder*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_MOUSEMOVE && self != nullptr) {
            POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
            ClientToScreen(window, &p);
            self->moves_.push_back(p);
        }
        if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
        return DefWindowProcW(window, message, wparam, lparam);
    }

    HWND window_ = nullptr;
    std::vector<POINT> moves_;
};

class Bench : public ::testing::Test {
protected:
    // Screen pixels as they are, whatever the display's scale.
    void SetUp() override { SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); }
    void TearDown() override { move_pointer(5, GetSystemMetrics(SM_CYSCREEN) - 5); }
};

TEST_F(Bench, ThePointerLandsOnThePixelItIsSentTo) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(width, 100);
    ASSERT_GT(height, 100);
    // The corners, where the scaling to the absolute range rounds most, and places between.
    const POINT places[] = {{0, 0},         {1, 1},           {width - 1, height - 1}, {width / 2, height / 2},
                            {width / 3, 7}, {17, height / 3}, {width - 2, 1},          {749, 24},
                            {1104, 556}};
    for (const POINT p : places) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        move_pointer(p.x, p.y);
        POINT seen{};
        EXPECT_TRUE(within(2s, [&] { return GetCursorPos(&seen) && seen.x == p.x && seen.y == p.y; }))
            << "the pointer is at " << seen.x << ", " << seen.y;
    }
}

TEST_F(Bench, AMoveReachesTheWindowUnderThePointerAtItsNewPlaceOnly) {
    MoveRecorder recorder({200, 200, 600, 500});
    ASSERT_NE(recorder.window(), nullptr);
    const POINT start{300, 350};
    move_pointer(start.x, start.y);
    ASSERT_TRUE(pump_until(2s, [&] { return recorder.reached(start); })) << "the pointer never reached the window";
    recorder.forget_moves();
    // Moves to the right in steps, each waited for before the next: a move
    // that came back to an earlier place would step left.
    for (LONG x = start.x + 10; x <= start.x + 100; x += 10) {
        const POINT p{x, start.y};
        move_pointer(p.x, p.y);
        ASSERT_TRUE(pump_until(2s, [&] { return recorder.reached(p); }))
            << "no move reached the window at " << p.x << ", " << p.y;
    }
    const std::vector<POINT>& moves = recorder.moves();
    std::size_t astray = 0;
    POINT first_from{}, first_to{};
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (moves[i].x >= moves[i - 1].x && moves[i].y == start.y) continue;
        if (astray++ == 0) {
            first_from = moves[i - 1];
            first_to = moves[i];
        }
    }
    EXPECT_EQ(astray, 0u) << "of " << moves.size() << " moves, the first astray went from " << first_from.x << ", "
                          << first_from.y << " to " << first_to.x << ", " << first_to.y
                          << " (is Wine's virtual desktop switched on?)";
}

}  // namespace
