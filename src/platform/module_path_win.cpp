/*
 * Asks the system for the program's path, doubling the buffer until the path fits.
 */
#include "platform/module_path_win.h"

#include <windows.h>

std::optional<std::wstring> executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        // A truncated path returns the full buffer size, so only a smaller length means a complete
        // path.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        if (buffer.size() >= 32768) return std::nullopt;  // longer than any Windows path
        buffer.resize(buffer.size() * 2);
    }
}
