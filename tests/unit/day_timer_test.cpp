/*
 * Checks the delay in milliseconds from a clock time to half a second past the next midnight;
 * exactly at midnight it spans the whole day, 86,400,000 + 500, instead of firing half a second
 * later.
 */
#include "services/day_timer.h"

#include <gtest/gtest.h>

namespace {

TEST(DayTimer, FiresHalfASecondAfterTheComingMidnight) {
    const struct {
        unsigned hour, minute, second;
        std::uint32_t delay;
    } cases[] = {
        {0, 0, 0, 86400500}, {23, 59, 59, 1500}, {12, 0, 0, 43200500},
        {23, 59, 58, 2500},  {23, 59, 60, 1500},  // a leap second never comes closer than 1.5 s
        {0, 0, 1, 86399500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
        EXPECT_EQ(day_timer_delay_ms(c.hour, c.minute, c.second), c.delay);
    }
}

}  // namespace
