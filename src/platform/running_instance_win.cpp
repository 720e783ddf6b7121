#include "platform/running_instance_win.h"

#include <windows.h>

#include "platform/unique_handle_win.h"

void close_running_instance(const wchar_t* window_class) {
    HWND window = FindWindowW(window_class, nullptr);
    if (!window) return;
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    // Opened before the close is posted, so that the process cannot end and
    // its id be reused in between.
    UniqueHandle process(process_id ? OpenProcess(SYNCHRONIZE, FALSE, process_id) : nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (process) WaitForSingleObject(process.get(), 5000);
}
