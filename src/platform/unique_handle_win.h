#pragma once
// Owns one kernel handle (file, process, thread, event, mutex) and closes it on every path.
#include <windows.h>

#include "platform/unique_owner_win.h"

// CreateFileW reports failure as INVALID_HANDLE_VALUE, most others as null:
// neither is closed.
struct KernelHandleTraits {
    using Value = HANDLE;
    static Value none() noexcept { return nullptr; }
    static bool held(Value handle) noexcept { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void dispose(Value handle) noexcept { CloseHandle(handle); }
};

class UniqueHandle : public UniqueOwner<KernelHandleTraits> {
public:
    using UniqueOwner::UniqueOwner;

    bool valid() const noexcept { return static_cast<bool>(*this); }
    // Closes now and says whether the system accepted it (a file's last
    // buffered write can fail here); the handle is given up either way.
    bool close() noexcept {
        if (!valid()) return true;
        return CloseHandle(release()) != FALSE;
    }
};
