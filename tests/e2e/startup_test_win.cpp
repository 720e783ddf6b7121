// Tavolin.exe's start-up and shutdown, driven from outside as a user's system would.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_support.h"

using namespace e2e;

namespace {
std::vector<std::wstring> sorted_entries(const std::wstring& folder) {
    auto names = folder_entries(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// Closes the program through its control window and returns the exit code.
std::optional<DWORD> close_and_wait(Process& process) {
    HWND control = wait_for_window(process.id(), L"TavolinCtl", 1s);
    if (!control) return std::nullopt;
    post_close(control);
    return process.wait_exit(10s);
}
}  // namespace

TEST(Startup, FirstStartShowsNothingWritesNothingAndEndsOnClose) {
    auto copy = make_portable_copy();
    const auto before = sorted_entries(copy->folder.path());
    Process program;
    ASSERT_TRUE(program.start(copy->exe));
    HWND control = wait_for_window(program.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr) << "no control window";
    wchar_t title[64] = {};
    GetWindowTextW(control, title, 64);
    EXPECT_STREQ(title, L"Tavolin");
    EXPECT_FALSE(IsWindowVisible(control));
    EXPECT_TRUE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(no_message_box_within(program.id(), 500ms));
    EXPECT_EQ(sorted_entries(copy->folder.path()), before) << "a first start writes no file";

    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    EXPECT_EQ(sorted_entries(copy->folder.path()), before) << "shutdown writes no file";
}

TEST(Startup, SecondStartEndsAtOnceAndLeavesTheFirstAlone) {
    auto copy = make_portable_copy();
    Process first;
    ASSERT_TRUE(first.start(copy->exe));
    HWND control = wait_for_window(first.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr);

    // Another copy elsewhere: the mutex is per logon session, not per folder.
    auto other = make_portable_copy();
    Process second;
    ASSERT_TRUE(second.start(other->exe));
    EXPECT_EQ(second.wait_exit(10s), std::optional<DWORD>(0));
    EXPECT_TRUE(top_level_windows(second.id(), L"TavolinCtl").empty());
    EXPECT_TRUE(sorted_entries(other->folder.path()) == (std::vector<std::wstring>{L"Tavolin.exe", L"portable.txt"}));

    EXPECT_TRUE(first.running());
    EXPECT_EQ(wait_for_window(first.id(), L"TavolinCtl", 0ms), control) << "the first keeps its control window";
    EXPECT_EQ(close_and_wait(first), std::optional<DWORD>(0));
}
