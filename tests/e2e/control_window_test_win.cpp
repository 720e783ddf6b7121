// The control window's system events against the real program: the end of
// the session keeps what the open editor holds, and a time change checks the
// day at once and repaints the panel with the right today.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/test_messages.h"
#include "dates/civil_date.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "screen_support.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

#ifdef TAVOLIN_TEST_HOOKS
bool editor_gone_within(DWORD process_id, std::chrono::milliseconds timeout) {
    for (auto waited = 0ms; waited < timeout; waited += 50ms) {
        if (visible_editor(process_id) == nullptr) return true;
        pause(50ms);
    }
    return false;
}

std::vector<std::string> saved_list(const std::wstring& path) {
    std::vector<std::string> texts;
    const auto text = read_file(path);
    if (!text) return texts;
    auto loaded = read_data_text(*text);
    if (const auto* data = std::get_if<LoadedData>(&loaded)) {
        for (const Task& task : data->store.tasks_of_area(AreaKey::undated())) texts.push_back(task.text);
    }
    return texts;
}

#endif

LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG, 5000, &answer)) return -1;
    return static_cast<LRESULT>(answer);
}

class ControlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer away from the panel, so that no hover changes its pixels.
        prepare_to_drive_panel();
        ASSERT_TRUE(start_until_visible(copy, program, write_data_text(english_panel_settings(), TaskStore{}), panel));
        control = wait_for_window(program.id(), L"TavolinCtl");
        ASSERT_NE(control, nullptr);
    }

#ifdef TAVOLIN_TEST_HOOKS
    // The quick-add editor, open with the typed text.
    void open_editor_with(std::wstring_view text) {
        const EditorRequest request = QuickAddRequest{};
        PostMessageW(control, test_open_editor_message, static_cast<WPARAM>(test_open_editor_wparam(request)),
                     static_cast<LPARAM>(test_open_editor_lparam(request)));
        editor = wait_for_editor(program.id());
        ASSERT_NE(editor, nullptr);
        pause(200ms);
        type_text(text);
        for (int i = 0; i < 50 && editor_text(editor) != text; ++i) pause(50ms);
        ASSERT_EQ(editor_text(editor), std::wstring(text)) << "the typed text did not reach the editor";
    }

#endif

    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND control = nullptr;
    HWND panel = nullptr;
    HWND editor = nullptr;
};

}  // namespace

TEST_F(ControlWindow, TheEndOfTheSessionSavesWhatTheOpenEditorHolds) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "the editor opens here only through the test message, which this build does not answer";
#else
    open_editor_with(L"Water the plants");

    // The question whether the session may end is answered yes and changes nothing.
    EXPECT_EQ(send(control, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    // A session end that was called off leaves the editor as it was.
    EXPECT_EQ(send(control, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF), 0);
    EXPECT_NE(visible_editor(program.id()), nullptr);
    EXPECT_TRUE(saved_list(copy->data_path()).empty());

    // The session ends: the editor closes and its text is in the data file
    // before the answer comes back, since the process may end right after.
    EXPECT_EQ(send(control, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF), 0);
    EXPECT_EQ(saved_list(copy->data_path()), (std::vector<std::string>{"Water the plants"}));
    EXPECT_TRUE(editor_gone_within(program.id(), 2s));

    // Ending the process is the system's part; the program itself runs on.
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(no_message_box_within(program.id(), 300ms));
    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    EXPECT_EQ(saved_list(copy->data_path()), (std::vector<std::string>{"Water the plants"}));
#endif
}

// A size set from outside is saved after a short delay; a session that ends
// within it still keeps the new size.
TEST_F(ControlWindow, TheEndOfTheSessionWritesASizeStillWaitingForItsSave) {
    RECT before{};
    ASSERT_TRUE(GetWindowRect(panel, &before));
    ASSERT_TRUE(SetWindowPos(panel, nullptr, before.left - 100, before.top, 1000, 600, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(send(control, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF), 0);
    const std::optional<std::string> text = read_file(copy->data_path());
    ASSERT_TRUE(text);
    const auto loaded = read_data_text(*text);
    const auto* data = std::get_if<LoadedData>(&loaded);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->settings.size.width, 1000);
    EXPECT_EQ(data->settings.size.height, 600);
}

TEST_F(ControlWindow, ATimeChangeChecksTheDayAtOnceAndRepaintsToday) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "the kept today is set and read here only through test messages, which this build does not answer";
#else
    const DayNumber today = local_today();
    ASSERT_EQ(send(control, test_read_today_message), static_cast<LRESULT>(today) + 1);
    const RECT area = [&] {
        RECT r{};
        GetWindowRect(panel, &r);
        return r;
    }();
    const RECT box{0, 0, area.right - area.left, area.bottom - area.top};
    const ScreenShot before = ScreenShot::capture(area);
    ASSERT_GT(before.width(), 0);
    const int all = box.right * box.bottom;

    // As the clock leaves it after being set forward by ten days: the kept
    // today is ten days behind, and the panel shows those days.
    ASSERT_EQ(send(control, test_set_today_message, static_cast<WPARAM>(today - 10)), 1);
    ASSERT_EQ(send(control, test_read_today_message), static_cast<LRESULT>(today - 10) + 1);
    pause(300ms);
    const ScreenShot stale = ScreenShot::capture(area);
    ASSERT_LT(stale.count_matching(before, box, 8), all) << "the stale today painted no different panel";

    // The time change checks the day: today is the clock's again and the
    // panel is painted as it was.
    EXPECT_EQ(send(control, WM_TIMECHANGE), 0);
    EXPECT_EQ(send(control, test_read_today_message), static_cast<LRESULT>(today) + 1);
    ScreenShot after = ScreenShot::capture(area);
    for (int i = 0; i < 20 && after.count_matching(before, box, 8) < all; ++i) {
        pause(100ms);
        after = ScreenShot::capture(area);
    }
    EXPECT_EQ(after.count_matching(before, box, 8), all);

    // A power event checks the day the same way, and is answered TRUE.
    ASSERT_EQ(send(control, test_set_today_message, static_cast<WPARAM>(today + 3)), 1);
    EXPECT_EQ(send(control, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC), TRUE);
    EXPECT_EQ(send(control, test_read_today_message), static_cast<LRESULT>(today) + 1);

    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
#endif
}

TEST_F(ControlWindow, ClosingTheProgramSavesTheOpenEditorAndTakesThePanelAlong) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "the editor opens here only through the test message, which this build does not answer";
#else
    open_editor_with(L"Book the train");

    // The close that the installer of another copy posts.
    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    EXPECT_EQ(saved_list(copy->data_path()), (std::vector<std::string>{"Book the train"}));
    EXPECT_FALSE(IsWindow(panel));
#endif
}

// The work area, set without telling the windows, and put back at the end.
class WorkArea {
public:
    WorkArea() { SystemParametersInfoW(SPI_GETWORKAREA, 0, &old_, 0); }
    ~WorkArea() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &old_, 0); }
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;
    bool set(RECT area) {
        RECT now{};
        return SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0) &&
               SystemParametersInfoW(SPI_GETWORKAREA, 0, &now, 0) && EqualRect(&now, &area);
    }
    const RECT& old() const { return old_; }

private:
    RECT old_{};
};

TEST_F(ControlWindow, OnlyAWorkAreaChangeRefitsThePanel) {
    WorkArea work_area;
    RECT before{};
    GetWindowRect(panel, &before);
    // The work area loses 300 pixels on the right, where the panel stands.
    RECT smaller = work_area.old();
    smaller.right -= 300;
    ASSERT_GT(before.right, smaller.right) << "the panel does not reach into the part taken away";
    if (!work_area.set(smaller)) GTEST_SKIP() << "the work area cannot be changed here";
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(panel, MONITOR_DEFAULTTONEAREST), &monitor);
    if (!EqualRect(&monitor.rcWork, &smaller)) {
        GTEST_SKIP() << "the monitor's work area does not follow SPI_SETWORKAREA here (Wine keeps the display's)";
    }

    // Another setting changed: the panel stays where it is.
    EXPECT_EQ(send(control, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER), 0);
    pause(300ms);
    RECT now{};
    GetWindowRect(panel, &now);
    EXPECT_TRUE(EqualRect(&now, &before));

    // The work area changed: the panel is fitted into it again.
    EXPECT_EQ(send(control, WM_SETTINGCHANGE, SPI_SETWORKAREA), 0);
    for (int i = 0; i < 40; ++i) {
        GetWindowRect(panel, &now);
        if (now.right <= smaller.right) break;
        pause(50ms);
    }
    EXPECT_LE(now.right, smaller.right);
    EXPECT_GE(now.left, smaller.left);
    EXPECT_TRUE(program.running());
}
