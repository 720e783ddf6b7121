/*
 * Converts between UTF-8 and UTF-16 with two calls each way: the first measures, the second fills
 * a string of that size. A failed conversion gives an empty string.
 */
#include "platform/utf_win.h"

#include <windows.h>

#include <climits>

// Without MB_ERR_INVALID_CHARS and WC_ERR_INVALID_CHARS both conversions put
// U+FFFD in place of what cannot be converted, which is the rule we want.
std::wstring to_wide(std::string_view utf8) {
    std::wstring wide;
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return wide;
    const int length = static_cast<int>(utf8.size());
    // The explicit length means the input needs no terminator and the count includes none: the two
    // bytes of "é" give 1.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (needed <= 0) return wide;
    wide.resize(static_cast<std::size_t>(needed));
    const int written = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), needed);
    wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return wide;
}

std::string to_utf8(std::wstring_view utf16) {
    std::string utf8;
    if (utf16.empty() || utf16.size() > static_cast<std::size_t>(INT_MAX)) return utf8;
    const int length = static_cast<int>(utf16.size());
    // For CP_UTF8 the last two arguments, the default character and its used flag, must be null or
    // the call fails.
    const int needed = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return utf8;
    utf8.resize(static_cast<std::size_t>(needed));
    const int written = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(), needed, nullptr, nullptr);
    utf8.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return utf8;
}
