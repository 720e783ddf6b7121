/*
 * Turns the system clock's local calendar date into a day number.
 */
#include "dates/current_day.h"

#include <windows.h>

DayNumber current_day() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return days_from_civil(now.wYear, now.wMonth, now.wDay);
}
