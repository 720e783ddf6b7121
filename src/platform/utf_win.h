#pragma once
// UTF-8 inside the program, UTF-16 at system calls.
#include <string>
#include <string_view>

// UTF-8 to UTF-16; invalid UTF-8 becomes U+FFFD. The result's c_str() is the
// NUL-terminated text a system call wants.
std::wstring to_wide(std::string_view utf8);

// UTF-16 from the system to UTF-8; unpaired surrogates become U+FFFD.
std::string to_utf8(std::wstring_view utf16);
