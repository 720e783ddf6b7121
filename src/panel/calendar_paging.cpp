/*
 * Moves a week offset by one period and clamps the result.
 */
#include "panel/calendar_paging.h"

#include <algorithm>

namespace {
constexpr std::int32_t week_offset_limit = 5200;
}  // namespace

std::int32_t shifted_week_offset(std::int32_t offset, std::int32_t period_days, bool forward) {
    const std::int64_t step = period_days / 7;
    // The sum is taken in 64 bits, so an extreme offset cannot overflow before the clamp.
    const std::int64_t shifted = std::int64_t{offset} + (forward ? step : -step);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(shifted, -week_offset_limit, week_offset_limit));
}
