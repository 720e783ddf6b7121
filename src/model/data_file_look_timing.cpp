/*
 * Each change to the data file moves the look back by the settle time, but not past the cap
 * counted from the burst's first change.
 */
#include "model/data_file_look_timing.h"

#include <algorithm>

bool same_data_file_facts(const DataFileFacts& a, const DataFileFacts& b) { return same_file_facts(a, b); }

std::optional<std::uint64_t> look_delay_after_change(DataFileLookTiming& timing, std::uint64_t now,
                                                     const DataFileFacts& facts) {
    if (same_data_file_facts(timing.seen, facts)) return std::nullopt;
    timing.seen = facts;
    if (!timing.first_change) timing.first_change = now;
    const std::uint64_t due = *timing.first_change + data_file_look_cap_ms;
    // First change at 1000, now 1900: due is 2000, so the wait is 100. Once due has passed it is
    // 0, since the unsigned subtraction would wrap.
    return std::min(data_file_settle_ms, due > now ? due - now : 0);
}

void data_file_looked_at(DataFileLookTiming& timing, const DataFileFacts& facts) {
    timing.seen = facts;
    timing.first_change.reset();
}
