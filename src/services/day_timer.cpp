#include "services/day_timer.h"

#include <algorithm>

std::uint32_t day_timer_delay_ms(unsigned hour, unsigned minute, unsigned second) {
    const std::uint64_t ms = ((static_cast<std::uint64_t>(hour) * 60 + minute) * 60 + second) * 1000;
    // A leap second (or a clock read past 23:59:59) still leaves at least 1.5 s.
    return static_cast<std::uint32_t>(86400500 - std::min<std::uint64_t>(ms, 86399000));
}
