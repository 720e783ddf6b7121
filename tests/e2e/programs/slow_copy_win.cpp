// A stand-in for another program whose copy is slow: one window showing a
// selected text that answers the copy keystrokes (Ctrl + C and Ctrl + Insert)
// by putting that text on the clipboard only after a delay, from a timer, as
// a program busy with a large selection does.
//
//   slow_copy.exe DELAY_MS TEXT
//
// The window's class is "TavolinSlowCopy"; it counts the copy keystrokes it
// received in its user data (GWLP_USERDATA), so a test can tell a copy that
// never came from one that came late.
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr UINT_PTR copy_timer = 1;
UINT copy_delay = 80;
std::wstring selected_text;

// False when the clipboard is held by another program for the moment (a test
// reading it): the copy is then tried again on the next tick.
bool put_text_on_clipboard(HWND window) {
    if (!OpenClipboard(window)) return false;
    if (EmptyClipboard()) {
        const std::size_t bytes = (selected_text.size() + 1) * sizeof(wchar_t);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (void* data = block != nullptr ? GlobalLock(block) : nullptr) {
            std::memcpy(data, selected_text.c_str(), bytes);
            GlobalUnlock(block);
            if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) GlobalFree(block);
        }
    }
    CloseClipboard();
    return true;
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KEYDOWN:
            if ((wparam == 'C' || wparam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0) {
                SetWindowLongPtrW(window, GWLP_USERDATA, GetWindowLongPtrW(window, GWLP_USERDATA) + 1);
                SetTimer(window, copy_timer, copy_delay, nullptr);
            }
            return 0;
        case WM_TIMER:
            if (wparam == copy_timer) {
                if (put_text_on_clipboard(window)) {
                    KillTimer(window, copy_timer);
                } else {
                    SetTimer(window, copy_timer, 10, nullptr);
                }
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT area;
            GetClientRect(window, &area);
            // The text as a selection looks: highlighted.
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            TextOutW(dc, 10, 10, selected_text.c_str(), static_cast<int>(selected_text.size()));
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 3) return 2;
    copy_delay = static_cast<UINT>(std::wcstoul(arguments[1], nullptr, 10));
    selected_text = arguments[2];
    LocalFree(arguments);

    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = L"TavolinSlowCopy";
    if (!RegisterClassW(&window_class)) return 3;
    HWND window = CreateWindowExW(0, L"TavolinSlowCopy", L"Slow copy", WS_POPUP | WS_BORDER | WS_VISIBLE, 1200, 600,
                                  400, 120, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 4;
    SetForegroundWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
