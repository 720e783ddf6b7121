// The slot-and-loan template on its own record types: the setup window's
// record goes through the same template as AppState's, and each slot lends
// only its own record.
#include "state/ui_slot.h"

#include <gtest/gtest.h>

#include <string>

#include "state/app_state.h"

namespace {

struct Card {
    std::string status;
    int hovered = 0;
};

std::unique_ptr<Card> card(const std::string& status) {
    auto made = std::make_unique<Card>();
    made->status = status;
    return made;
}

TEST(UiSlot, LendsItsRecordOnceAtATime) {
    UiSlot<Card> slot;
    EXPECT_FALSE(slot.with([](Card&) {}));
    EXPECT_FALSE(slot.read([](Card& c) { return c.hovered; }).has_value());
    ASSERT_EQ(slot.install(card("ready")), nullptr);
    EXPECT_TRUE(slot.present());

    bool inner_ran = true;
    std::unique_ptr<Card> taken_while_lent = card("not yet");
    EXPECT_TRUE(slot.with([&](Card& c) {
        EXPECT_TRUE(slot.lent());
        c.hovered = 3;
        // A nested message while the record is out.
        inner_ran = slot.with([](Card&) {});
        taken_while_lent = slot.take_out();
    }));
    EXPECT_FALSE(inner_ran);
    EXPECT_EQ(taken_while_lent, nullptr);
    EXPECT_FALSE(slot.lent());
    EXPECT_EQ(slot.read([](Card& c) { return c.hovered; }), std::optional<int>(3));

    // A second record is handed back; the first stays.
    const std::unique_ptr<Card> refused = slot.install(card("second"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->status, "second");
    const std::unique_ptr<Card> out = slot.take_out();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->status, "ready");
    EXPECT_FALSE(slot.present());
}

// The setup window and the program never meet in one process today, yet the
// two slots must not share a borrow marker: lending one leaves the other free.
TEST(UiSlot, EachSlotLendsOnlyItsOwnRecord) {
    UiSlot<Card> slot;
    ASSERT_EQ(slot.install(card("setup")), nullptr);
    ASSERT_EQ(install_app(std::make_unique<AppState>()), nullptr);
    bool app_ran = false;
    bool card_ran = false;
    EXPECT_TRUE(slot.with([&](Card&) { app_ran = with_app([&](AppState&) { card_ran = slot.with([](Card&) {}); }); }));
    EXPECT_TRUE(app_ran);
    EXPECT_FALSE(card_ran);
    EXPECT_NE(take_out_app(), nullptr);
}

TEST(UiSlot, CountsTheLoansItRefused) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    UiSlot<Card> slot;
    EXPECT_FALSE(slot.with([](Card&) {}));  // empty: not a refusal
    ASSERT_EQ(slot.install(card("a")), nullptr);
    slot.with([&](Card&) {
        slot.with([](Card&) {});
        slot.read([](Card& c) { return c.hovered; });
    });
    EXPECT_EQ(slot.refused(), 2u);
#else
    GTEST_SKIP() << "built without the loan count (TAVOLIN_COUNT_REFUSED_LOANS)";
#endif
}

}  // namespace
