#pragma once
// Owners of memory blocks that the system allocates for its caller: LocalFree
// for FormatMessageW's buffer and CommandLineToArgvW's array, CoTaskMemFree
// for the shell's known-folder paths.
#include <windows.h>

#include <objbase.h>

#include "platform/unique_owner_win.h"

template <class T>
struct LocalMemoryTraits {
    using Value = T*;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value block) noexcept { LocalFree(block); }
};
template <class T>
using LocalMemory = UniqueOwner<LocalMemoryTraits<T>>;

template <class T>
struct CoTaskMemoryTraits {
    using Value = T*;
    static Value none() noexcept { return nullptr; }
    static void dispose(Value block) noexcept { CoTaskMemFree(block); }
};
template <class T>
using CoTaskMemory = UniqueOwner<CoTaskMemoryTraits<T>>;
