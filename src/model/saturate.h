#pragma once
// Numbers brought into the 32-bit range that window coordinates, sizes and
// DIP lengths live in: a wider sum, or a float, never wraps round.
#include <algorithm>
#include <cstdint>
#include <limits>

// A 64-bit integer, beyond the 32-bit range the nearest bound.
constexpr std::int32_t clamp_to_i32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Float to integer: truncated towards zero, NaN gives 0, beyond the 32-bit
// range the nearest bound.
std::int32_t truncate_to_i32(double value);
// To the nearest integer, halves away from zero, saturated like truncate_to_i32.
std::int32_t round_to_i32(double value);
