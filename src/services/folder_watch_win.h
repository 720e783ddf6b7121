#pragma once
// Watches one folder with the system's change notification on a thread of
// its own, which posts a message to a window for every change it is told of
// (names, sizes and last-write times of the folder's files). The thread
// touches nothing of the program but the one PostMessageW.
#include <windows.h>

#include <string>

#include "platform/unique_handle_win.h"
#include "platform/unique_owner_win.h"

// The handle of FindFirstChangeNotificationW, which only
// FindCloseChangeNotification may close; INVALID_HANDLE_VALUE on failure.
struct ChangeNotificationTraits {
    using Value = HANDLE;
    static Value none() noexcept { return INVALID_HANDLE_VALUE; }
    static bool held(Value handle) noexcept { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void dispose(Value handle) noexcept { FindCloseChangeNotification(handle); }
};
using UniqueChangeNotification = UniqueOwner<ChangeNotificationTraits>;

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch() { stop(); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False when the folder cannot be watched (the program then runs on
    // without noticing other programs' changes).
    bool start(const std::wstring& folder, HWND window, UINT message) noexcept;
    // Ends the thread and waits for it; then closes the notification.
    void stop() noexcept;

    // What the thread reads; fixed while it runs.
    struct Watch {
        HANDLE stop_event = nullptr;
        HANDLE change = INVALID_HANDLE_VALUE;
        HWND window = nullptr;
        UINT message = 0;
    };

private:
    UniqueHandle stop_event_;
    UniqueChangeNotification change_;
    UniqueHandle thread_;
    Watch watch_;
};
