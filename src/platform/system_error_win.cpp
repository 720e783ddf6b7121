/*
 * Looks up the system's message for an error code, trims it as a view into the system's buffer and
 * converts it to UTF-8.
 */
#include "platform/system_error_win.h"

#include <windows.h>

#include <string_view>

#include "platform/system_memory_win.h"
#include "platform/utf_win.h"

namespace {

bool is_space(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

std::string system_error_text(std::uint32_t code) {
    // FormatMessageW allocates the buffer; its owner frees it.
    LocalMemory<wchar_t> buffer;
    // With ALLOCATE_BUFFER the call stores a pointer through this argument, hence the cast.
    // IGNORE_INSERTS leaves placeholders such as %1 alone, since no arguments are passed.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
    std::wstring_view text = length > 0 && buffer ? std::wstring_view(buffer.get(), length) : std::wstring_view();
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    // Also reached when the text was only white space.
    if (text.empty()) return "Error " + std::to_string(code);
    return to_utf8(text);
}
