#pragma once
#include <windows.h>

#include <array>
#include <variant>

#include "platform/window_class_win.h"

// The five classes of normal mode, unregistered together when this goes.
struct WindowClasses {
    std::array<RegisteredClass, 5> classes;
};

// A class the system refused, and why.
struct WindowClassFailure {
    const wchar_t* name = nullptr;
    DWORD error = 0;
};

// Registers the five classes of normal mode in their fixed order. The first
// refusal ends it; the classes registered before it are given back.
[[nodiscard]] std::variant<WindowClasses, WindowClassFailure> register_window_classes(HINSTANCE instance);
