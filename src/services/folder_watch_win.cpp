#include "services/folder_watch_win.h"

#include <system_error>

namespace {
void watch(HANDLE stop_event, HANDLE change, HWND window, UINT message) noexcept {
    const HANDLE waits[2] = {stop_event, change};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (woke != WAIT_OBJECT_0 + 1) return;  // stopped, or the wait failed
        PostMessageW(window, message, 0, 0);
        if (!FindNextChangeNotification(change)) return;
    }
}
}  // namespace

bool FolderWatch::start(const std::wstring& folder, HWND window, UINT message) noexcept {
    stop();
    stop_event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop_event_) return false;
    change_ = FindFirstChangeNotificationW(
        folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (change_ == INVALID_HANDLE_VALUE) {
        stop_event_.reset();
        return false;
    }
    try {
        worker_ = std::thread(watch, stop_event_.get(), change_, window, message);
    } catch (const std::system_error&) {
        FindCloseChangeNotification(change_);
        change_ = INVALID_HANDLE_VALUE;
        stop_event_.reset();
        return false;
    }
    return true;
}

void FolderWatch::stop() noexcept {
    if (worker_.joinable()) {
        SetEvent(stop_event_.get());
        worker_.join();
    }
    if (change_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change_);
    change_ = INVALID_HANDLE_VALUE;
    stop_event_.reset();
}
