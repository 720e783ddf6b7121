#pragma once
#include "dates/civil_date.h"

// Today's date on the local clock (Windows side).
DayNumber current_day();
