#include "setup/setup_window_win.h"

#include <new>
#include <utility>
#include <vector>

#include "model/geometry_win.h"
#include "platform/gdi_objects_win.h"
#include "setup/setup_card.h"
#include "state/ui_slot.h"
#include "text/ui_text.h"

namespace {

// The UI thread's setup slot: a message that arrives while a handler holds
// the record (a nested message) leaves it alone.
thread_local UiSlot<SetupState> setup_slot;

// Runs fn(SetupState&) when the record is there and free; true when it ran.
template <class Fn>
bool with_setup(Fn&& fn) {
    return setup_slot.with(std::forward<Fn>(fn));
}

float window_scale(HWND window) { return scale_from_dpi(GetDpiForWindow(window)); }

// Owners of an icon and of the two bitmaps GetIconInfo hands out.
struct IconTraits {
    using Value = HICON;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value icon) noexcept { DestroyIcon(icon); }
};
using UniqueIcon = UniqueOwner<IconTraits>;

// The program icon's image of that size as premultiplied BGRA rows, top-down;
// nothing when any step fails.
std::optional<std::vector<std::uint32_t>> icon_pixels(int size) {
    UniqueIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    if (!icon) return std::nullopt;
    ICONINFO info{};
    if (!GetIconInfo(icon.get(), &info)) return std::nullopt;
    icon.reset();
    UniqueGdiObject<HBITMAP> colour(info.hbmColor);
    UniqueGdiObject<HBITMAP> mask(info.hbmMask);
    if (!colour) return std::nullopt;

    BITMAPINFO format = top_down_bgra_info(size, size);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return std::nullopt;
    const int lines =
        GetDIBits(dc.get(), colour.get(), 0, static_cast<UINT>(size), pixels.data(), &format, DIB_RGB_COLORS);
    if (lines != size) return std::nullopt;
    premultiply_bgra(pixels);
    return pixels;
}

// The card drawn with the state taken; the finished image, or null when any
// step failed (the window then keeps its previous image).
std::unique_ptr<PaintSurface> draw_setup(SetupState& state, HWND window) {
    if (!state.drawing) return nullptr;
    const float scale = window_scale(window);
    const SizeI pixels = setup_window_pixels(scale);
    std::unique_ptr<Paint> paint = begin_paint(*state.drawing, state.render_target, pixels.width, pixels.height, scale);
    if (!paint) return nullptr;

    SetupCard card;
    card.size = {static_cast<float>(pixels.width) / scale, static_cast<float>(pixels.height) / scale};
    card.texts = &current_ui_text();
    card.installed = state.installed;
    card.start_with_windows = state.choices.start_with_windows;
    card.desktop_shortcut = state.choices.desktop_shortcut;
    card.hovered = state.hovered;
    card.status = state.status;

    Paint& canvas = *paint;
    const auto draw_icon = [&canvas](RectF box) -> DrawStatus {
        const int size = setup_icon_pixels(canvas.dpi());
        const std::optional<std::vector<std::uint32_t>> image = icon_pixels(size);
        if (!image) return E_FAIL;
        ComPtr<ID2D1Bitmap> bitmap = create_bitmap(canvas, image->data(), size, size);
        if (!bitmap) return E_FAIL;
        draw_bitmap(canvas, bitmap.get(), box);
        return draw_ok;
    };
    if (paint_setup_card(canvas, card, draw_icon) != draw_ok) return nullptr;  // the target is not kept
    EndedPaint ended = end_paint(std::move(paint));
    if (FAILED(ended.result)) return nullptr;
    return std::move(ended.image);
}

}  // namespace

std::unique_ptr<SetupState> install_setup_state(std::unique_ptr<SetupState> state) {
    return setup_slot.install(std::move(state));
}

std::unique_ptr<SetupState> take_out_setup_state() { return setup_slot.take_out(); }

RegisteredClass register_setup_class(HINSTANCE instance) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    if (!arrow) return {};
    WNDCLASSW window_class{};
    window_class.style = 0;
    window_class.lpfnWndProc = setup_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = arrow;
    window_class.lpszClassName = setup_window_class;
    return RegisteredClass::register_class(window_class);
}

HWND create_setup_window(HINSTANCE instance, HICON small_icon, HICON big_icon) {
    RECT primary{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0)) {
        primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    const RectI work = to_rect_i(primary);
    // The primary monitor's DPI is the system's until the window has its own.
    const SizeI size = setup_window_pixels(scale_from_dpi(GetDpiForSystem()));
    const int left = work.left + (work.width() - size.width) / 2;
    const int top = work.top + (work.height() - size.height) / 2;
    HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, setup_window_class, L"Tavolin Setup",
                                  WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, left, top, size.width, size.height, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) return nullptr;
    if (small_icon) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
    if (big_icon) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon));
    return window;
}

std::uint8_t setup_hit_test(HWND window, POINT screen_point) {
    POINT client = screen_point;
    if (!ScreenToClient(window, &client)) return setup_no_control;
    const float scale = window_scale(window);
    return setup_control_at({static_cast<float>(client.x) / scale, static_cast<float>(client.y) / scale});
}

void paint_setup(HWND window) {
    if (IsIconic(window)) return;
    std::unique_ptr<PaintSurface> image;
    with_setup([&](SetupState& state) { image = draw_setup(state, window); });
    if (!image) return;
    // Presenting moves and sizes the window, which sends WM_SIZE at once:
    // that paint must find the record free.
    RECT place{};
    if (!GetWindowRect(window, &place)) return;
    (void)present_image(*image, window, place.left, place.top);
}

void run_setup_action(HWND window, std::uint8_t id) {
    switch (static_cast<SetupControl>(id)) {
        case SetupControl::StartupCheckbox:
        case SetupControl::ShortcutCheckbox: {
            const bool toggled = with_setup([&](SetupState& state) {
                bool& choice = id == static_cast<std::uint8_t>(SetupControl::StartupCheckbox)
                                   ? state.choices.start_with_windows
                                   : state.choices.desktop_shortcut;
                choice = !choice;
            });
            if (toggled) paint_setup(window);
            return;
        }
        case SetupControl::CloseButton:
            DestroyWindow(window);
            return;
        case SetupControl::InstallButton: {
            const std::optional<SetupChoices> choices =
                setup_slot.read([](SetupState& state) { return state.choices; });
            if (!choices) return;
            // Installing closes a running copy, may show a warning box and
            // starts the installed program: the record stays free meanwhile.
            const std::optional<std::string> failure = install(*choices);
            if (!failure) {
                DestroyWindow(window);
                return;
            }
            with_setup([&](SetupState& state) { state.status = *failure; });
            paint_setup(window);
            return;
        }
    }
}

LRESULT CALLBACK setup_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_NCHITTEST: {
            const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
            // The window is dragged by any place that is not a control.
            return setup_hit_test(window, point) == setup_no_control ? HTCAPTION : HTCLIENT;
        }
        case WM_MOUSEMOVE: {
            POINT cursor{};
            if (GetCursorPos(&cursor)) {
                const std::uint8_t id = setup_hit_test(window, cursor);
                bool changed = false;
                with_setup([&](SetupState& state) {
                    if (state.hovered != id) {
                        state.hovered = id;
                        changed = true;
                    }
                });
                if (changed) paint_setup(window);
            }
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            break;
        }
        case WM_MOUSELEAVE:
            with_setup([](SetupState& state) { state.hovered = setup_no_control; });
            paint_setup(window);
            break;
        case WM_LBUTTONUP: {
            POINT cursor{};
            if (GetCursorPos(&cursor)) {
                if (const std::uint8_t id = setup_hit_test(window, cursor); id != setup_no_control)
                    run_setup_action(window, id);
            }
            break;
        }
        case WM_KEYDOWN:
            if (wparam == VK_RETURN) {
                run_setup_action(window, static_cast<std::uint8_t>(SetupControl::InstallButton));
            } else if (wparam == VK_ESCAPE) {
                run_setup_action(window, static_cast<std::uint8_t>(SetupControl::CloseButton));
            }
            break;
        case WM_SIZE:
        case WM_DPICHANGED:
            paint_setup(window);
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
