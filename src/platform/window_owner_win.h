#pragma once
// The owner of a window the program created: DestroyWindow when it goes.
//
// Destroying a window sends it (and its children) WM_DESTROY at once, so an
// owner that holds program state must let go of its window only where the
// state may be reached (for AppState: after the loan, never under it).
#include <windows.h>

#include "platform/unique_owner_win.h"

struct WindowTraits {
    using Value = HWND;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value window) noexcept { DestroyWindow(window); }
};
using UniqueWindow = UniqueOwner<WindowTraits>;
