#pragma once
// Paging the calendar: the week chips, Page Up and Page Down.
#include <cstdint>

// The week offset after one page: one period (in whole weeks) back or
// forward, kept within -5200 ... 5200 weeks.
std::int32_t shifted_week_offset(std::int32_t offset, std::int32_t period_days, bool forward);
