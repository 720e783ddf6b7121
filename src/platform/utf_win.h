#pragma once
// UTF-8 inside the program, UTF-16 at system calls.
#include <string>
#include <string_view>

// UTF-8 to UTF-16; invalid UTF-8 becomes U+FFFD. The result's c_str() is the
// NUL-terminated text a system call wants.
std::wstring to_wide(std::string_view utf8);

// UTF-16 from the system to UTF-8; unpaired surrogates become U+FFFD.
std::string to_utf8(std::wstring_view utf16);

// The same UTF-16 units seen as the pure code's text and as the system's
// (wchar_t is 16 bits on Windows): paths cross between the two unchanged.
inline std::u16string as_u16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
inline std::wstring as_wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
