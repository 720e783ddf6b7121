#pragma once
// The system's own text for a Win32 error code.
#include <cstdint>
#include <string>

// FormatMessageW's system text in UTF-8 with surrounding white space (the
// trailing CR LF) removed; "Error N" when the system has no text for the code.
std::string system_error_text(std::uint32_t code);
