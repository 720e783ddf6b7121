#include "services/grab_poll.h"

#include <gtest/gtest.h>

namespace {

TEST(GrabPoll, DecisionForEachTick) {
    using Step = GrabPollStep;
    const struct {
        std::uint32_t polls;
        bool text_arrived;
        bool editor_opened;
        Step step;
    } cases[] = {
        // Waiting with the editor not yet open: it opens empty at tick 8.
        {1, false, false, Step::Wait},
        {7, false, false, Step::Wait},
        {8, false, false, Step::OpenEmptyEditor},
        // A text before then opens the editor with it.
        {1, true, false, Step::OpenWithText},
        {7, true, false, Step::OpenWithText},
        {8, true, false, Step::OpenWithText},
        // With the editor open: wait up to tick 69, give up at 70.
        {9, false, true, Step::Wait},
        {69, false, true, Step::Wait},
        {70, false, true, Step::GiveUp},
        // A text while the editor is open goes into it, up to the last tick.
        {9, true, true, Step::FillEmptyEditor},
        {69, true, true, Step::FillEmptyEditor},
        {70, true, true, Step::FillEmptyEditor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "poll " << c.polls << (c.text_arrived ? ", text" : ", no text")
                                        << (c.editor_opened ? ", editor open" : ""));
        EXPECT_EQ(decide_grab_poll(c.polls, c.text_arrived, c.editor_opened), c.step);
    }
}

// The whole wait as the poll runs it, tick by tick: when does the editor open,
// and when does the grab end?
struct Wait {
    std::uint32_t opened_empty_at = 0, opened_with_text_at = 0, filled_at = 0, gave_up_at = 0;
};
Wait run_wait(std::uint32_t text_at) {
    Wait wait;
    bool editor_opened = false;
    for (std::uint32_t polls = 1; polls <= 1000; ++polls) {
        switch (decide_grab_poll(polls, polls == text_at, editor_opened)) {
            case GrabPollStep::Wait:
                continue;
            case GrabPollStep::OpenEmptyEditor:
                editor_opened = true;
                wait.opened_empty_at = polls;
                continue;
            case GrabPollStep::GiveUp:
                wait.gave_up_at = polls;
                return wait;
            case GrabPollStep::OpenWithText:
                wait.opened_with_text_at = polls;
                return wait;
            case GrabPollStep::FillEmptyEditor:
                wait.filled_at = polls;
                return wait;
        }
    }
    return wait;
}

TEST(GrabPoll, TheWaitEndsByTick70WhateverComes) {
    const struct {
        std::uint32_t text_at;  // 0: never
        std::uint32_t opened_empty_at, opened_with_text_at, filled_at, gave_up_at;
    } cases[] = {
        {0, 8, 0, 0, 70},                      // nothing copied: empty after about 80 ms, silent end at 700 ms
        {1, 0, 1, 0, 0},                       // a quick copy
        {8, 0, 8, 0, 0},                       // the text wins over the empty editor on the same tick
        {9, 8, 0, 9, 0},                       // a slow copy lands in the editor that opened empty
        {70, 8, 0, 70, 0}, {71, 8, 0, 0, 70},  // too late
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text at " << c.text_at);
        const Wait wait = run_wait(c.text_at);
        EXPECT_EQ(wait.opened_empty_at, c.opened_empty_at);
        EXPECT_EQ(wait.opened_with_text_at, c.opened_with_text_at);
        EXPECT_EQ(wait.filled_at, c.filled_at);
        EXPECT_EQ(wait.gave_up_at, c.gave_up_at);
    }
}

}  // namespace
