#include "model/saturate.h"

#include <cmath>

namespace {

constexpr double i32_min = std::numeric_limits<std::int32_t>::min();
constexpr double i32_max = std::numeric_limits<std::int32_t>::max();

// A whole number (or NaN, or an infinity) as a 32-bit integer.
std::int32_t saturate(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= i32_min) return std::numeric_limits<std::int32_t>::min();
    if (whole >= i32_max) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

}  // namespace

std::int32_t truncate_to_i32(double value) { return saturate(std::trunc(value)); }

std::int32_t round_to_i32(double value) { return saturate(std::round(value)); }
