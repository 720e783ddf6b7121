#include "menu/popup_menu_win.h"

#include <shellscalingapi.h>

#include "menu/menu_geometry.h"
#include "menu/menu_measure_win.h"
#include "menu/menu_paint.h"
#include "menu/menu_run.h"
#include "model/geometry_win.h"
#include "platform/work_area_win.h"
#include "render/drawing_resources_win.h"
#include "render/paint_surface_win.h"
#include "render/palettes.h"
#include "state/app_state.h"
#include "state/control_timers.h"
#include "state/step_runner.h"
#include "state/tooltip_rules.h"

namespace {

// The menu showing on this thread, from the start of show_popup_menu to its
// return, which owns it: its control window, its run once the loop runs, and
// a request to close from a second menu asked for meanwhile.
struct OpenMenu {
    HWND control = nullptr;
    MenuRun* run = nullptr;
    bool close_request = false;
};

// Where the control window's procedure finds the open menu, and the one way
// it gets there: for the life of a scope, which ends before the menu does.
thread_local OpenMenu* open_menu = nullptr;

class OpenMenuScope {
public:
    explicit OpenMenuScope(OpenMenu& menu) noexcept { open_menu = &menu; }
    ~OpenMenuScope() { open_menu = nullptr; }
    OpenMenuScope(const OpenMenuScope&) = delete;
    OpenMenuScope& operator=(const OpenMenuScope&) = delete;
};

HWND handle_of(MenuWindow window) { return static_cast<HWND>(window); }

MenuKey menu_key(WPARAM key) {
    switch (key) {
        case VK_UP:
            return MenuKey::Up;
        case VK_DOWN:
            return MenuKey::Down;
        case VK_TAB:
            return MenuKey::Tab;
        case VK_HOME:
            return MenuKey::Home;
        case VK_END:
            return MenuKey::End;
        case VK_RETURN:
            return MenuKey::Return;
        case VK_SPACE:
            return MenuKey::Space;
        case VK_RIGHT:
            return MenuKey::Right;
        case VK_LEFT:
            return MenuKey::Left;
        case VK_ESCAPE:
            return MenuKey::Escape;
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU:
            return MenuKey::Alt;
        case VK_LWIN:
        case VK_RWIN:
            return MenuKey::Win;
        case VK_F10:
            return MenuKey::F10;
        default:
            return MenuKey::Other;
    }
}

// Measures and paints with the program's drawing resources, and makes the
// level windows, owned by the control window.
class WindowHost final : public MenuHost {
public:
    WindowHost(HWND owner, float scale) : owner_(owner), scale_(scale) {}

    float widest_text(const MenuItems& items) override {
        return read_app([&](AppState& app) { return app.drawing ? widest_menu_text(*app.drawing, items) : 0.0f; })
            .value_or(0.0f);
    }

    MenuWindow create_level_window(PointI top_left) override {
        return CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, menu_window_class,
                               L"", WS_POPUP, top_left.x, top_left.y, 10, 10, owner_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }

    void destroy_level_window(MenuWindow window) override { DestroyWindow(handle_of(window)); }

    // Painted with the state taken, presented after it is given back, like
    // the panel. A failure keeps the old image.
    void paint_level(const MenuLevel& level) override {
        std::unique_ptr<PaintSurface> image;
        with_app([&](AppState& app) { image = paint(app, level); });
        if (image) (void)present_image(*image, handle_of(level.window), level.rect.left, level.rect.top);
    }

    void show_level_window(MenuWindow window) override { ShowWindow(handle_of(window), SW_SHOWNOACTIVATE); }

private:
    // Like the panel: drawn whole into a fresh bitmap with the cached render
    // target. Null when the level could not be drawn.
    std::unique_ptr<PaintSurface> paint(AppState& app, const MenuLevel& level) const {
        if (!app.drawing) return nullptr;
        if (!render_target_slot(app.render_target)) return nullptr;
        const int width = level.rect.width();
        const int height = level.rect.height();
        std::unique_ptr<Paint> paint = begin_paint(*app.drawing, *app.render_target, width, height, scale_);
        if (!paint) return nullptr;
        const SizeF size{static_cast<float>(width) / scale_, static_cast<float>(height) / scale_};
        if (paint_menu_level(*paint, theme_palette(app.settings.theme), *level.items, size, level.hot,
                             level.submenu_left) != draw_ok)
            return nullptr;
        EndedPaint ended = end_paint(std::move(paint));
        if (FAILED(ended.result)) return nullptr;
        return std::move(ended.image);
    }

    HWND owner_;
    float scale_;
};

// The scale of the monitor at the point.
float scale_at(POINT point) {
    UINT dpi_x = 96, dpi_y = 96;
    if (FAILED(GetDpiForMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)))
        dpi_x = 96;
    return scale_from_dpi(dpi_x);
}

// No tooltip shows over an open menu: the panel is painted without one
// while the menu is open, and again when it has closed.
void mark_menu_open(bool open) {
    run_step(StepScope::of_program(),
             [&](AppState& app) { return set_menu_open(app.panel, open) ? repaint_only() : PanelEffects{}; });
}

bool button_down() {
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
}

void tick(MenuRun& run, HWND control) {
    MenuTick tick;
    tick.now = GetTickCount();
    tick.foreground = GetForegroundWindow() == control;
    tick.button_down = button_down();
    if (tick.button_down) {
        POINT pointer{};
        GetCursorPos(&pointer);
        const DWORD under = GetWindowThreadProcessId(WindowFromPoint(pointer), nullptr);
        tick.pointer_over_other_thread = under != GetWindowThreadProcessId(control, nullptr);
    }
    run.on_tick(tick);
}

PointI point_of(const MSG& message) { return {message.pt.x, message.pt.y}; }

// One message of the loop; everything not for the menu is dispatched.
void handle(MenuRun& run, HWND control, const MSG& message) {
    switch (message.message) {
        case WM_CANCELMODE:
            run.leave(0);
            return;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            run.on_key(menu_key(message.wParam));
            return;
        case WM_TIMER:
            if (message.hwnd == control && message.wParam == TIMER_MENU) {
                tick(run, control);
                return;
            }
            break;
        case WM_MOUSEMOVE:
            if (run.owns(message.hwnd)) {
                run.on_mouse_move(point_of(message), GetTickCount());
                return;
            }
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (run.owns(message.hwnd)) {
                run.on_button_up(point_of(message));
                return;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_HOTKEY:
            if (!run.owns(message.hwnd)) {
                // The click or hotkey was meant for another window: it takes
                // effect there once the menu has gone.
                run.close_from(0);
                PostMessageW(message.hwnd, message.message, message.wParam, message.lParam);
                run.leave(0);
                return;
            }
            break;
        default:
            break;
    }
    DispatchMessageW(&message);
}

void run_loop(MenuRun& run, const OpenMenu& menu) {
    const HWND control = menu.control;
    MSG message{};
    while (!run.finished()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: its own loop must see the quit too.
            PostQuitMessage(static_cast<int>(message.wParam));
            run.leave(0);
            break;
        }
        if (got == -1) {
            run.leave(0);
            break;
        }
        handle(run, control, message);
        if (menu.close_request || run.levels().empty() || !IsWindow(handle_of(run.levels().front().window)))
            run.leave(0);
    }
}

}  // namespace

LRESULT CALLBACK menu_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

std::uint64_t show_popup_menu(const MenuItems& items, std::optional<PointI> position) noexcept {
    POINT where{};
    if (position) {
        where = {position->x, position->y};
    } else {
        GetCursorPos(&where);
    }
    if (open_menu != nullptr) {
        open_menu->close_request = true;
        return 0;
    }
    OpenMenu menu;
    const OpenMenuScope scope(menu);

    menu.control = read_app([](AppState& app) { return static_cast<HWND>(app.control_window); }).value_or(nullptr);
    const HWND control = menu.control;
    if (control == nullptr) return 0;
    const RectI work_area = to_rect_i(work_area_at(where));
    const float scale = scale_at(where);
    SetForegroundWindow(control);
    SetFocus(control);

    mark_menu_open(true);
    WindowHost host(control, scale);
    MenuRun run(host, work_area, scale);
    if (!run.open_root(items, {where.x, where.y})) {
        mark_menu_open(false);
        return 0;
    }
    SetTimer(control, TIMER_MENU, 40, nullptr);
    POINT pointer = where;
    GetCursorPos(&pointer);
    run.start_loop({pointer.x, pointer.y});

    menu.run = &run;
    run_loop(run, menu);
    menu.run = nullptr;

    KillTimer(control, TIMER_MENU);
    run.close_from(0);
    mark_menu_open(false);
    return run.result();
}

bool popup_menu_key(WPARAM key) noexcept {
    if (open_menu == nullptr || open_menu->run == nullptr) return false;
    open_menu->run->on_key(menu_key(key));
    return true;
}

bool popup_menu_timer() noexcept {
    if (open_menu == nullptr || open_menu->run == nullptr) return false;
    tick(*open_menu->run, open_menu->control);
    return true;
}

void popup_menu_cancel() noexcept {
    if (open_menu != nullptr && open_menu->run != nullptr) open_menu->run->leave(0);
}

bool popup_menu_showing() noexcept { return open_menu != nullptr; }
