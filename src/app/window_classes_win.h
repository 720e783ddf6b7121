#pragma once
#include <windows.h>

// Registers the five classes of normal mode, in their fixed order. A class
// that cannot be registered shows up later as a window that cannot be made.
void register_window_classes(HINSTANCE instance);
