#pragma once
// When the day timer fires next: from the local time of day to half a second
// after the coming midnight.
#include <cstdint>

// Milliseconds from hour:minute:second (the milliseconds of the current second
// not counted) to between 0.5 s and 1.5 s after the next midnight.
std::uint32_t day_timer_delay_ms(unsigned hour, unsigned minute, unsigned second);
