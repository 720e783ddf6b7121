/*
 * Checks the decisions behind the tray icon without calling the real shell. plan_tray_call turns a
 * state and an occasion into a call and a provisional state, after_tray_call works the shell's
 * answer into that state, tray_second_call names the call to try after a refusal, and
 * tray_retry_delay_ms says whether to try again later. Three tables check these functions by
 * themselves. Then play chains them against RefusingShell, a small model of a shell, to show that
 * the retries end and that the state agrees with what the shell holds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "services/tray_presence.h"

namespace {

// The values are, in order: wanted, shown, and the number of refused adds.
constexpr TrayIconState none{false, false, 0};
constexpr TrayIconState wanted_hidden{true, false, 0};
constexpr TrayIconState wanted_shown{true, true, 0};
constexpr TrayIconState refused_twice{true, false, 2};
// What Exit makes of a shown icon until the delete is answered: no longer wanted, but still up.
constexpr TrayIconState shown_unwanted{false, true, 0};

struct PlanCase {
    const char* name;
    TrayIconState before;
    TrayOccasion occasion;
    TrayCall call;
    // The state before the shell has answered, which is why the rows that add an icon end with
    // shown still false.
    TrayIconState after;
};

class TrayPlanTable : public testing::TestWithParam<PlanCase> {};

TEST_P(TrayPlanTable, TheOccasionGivesItsCallAndWish) {
    const TrayPlan plan = plan_tray_call(GetParam().before, GetParam().occasion);
    EXPECT_EQ(plan.call, GetParam().call);
    EXPECT_EQ(plan.state, GetParam().after);
}

// Start, TooltipChanged and TaskbarCreated set the count of a wanted icon back to 0, which gives
// it the full number of retries again. Retry must keep the count, 2 in its row, or the tries would
// never run out. Start and TooltipChanged send Modify for a shown icon, whereas TaskbarCreated
// forgets that it was shown and sends Add.
INSTANTIATE_TEST_SUITE_P(
    Tray, TrayPlanTable,
    testing::Values(
        PlanCase{"StartAdds", none, TrayOccasion::Start, TrayCall::Add, wanted_hidden},
        PlanCase{"StartOfAShownIconChangesIt", shown_unwanted, TrayOccasion::Start, TrayCall::Modify, wanted_shown},
        PlanCase{"StartBeginsTheTriesAgain", refused_twice, TrayOccasion::Start, TrayCall::Add, wanted_hidden},
        PlanCase{"NewTooltipChangesTheShownIcon", wanted_shown, TrayOccasion::TooltipChanged, TrayCall::Modify,
                 wanted_shown},
        // A change of an icon the shell does not have becomes an add.
        PlanCase{"NewTooltipAddsAHiddenIcon", wanted_hidden, TrayOccasion::TooltipChanged, TrayCall::Add,
                 wanted_hidden},
        PlanCase{"NewTooltipTriesARefusedAddAgainFromTheStart", refused_twice, TrayOccasion::TooltipChanged,
                 TrayCall::Add, wanted_hidden},
        PlanCase{"NewTooltipOfAnUnwantedIconDoesNothing", none, TrayOccasion::TooltipChanged, TrayCall::None, none},
        PlanCase{"RetryAddsARefusedIcon", refused_twice, TrayOccasion::Retry, TrayCall::Add, refused_twice},
        PlanCase{"RetryOfAShownIconDoesNothing", wanted_shown, TrayOccasion::Retry, TrayCall::None, wanted_shown},
        PlanCase{"RetryAfterExitDoesNothing", none, TrayOccasion::Retry, TrayCall::None, none},
        // The new shell knows no icon, whatever the old one had.
        PlanCase{"NewTaskbarAddsTheShownIconAgain", wanted_shown, TrayOccasion::TaskbarCreated, TrayCall::Add,
                 wanted_hidden},
        PlanCase{"NewTaskbarAddsARefusedIcon", refused_twice, TrayOccasion::TaskbarCreated, TrayCall::Add,
                 wanted_hidden},
        PlanCase{"NewTaskbarGetsNoUnwantedIcon", shown_unwanted, TrayOccasion::TaskbarCreated, TrayCall::None, none},
        PlanCase{"ExitDeletesTheShownIcon", wanted_shown, TrayOccasion::Exit, TrayCall::Delete, shown_unwanted},
        // A refused add may have reached the shell all the same.
        PlanCase{"ExitDeletesARefusedIcon", refused_twice, TrayOccasion::Exit, TrayCall::Delete,
                 TrayIconState{false, false, 2}},
        PlanCase{"ExitOfNoIconDoesNothing", none, TrayOccasion::Exit, TrayCall::None, none}),
    [](const testing::TestParamInfo<PlanCase>& param_info) { return std::string(param_info.param.name); });

struct AnswerCase {
    const char* name;
    TrayIconState before;
    TrayCall call;
    bool succeeded;
    TrayIconState after;
    TrayCall second;  // what tray_second_call gives after a refusal of the call
};

class TrayAnswerTable : public testing::TestWithParam<AnswerCase> {};

TEST_P(TrayAnswerTable, TheShellsAnswerSaysWhetherTheIconIsShown) {
    EXPECT_EQ(after_tray_call(GetParam().before, GetParam().call, GetParam().succeeded), GetParam().after);
    // The second call depends on the first call alone, so it is checked even in rows where the
    // shell agreed; play asks for it only after a refusal.
    EXPECT_EQ(tray_second_call(GetParam().call), GetParam().second);
}

// A taken Add or Modify sets shown and clears the count, so {true, false, 2} becomes {true, true,
// 0}. A refused Add raises the count by one, but a refused Modify does not, so an occasion on
// which both are refused counts once. Delete ends in the same state whatever the answer, and has
// no second call.
INSTANTIATE_TEST_SUITE_P(
    Tray, TrayAnswerTable,
    testing::Values(
        AnswerCase{"AddTaken", refused_twice, TrayCall::Add, true, wanted_shown, TrayCall::Modify},
        AnswerCase{"AddRefused", wanted_hidden, TrayCall::Add, false, TrayIconState{true, false, 1}, TrayCall::Modify},
        AnswerCase{"AddRefusedAgain", refused_twice, TrayCall::Add, false, TrayIconState{true, false, 3},
                   TrayCall::Modify},
        // The add was refused because the shell had the icon already.
        AnswerCase{"ChangeTakenAfterARefusedAdd", TrayIconState{true, false, 1}, TrayCall::Modify, true, wanted_shown,
                   TrayCall::Add},
        AnswerCase{"ChangeRefusedKeepsTheCountOfAdds", TrayIconState{true, false, 1}, TrayCall::Modify, false,
                   TrayIconState{true, false, 1}, TrayCall::Add},
        AnswerCase{"ChangeRefusedMeansTheShellLostTheIcon", wanted_shown, TrayCall::Modify, false, wanted_hidden,
                   TrayCall::Add},
        AnswerCase{"DeleteTaken", shown_unwanted, TrayCall::Delete, true, none, TrayCall::None},
        AnswerCase{"DeleteRefusedIsNotAskedAgain", shown_unwanted, TrayCall::Delete, false, none, TrayCall::None},
        AnswerCase{"NoCallChangesNothing", refused_twice, TrayCall::None, false, refused_twice, TrayCall::None}),
    [](const testing::TestParamInfo<AnswerCase>& param_info) { return std::string(param_info.param.name); });

struct RetryCase {
    const char* name;
    TrayIconState state;
    // Empty means that no further try is due.
    std::optional<std::uint32_t> delay;
};

class TrayRetryTable : public testing::TestWithParam<RetryCase> {};

TEST_P(TrayRetryTable, ARefusedWantedIconIsTriedAgainForAWhile) {
    EXPECT_EQ(tray_retry_delay_ms(GetParam().state), GetParam().delay);
}

// A retry is due while the icon is wanted, not shown, and has a count from 1 to most_tray_retries
// inclusive. A count of 0 means that no add has been refused yet, so there is nothing to repeat.
INSTANTIATE_TEST_SUITE_P(
    Tray, TrayRetryTable,
    testing::Values(RetryCase{"Shown", wanted_shown, std::nullopt},
                    RetryCase{"NotYetAsked", wanted_hidden, std::nullopt},
                    RetryCase{"RefusedOnce", TrayIconState{true, false, 1}, tray_retry_ms},
                    RetryCase{"RefusedAtTheLastTry", TrayIconState{true, false, most_tray_retries}, tray_retry_ms},
                    RetryCase{"TriesSpent", TrayIconState{true, false, most_tray_retries + 1}, std::nullopt},
                    RetryCase{"NoLongerWanted", TrayIconState{false, false, 2}, std::nullopt}),
    [](const testing::TestParamInfo<RetryCase>& param_info) { return std::string(param_info.param.name); });

// A shell that refuses the first adds and then takes them: the occasions and
// the retries, played as the program plays them, end with the icon shown
// after as many tries as were refused, and with no more tries when none are
// left.
struct RefusingShell {
    // Spent by Add alone; a Modify in between does not use one up.
    std::uint32_t refusals_left;
    bool has_icon = false;
    bool answer(TrayCall call) {
        switch (call) {
            case TrayCall::Add:
                if (refusals_left > 0) {
                    --refusals_left;
                    return false;
                }
                // An add for an icon that is already there is refused too. This is the refusal
                // after which a Modify succeeds.
                if (has_icon) return false;
                has_icon = true;
                return true;
            case TrayCall::Modify:
                return has_icon;
            case TrayCall::Delete:
                // Removes the icon and reports whether there was one, so a second Delete is
                // refused.
                return std::exchange(has_icon, false);
            case TrayCall::None:
                break;
        }
        return false;
    }
};

// Plays one occasion to its end: plan, ask, record the answer, and after a refusal try the other
// call once. With one refusal left, Start sends Add and the count becomes 1; the Modify that
// follows finds no icon and leaves the count at 1, so a retry is due.
TrayIconState play(TrayIconState state, TrayOccasion occasion, RefusingShell& shell) {
    const TrayPlan plan = plan_tray_call(state, occasion);
    // The planned state must replace the old one before the answer is recorded, since the plan may
    // have reset the count or the wish.
    state = plan.state;
    if (plan.call == TrayCall::None) return state;
    const bool taken = shell.answer(plan.call);
    state = after_tray_call(state, plan.call, taken);
    if (!taken) {
        const TrayCall second = tray_second_call(plan.call);
        if (second != TrayCall::None) state = after_tray_call(state, second, shell.answer(second));
    }
    return state;
}

struct PlayCase {
    // Refused adds, including the one made at Start, so a single refusal already needs one retry.
    std::uint32_t refusals;
    bool shown_in_the_end;
    std::uint32_t retries;  // the timer's tries made
};

class TrayRetries : public testing::TestWithParam<PlayCase> {};

TEST_P(TrayRetries, TheTimerTriesUntilTheShellTakesTheIconOrTheTriesAreSpent) {
    RefusingShell shell{GetParam().refusals};
    TrayIconState state = play({}, TrayOccasion::Start, shell);
    std::uint32_t retries = 0;
    // Only the presence of a delay matters here; the test does not wait.
    while (tray_retry_delay_ms(state)) {
        state = play(state, TrayOccasion::Retry, shell);
        ++retries;
        // Keeps a broken limit from looping for ever. The bound is one above the largest expected
        // number, so a single retry too many is still reported by the comparison below.
        ASSERT_LE(retries, most_tray_retries + 1) << "the retries never end";
    }
    EXPECT_EQ(state.shown, GetParam().shown_in_the_end);
    // The shell's own record is compared as well, so a state that merely claims to be shown would
    // fail.
    EXPECT_EQ(shell.has_icon, GetParam().shown_in_the_end);
    EXPECT_EQ(retries, GetParam().retries);
}

// With most_tray_retries refusals, Start meets the first, the retries before the last meet the
// rest, and the last retry succeeds. One refusal more spoils that last retry as well: the count
// reaches most_tray_retries + 1 and the tries stop.
INSTANTIATE_TEST_SUITE_P(Tray, TrayRetries,
                         testing::Values(PlayCase{0, true, 0}, PlayCase{1, true, 1}, PlayCase{5, true, 5},
                                         PlayCase{most_tray_retries, true, most_tray_retries},
                                         PlayCase{most_tray_retries + 1, false, most_tray_retries},
                                         PlayCase{1000, false, most_tray_retries}));

// A "TaskbarCreated" that no restart sent: the add is refused because the
// shell still has the icon, and the change that follows finds it.
TEST(TrayRetries, ABroadcastWithoutARestartFindsTheIconStillThere) {
    RefusingShell shell{0};
    TrayIconState state = play({}, TrayOccasion::Start, shell);
    ASSERT_TRUE(state.shown);
    // The plan drops shown and sends Add, which is refused and makes the count 1. The Modify after
    // it is taken, which sets shown again and clears the count, so no retry is due.
    state = play(state, TrayOccasion::TaskbarCreated, shell);
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(tray_retry_delay_ms(state), std::nullopt);
    // And at exit the icon goes.
    state = play(state, TrayOccasion::Exit, shell);
    EXPECT_FALSE(shell.has_icon);
    EXPECT_EQ(state, TrayIconState{});
}

}  // namespace
