#pragma once
// Hexadecimal digits, as the check line and the task identities write and
// read them: written in lower case, read in either case.
#include <cstdint>
#include <optional>

inline constexpr const char* lower_hex_digits = "0123456789abcdef";

// The value of one hexadecimal digit; nothing for any other character.
inline std::optional<std::uint64_t> hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint64_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint64_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint64_t>(c - 'A' + 10);
    return std::nullopt;
}
