#include "services/folder_watch_win.h"

namespace {
DWORD WINAPI watch(void* parameter) noexcept {
    const auto& watch = *static_cast<const FolderWatch::Watch*>(parameter);
    const HANDLE waits[2] = {watch.stop_event, watch.change};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (woke != WAIT_OBJECT_0 + 1) return 0;  // stopped, or the wait failed
        PostMessageW(watch.window, watch.message, 0, 0);
        if (!FindNextChangeNotification(watch.change)) return 0;
    }
}
}  // namespace

bool FolderWatch::start(const std::wstring& folder, HWND window, UINT message) noexcept {
    stop();
    stop_event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop_event_) return false;
    change_.reset(FindFirstChangeNotificationW(
        folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
    if (!change_) {
        stop_event_.reset();
        return false;
    }
    watch_ = {stop_event_.get(), change_.get(), window, message};
    thread_.reset(CreateThread(nullptr, 0, watch, &watch_, 0, nullptr));
    if (!thread_) {
        stop();
        return false;
    }
    return true;
}

void FolderWatch::stop() noexcept {
    if (thread_) {
        SetEvent(stop_event_.get());
        WaitForSingleObject(thread_.get(), INFINITE);
        thread_.reset();
    }
    watch_ = {};
    change_.reset();
    stop_event_.reset();
}
