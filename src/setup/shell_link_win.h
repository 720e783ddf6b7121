#pragma once
// A shortcut file made through the shell's link object.
#include <windows.h>

#include <string>

// Saves a shortcut to the target executable, with the target's folder as its
// working directory and nothing else set (it shows the executable's own icon).
// S_OK or the failing call's result. The thread must be in a single-threaded
// COM apartment.
HRESULT create_shortcut(const std::wstring& shortcut_path, const std::wstring& target);
