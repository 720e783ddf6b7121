// The control window follows the clock: time changes and power events check
// today's date; a power event is answered with TRUE.
#include <windows.h>

#include <gtest/gtest.h>

#include "e2e_support.h"

using namespace e2e;

TEST(DayTimer, TimeChangesAndPowerEventsAreHandledAndThePanelStays) {
    auto copy = make_portable_copy();
    Process program;
    ASSERT_TRUE(program.start(copy->exe));
    HWND control = wait_for_window(program.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr);
    ASSERT_NE(wait_for_window(program.id(), L"TavolinPanel"), nullptr);

    DWORD_PTR answer = 0;
    ASSERT_TRUE(
        SendMessageTimeoutW(control, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(SendMessageTimeoutW(control, WM_TIMECHANGE, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    ASSERT_TRUE(
        SendMessageTimeoutW(control, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080), SMTO_ABORTIFHUNG, 5000, &answer));

    EXPECT_TRUE(program.running());
    HWND panel = wait_for_window(program.id(), L"TavolinPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_TRUE(no_message_box_within(program.id(), 300ms));
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    // The display change refitted and repainted the panel with no message left undone.
    EXPECT_EQ(refused_loans(program.id()), std::optional<std::uint64_t>(0));
#endif

    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}
