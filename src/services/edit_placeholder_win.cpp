#include "services/edit_placeholder_win.h"

#include <commctrl.h>

#include <memory>
#include <new>
#include <utility>

namespace {

constexpr UINT_PTR placeholder_subclass = 0x7A01;

struct Placeholder {
    std::wstring text;
    COLORREF colour = 0;
};

void draw_placeholder(HWND edit, const Placeholder& placeholder) {
    HDC dc = GetDC(edit);
    if (dc == nullptr) return;
    RECT box{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&box));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    const HGDIOBJ old_font = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, placeholder.colour);
    // The caret blinks over this spot: kept out of the drawing.
    const bool caret_hidden = HideCaret(edit) != FALSE;
    DrawTextW(dc, placeholder.text.c_str(), static_cast<int>(placeholder.text.size()), &box,
              DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (caret_hidden) ShowCaret(edit);
    if (old_font != nullptr) SelectObject(dc, old_font);
    ReleaseDC(edit, dc);
}

LRESULT CALLBACK placeholder_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
    auto* placeholder = reinterpret_cast<Placeholder*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, placeholder_proc, placeholder_subclass);
        delete placeholder;
        return DefSubclassProc(edit, message, wparam, lparam);
    }
    const LRESULT result = DefSubclassProc(edit, message, wparam, lparam);
    if (message == WM_PAINT && GetWindowTextLengthW(edit) == 0) draw_placeholder(edit, *placeholder);
    return result;
}

}  // namespace

bool show_placeholder_when_empty(HWND edit, std::wstring text, COLORREF colour) {
    std::unique_ptr<Placeholder> placeholder(new (std::nothrow) Placeholder{std::move(text), colour});
    if (!placeholder) return false;
    if (!SetWindowSubclass(edit, placeholder_proc, placeholder_subclass,
                           reinterpret_cast<DWORD_PTR>(placeholder.get()))) {
        return false;
    }
    (void)placeholder.release();  // deleted at WM_NCDESTROY
    InvalidateRect(edit, nullptr, TRUE);
    return true;
}

void placeholder_text_changed(HWND edit) {
    // An EDIT without a placeholder only repaints once more.
    if (GetWindowTextLengthW(edit) <= 1) InvalidateRect(edit, nullptr, TRUE);
}
