#pragma once
// Owners for the GDI side of a window: an object that DeleteObject frees (a
// font, a brush), a window's device context, and an object selected into a
// context for a while.
#include <windows.h>

#include "platform/gdi_objects_win.h"

// A font, brush, pen or bitmap; deleted when the owner goes.
template <class T>
using OwnedGdiObject = UniqueGdiObject<T>;

// The context of a window's client area, from GetDC; released with it.
class WindowDc {
public:
    explicit WindowDc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a context while it lives and puts the previous one
// back. Declare it after the owners of the context and the object, so that it
// ends first: a selected object must not be deleted.
class GdiSelection {
public:
    GdiSelection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {
        if (previous_ == HGDI_ERROR) previous_ = nullptr;
    }
    ~GdiSelection() {
        if (previous_ != nullptr) SelectObject(dc_, previous_);
    }
    GdiSelection(const GdiSelection&) = delete;
    GdiSelection& operator=(const GdiSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
