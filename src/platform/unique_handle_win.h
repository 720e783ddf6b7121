#pragma once
// Owns one kernel handle (file, process, event, mutex) and closes it on every path.
#include <windows.h>

class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(HANDLE handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    // CreateFileW reports failure as INVALID_HANDLE_VALUE, most others as null.
    bool valid() const noexcept { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    explicit operator bool() const noexcept { return valid(); }
    HANDLE get() const noexcept { return handle_; }

    HANDLE release() noexcept {
        HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    void reset(HANDLE handle = nullptr) noexcept {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }
    // Closes now and says whether the system accepted it (a file's last
    // buffered write can fail here); the handle is given up either way.
    bool close() noexcept {
        if (!valid()) return true;
        return CloseHandle(release()) != FALSE;
    }

private:
    HANDLE handle_ = nullptr;
};
