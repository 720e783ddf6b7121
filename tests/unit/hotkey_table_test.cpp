/*
 * Checks the choice of the quick-add hotkey and the recognition of its press. A chosen index gives
 * an order of trial, each index in it gives modifiers and a key, and a registrar callback is asked
 * until it accepts one; that index is then in effect. A press counts only if its id, modifiers and
 * key fit the entry in effect. Index 0 means no hotkey, both as a choice and as a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/hotkey_table.h"

namespace {

struct OrderCase {
    std::uint32_t chosen;
    std::vector<std::uint32_t> order;
};

class TrialOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(TrialOrder, ChosenFirstThenTheOthersInTableOrder) {
    EXPECT_EQ(hotkey_trial_order(GetParam().chosen), GetParam().order);
}

// The table holds indices 1 to 3. Choosing 0 (off) or 4 (past the end) gives an empty order, so
// there is nothing to try.
INSTANTIATE_TEST_SUITE_P(Hotkey, TrialOrder,
                         testing::Values(OrderCase{0, {}}, OrderCase{1, {1, 2, 3}}, OrderCase{2, {2, 1, 3}},
                                         OrderCase{3, {3, 1, 2}}, OrderCase{4, {}}));

struct KeysCase {
    std::uint32_t index;
    HotkeyKeys keys;
};

class Registration : public testing::TestWithParam<KeysCase> {};

TEST_P(Registration, ModifiersWithoutRepeatAndKey) {
    EXPECT_EQ(hotkey_registration(GetParam().index), GetParam().keys);
}

// 0x4000 is the no-repeat flag, present in each of the three entries: entry 1 is 0x8 | 0x1 |
// 0x4000 = 0x4009 with key 0x4E. An index outside the table gives zero for both numbers.
INSTANTIATE_TEST_SUITE_P(Hotkey, Registration,
                         testing::Values(KeysCase{0, {0, 0}}, KeysCase{1, {0x8 | 0x1 | 0x4000, 0x4E}},
                                         KeysCase{2, {0x2 | 0x4 | 0x4000, 0x20}},
                                         KeysCase{3, {0x2 | 0x1 | 0x4000, 0x0D}}, KeysCase{7, {0, 0}}));

// A registrar that refuses the combinations another program holds and
// records what it was asked.
struct FakeRegistrar {
    std::vector<std::uint32_t> held;  // indices whose combination is taken
    std::vector<HotkeyKeys> asked;
    // The request is recorded before the answer is decided, so refused combinations appear in the
    // record as well.
    bool operator()(const HotkeyKeys& keys) {
        asked.push_back(keys);
        for (const std::uint32_t index : held) {
            if (hotkey_registration(index) == keys) return false;
        }
        return true;
    }
};

struct FallbackCase {
    std::uint32_t chosen;
    std::vector<std::uint32_t> held;
    std::uint32_t in_effect;
    std::vector<std::uint32_t> asked;  // indices, in the order tried
};

class Fallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(Fallback, FirstFreeEntryBecomesTheOneInEffect) {
    // The lambda below captures this object by reference, so the requests are recorded here and
    // not in a copy.
    FakeRegistrar registrar{GetParam().held, {}};
    const std::uint32_t in_effect =
        first_registered_hotkey(GetParam().chosen, [&](const HotkeyKeys& keys) { return registrar(keys); });
    EXPECT_EQ(in_effect, GetParam().in_effect);
    std::vector<HotkeyKeys> expected;
    for (const std::uint32_t index : GetParam().asked) expected.push_back(hotkey_registration(index));
    // Comparing the full list also checks that the search stops at the first success: with nothing
    // held and 1 chosen, only entry 1 may have been asked for.
    EXPECT_EQ(registrar.asked, expected);
}

INSTANTIATE_TEST_SUITE_P(Hotkey, Fallback,
                         testing::Values(FallbackCase{1, {}, 1, {1}},      // free: registered at once
                                         FallbackCase{2, {2}, 1, {2, 1}},  // Ctrl + Shift + Space taken: Win + Alt + N
                                         FallbackCase{1, {1}, 2, {1, 2}},  // Win + Alt + N taken: then 2
                                         FallbackCase{1, {1, 2}, 3, {1, 2, 3}},     // then 3
                                         FallbackCase{3, {3, 1}, 2, {3, 1, 2}},     //
                                         FallbackCase{2, {1, 2, 3}, 0, {2, 1, 3}},  // all taken: none in effect
                                         FallbackCase{0, {}, 0, {}}));              // off: nothing is asked

struct PressCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    std::uint32_t in_effect;
    std::uint64_t id;
    std::uint32_t modifiers;
    std::uint32_t key;
    bool press;
};

class QuickAddPress : public testing::TestWithParam<PressCase> {};

// Some cases guard against chance matches. The low 32 bits of 0x100000001 are 1, so an id cut to
// 32 bits would pass as the registered one. With 0 or 4 in effect there is no entry, and its
// registration of zeros would match a message with zero modifiers and key unless the index is
// checked too.
TEST_P(QuickAddPress, OnlyTheRegisteredIdAndKeys) {
    const PressCase& c = GetParam();
    EXPECT_EQ(is_quick_add_press(c.in_effect, c.id, c.modifiers, c.key), c.press);
}

// The message carries the modifiers without the no-repeat flag.
INSTANTIATE_TEST_SUITE_P(Hotkey, QuickAddPress,
                         testing::Values(PressCase{"WinAltN", 1, 1, 0x8 | 0x1, 0x4E, true},
                                         PressCase{"CtrlShiftSpace", 2, 1, 0x2 | 0x4, 0x20, true},
                                         PressCase{"CtrlAltEnter", 3, 1, 0x2 | 0x1, 0x0D, true},
                                         PressCase{"AnotherId", 1, 2, 0x8 | 0x1, 0x4E, false},
                                         PressCase{"IdZero", 1, 0, 0x8 | 0x1, 0x4E, false},
                                         PressCase{"AnIdBeyond32Bits", 1, 0x100000001ULL, 0x8 | 0x1, 0x4E, false},
                                         PressCase{"NothingRegistered", 0, 1, 0, 0, false},
                                         PressCase{"AnEntryOutOfRange", 4, 1, 0, 0, false},
                                         PressCase{"TheKeysOfAnotherEntry", 1, 1, 0x2 | 0x4, 0x20, false},
                                         PressCase{"AnotherKey", 1, 1, 0x8 | 0x1, 0x4D, false},
                                         PressCase{"AModifierMissing", 1, 1, 0x8, 0x4E, false},
                                         PressCase{"AModifierMore", 1, 1, 0x8 | 0x1 | 0x4, 0x4E, false},
                                         PressCase{"NoParameters", 1, 1, 0, 0, false}),
                         [](const testing::TestParamInfo<PressCase>& param_info) { return param_info.param.name; });

}  // namespace
