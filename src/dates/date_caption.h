#pragma once
// Short captions of a day and of a span of days in a language of the catalogue.
#include <string>

#include "dates/civil_date.h"
#include "text/ui_text.h"

// The label of a single day: "Mar 7", "7. März", "3月7日".
std::string day_caption(DayNumber day, const UiText& text);

// The caption of first..last; a year is added when first lies in another year
// than reference (today): "Mar 2 – 8", "Dec 29 – Jan 27, 2026".
std::string range_caption(DayNumber first, DayNumber last, DayNumber reference, const UiText& text);
