#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/data_file_look_timing.h"

namespace {

DataFileFacts present(std::uint64_t size, std::uint64_t last_write) { return {true, true, size, last_write}; }
DataFileFacts missing() { return {true, false, 0, 0}; }
DataFileFacts unknown() { return {}; }

const DataFileFacts at_start = present(100, 5000);

// One event: a change in the folder (with the wait it must give, nothing
// for an ignored change) or a look.
struct Event {
    bool look;
    std::uint64_t now;
    DataFileFacts facts;
    std::optional<std::uint64_t> wait;
};

Event change(std::uint64_t now, DataFileFacts facts, std::optional<std::uint64_t> wait) {
    return {false, now, facts, wait};
}
Event look(std::uint64_t now, DataFileFacts facts) { return {true, now, facts, std::nullopt}; }

struct TimingCase {
    std::string name;
    std::vector<Event> events;
};

class LookTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(LookTiming, WaitsAfterEachChange) {
    DataFileLookTiming timing;
    data_file_looked_at(timing, at_start);
    for (std::size_t i = 0; i < GetParam().events.size(); ++i) {
        const Event& event = GetParam().events[i];
        if (event.look) {
            data_file_looked_at(timing, event.facts);
        } else {
            EXPECT_EQ(look_delay_after_change(timing, event.now, event.facts), event.wait) << "event " << i;
        }
    }
}

// Another file's change: the data file as it was.
const DataFileFacts same = at_start;

INSTANTIATE_TEST_SUITE_P(
    DataFileLookTiming, LookTiming,
    testing::Values(
        TimingCase{"FirstChangeWaitsForTheBurstToSettle", {change(1000, present(120, 6000), 250)}},
        TimingCase{"AnotherFilesChangeIsIgnored", {change(1000, same, std::nullopt)}},
        TimingCase{"AChangedSizeAloneCounts", {change(1000, present(101, 5000), 250)}},
        TimingCase{"AChangedLastWriteAloneCounts", {change(1000, present(100, 5001), 250)}},
        TimingCase{"ADeletedFileCounts", {change(1000, missing(), 250)}},
        TimingCase{"AFileThatCouldNotBeReadCounts", {change(1000, unknown(), 250), change(1800, unknown(), 200)}},
        TimingCase{"ABurstOfTheDataFileWaitsOnUnderTheCap",
                   {change(1000, present(120, 6000), 250), change(1100, present(140, 6100), 250),
                    change(1600, present(160, 6600), 250)}},
        TimingCase{"ABurstIsCappedASecondAfterItsFirstChange",
                   {change(1000, present(120, 6000), 250), change(1800, present(140, 6800), 200),
                    change(1950, present(160, 6950), 50), change(2000, present(180, 7000), 0),
                    change(2600, present(200, 7600), 0)}},
        TimingCase{"ABusyFolderDoesNotPutTheLookOff",
                   {change(1000, present(120, 6000), 250), change(1100, present(120, 6000), std::nullopt),
                    change(1200, present(120, 6000), std::nullopt)}},
        TimingCase{"AfterALookTheNextChangeStartsANewBurst",
                   {change(1000, present(120, 6000), 250), change(1800, present(140, 6800), 200),
                    look(2000, present(140, 6800)), change(2100, present(140, 6800), std::nullopt),
                    change(2500, present(160, 7500), 250), change(3400, present(180, 8400), 100)}},
        TimingCase{"ALookSeesWhatTheNotificationsMissed",
                   {look(900, present(130, 5900)), change(1000, present(130, 5900), std::nullopt),
                    change(1100, at_start, 250)}},
        TimingCase{"BothMissingIsTheSame",
                   {change(1000, missing(), 250), look(1250, missing()), change(1400, missing(), std::nullopt)}}),
    [](const testing::TestParamInfo<TimingCase>& param_info) { return param_info.param.name; });

}  // namespace
