// The notification icon and the quick-add hotkey of the running program: the
// icon is there from the start, goes at exit and comes back when the taskbar
// is created again; its clicks, posted as the notification area posts them,
// bring a minimized panel forward or open the settings menu; the hotkey is
// held against other programs, with the fallback order when the chosen one
// is taken; a press of it opens the quick-add editor and a second closes it.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop_support.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "services/app_icon_size.h"
#include "services/hotkey_table.h"
#include "services/tray_icon_win.h"
#include "state/control_messages.h"

#ifdef TAVOLIN_TEST_HOOKS
#include "app/test_messages.h"
#include "services/tray_tooltip.h"
#endif

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// Polls the condition every 50 ms until it holds or the time is up.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        pause(50ms);
    }
    return condition();
}

NOTIFYICONDATAW icon_record(HWND window, UINT id) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    return data;
}

// The shell keeps icons by window and id: changing nothing of one succeeds
// exactly when it is there.
bool tray_icon_exists(HWND window) {
    NOTIFYICONDATAW data = icon_record(window, tray_icon_id);
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Whether the notification area takes icons at all here: an icon of this
// process's own, added and removed again.
bool notification_area_takes_icons() {
    HWND window = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) return false;
    NOTIFYICONDATAW data = icon_record(window, 77);
    data.uFlags = NIF_ICON;
    data.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    const bool added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    if (added) Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyWindow(window);
    return added;
}

// The width of an icon's picture, in pixels; 0 when it cannot be read.
int icon_width(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
    BITMAP header{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(header), &header);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return header.bmWidth;
}

class Tray : public ::testing::Test {
protected:
    void start(const Settings& settings = english()) {
        copy = make_portable_copy();
        ASSERT_TRUE(write_file(copy->data_path(), write_data_text(settings, TaskStore{})));
        ASSERT_TRUE(program.start(copy->exe));
        control = wait_for_window(program.id(), L"TavolinCtl");
        ASSERT_NE(control, nullptr) << "no control window";
    }
    // The message the system posts for a press of the default hotkey: our
    // registration's id, the modifiers (without the no-repeat flag) and the key.
    bool post_hotkey_press() const {
        const HotkeyKeys keys = hotkey_registration(static_cast<std::uint32_t>(english().hotkey));
        const LPARAM pressed = MAKELPARAM(keys.modifiers & ~hotkey_mod_norepeat, keys.key);
        return PostMessageW(control, WM_HOTKEY, quick_add_hotkey_id, pressed) != FALSE;
    }
    static Settings english() {
        Settings settings;
        settings.language = "en";
        return settings;
    }
    HWND wait_for_visible_panel() const {
        HWND panel = nullptr;
        wait_until([&] {
            const std::vector<HWND> shown = visible_windows(program.id(), L"TavolinPanel");
            panel = shown.empty() ? nullptr : shown.front();
            return panel != nullptr;
        });
        return panel;
    }
    void post_tray(UINT mouse_message) const {
        ASSERT_TRUE(PostMessageW(control, WM_TRAY_CALLBACK, tray_icon_id, mouse_message));
    }
    bool menu_shown(std::chrono::milliseconds timeout = 5s) const {
        return wait_until([&] { return !visible_windows(program.id(), L"TavolinMenu").empty(); }, timeout);
    }

    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND control = nullptr;
};

TEST_F(Tray, IconIsAddedAtStartAndRemovedAtExit) {
    if (!notification_area_takes_icons()) GTEST_SKIP() << "the notification area here takes no icons at all";
    start();
    EXPECT_TRUE(wait_until([&] { return tray_icon_exists(control); })) << "no tray icon after start-up";
    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    // Windows keeps the icon of a window that is gone until the pointer
    // passes over it, so there only the program's own removal makes this
    // hold; Wine drops such icons by itself.
    EXPECT_FALSE(tray_icon_exists(control)) << "the icon stayed after the program ended";
}

TEST_F(Tray, IconComesBackWhenTheTaskbarIsCreatedAgain) {
    if (!notification_area_takes_icons()) GTEST_SKIP() << "the notification area here takes no icons at all";
    start();
    ASSERT_TRUE(wait_until([&] { return tray_icon_exists(control); }));
    HWND old_panel = wait_for_visible_panel();
    ASSERT_NE(old_panel, nullptr);

    // A restarted shell knows no icon of the program any more.
    NOTIFYICONDATAW forgotten = icon_record(control, tray_icon_id);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &forgotten));
    ASSERT_FALSE(tray_icon_exists(control));

    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbar_created, 0u);
    ASSERT_TRUE(PostMessageW(HWND_BROADCAST, taskbar_created, 0, 0));
    EXPECT_TRUE(wait_until([&] { return tray_icon_exists(control); })) << "the icon did not come back";
    // The panel is built again: a new window in the old one's place.
    EXPECT_TRUE(wait_until([&] { return !IsWindow(old_panel); })) << "the panel was not rebuilt";
    EXPECT_NE(wait_for_visible_panel(), nullptr);
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    EXPECT_EQ(refused_loans(program.id()), std::optional<std::uint64_t>(0));
#endif
}

#ifdef TAVOLIN_TEST_HOOKS
LRESULT send_to(HWND window, UINT message, WPARAM wparam = 0) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wparam, 0, SMTO_ABORTIFHUNG, 5000, &answer)) return 0;
    return static_cast<LRESULT>(answer);
}

// The adds the program made that were answered as refused; -1 when it does not say.
long refused_adds(HWND control) { return static_cast<long>(send_to(control, test_read_refused_tray_adds_message)) - 1; }

// A shell that refuses the icon (one still starting, or too busy to answer in
// time) gets it from the program's next tries, with no other occasion; once
// the shell takes adds again, the icon is there.
TEST_F(Tray, ARefusedIconIsTriedAgainUntilTheShellTakesIt) {
    if (!notification_area_takes_icons()) GTEST_SKIP() << "the notification area here takes no icons at all";
    start();
    ASSERT_TRUE(wait_until([&] { return tray_icon_exists(control); }));
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    ASSERT_EQ(refused_adds(control), 0);
    ASSERT_EQ(send_to(control, test_refuse_tray_adds_message, 1000), 1);

    // The shell restarts and refuses the add that "TaskbarCreated" brings.
    NOTIFYICONDATAW forgotten = icon_record(control, tray_icon_id);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &forgotten));
    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbar_created, 0u);
    ASSERT_TRUE(PostMessageW(HWND_BROADCAST, taskbar_created, 0, 0));
    ASSERT_TRUE(wait_until([&] { return refused_adds(control) >= 1; })) << "the new taskbar got no add";
    EXPECT_FALSE(tray_icon_exists(control));

    // The next try comes by itself, and is refused too.
    ASSERT_TRUE(wait_until([&] { return refused_adds(control) >= 2; }, 10s)) << "a refused add was not tried again";
    EXPECT_FALSE(tray_icon_exists(control));

    ASSERT_EQ(send_to(control, test_refuse_tray_adds_message, 0), 1);
    EXPECT_TRUE(wait_until([&] { return tray_icon_exists(control); }, 10s)) << "the icon did not come back";
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    EXPECT_EQ(refused_loans(program.id()), std::optional<std::uint64_t>(0));
#endif

    post_close(control);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    EXPECT_FALSE(tray_icon_exists(control)) << "the icon stayed after the program ended";
}
#endif

TEST_F(Tray, PanelCarriesTheProgramIconAtTheShellsSizes) {
    start();
    HWND panel = wait_for_visible_panel();
    ASSERT_NE(panel, nullptr);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(panel, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, 5000, &answer)) {
        GTEST_SKIP() << "WM_GETICON does not reach a window of another process here (a Wine gap)";
    }
    // The icons the panel is given with WM_SETICON just after it is shown.
    HICON small_icon = nullptr, large_icon = nullptr;
    wait_until([&] {
        DWORD_PTR small_answer = 0, large_answer = 0;
        SendMessageTimeoutW(panel, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, 5000, &small_answer);
        SendMessageTimeoutW(panel, WM_GETICON, ICON_BIG, 0, SMTO_ABORTIFHUNG, 5000, &large_answer);
        small_icon = reinterpret_cast<HICON>(small_answer);
        large_icon = reinterpret_cast<HICON>(large_answer);
        return small_icon != nullptr && large_icon != nullptr;
    });
    ASSERT_NE(small_icon, nullptr);
    ASSERT_NE(large_icon, nullptr);
    const AppIconSizes sizes = app_icon_sizes(GetDpiForSystem());
    EXPECT_EQ(icon_width(small_icon), sizes.small);
    EXPECT_EQ(icon_width(large_icon), sizes.large);
    // The icons are the program's own, not the system's application icon.
    EXPECT_NE(large_icon, LoadIconW(nullptr, IDI_APPLICATION));
}

// This test executable has no icon resource: the system's application icon
// stands in, and giving it up leaves the shared icon alone.
TEST(AppIcon, MissingResourceFallsBackToTheSharedApplicationIcon) {
    HICON shared = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(shared, nullptr);
    {
        const OwnedOpaque<AppIcon> icon = load_app_icon(SM_CXSMICON);
        EXPECT_EQ(reinterpret_cast<HICON>(icon.get()), shared);
    }
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(shared, &info)) << "the shared icon was destroyed";
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
}

TEST_F(Tray, LeftClickBringsAMinimizedPanelForward) {
    start();
    HWND panel = wait_for_visible_panel();
    ASSERT_NE(panel, nullptr);
    ShowWindow(panel, SW_MINIMIZE);
    ASSERT_TRUE(wait_until([&] { return IsIconic(panel) != FALSE; }));

    // A press, a move or a double click is not a click.
    post_tray(WM_LBUTTONDOWN);
    post_tray(WM_MOUSEMOVE);
    post_tray(WM_LBUTTONDBLCLK);
    pause(400ms);
    EXPECT_TRUE(IsIconic(panel));

    post_tray(WM_LBUTTONUP);
    EXPECT_TRUE(wait_until([&] { return !IsIconic(panel); })) << "the panel stayed minimized";
    EXPECT_TRUE(wait_until([&] { return GetForegroundWindow() == panel; })) << "the panel is not in front";
    EXPECT_FALSE(menu_shown(300ms));
}

TEST_F(Tray, RightClickOpensTheSettingsMenu) {
    start();
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    post_tray(WM_RBUTTONDOWN);
    EXPECT_FALSE(menu_shown(400ms));
    post_tray(WM_RBUTTONUP);
    EXPECT_TRUE(menu_shown()) << "no settings menu";
}

// A menu asked for while one is open only closes the open one; the request
// after that opens the menu again.
TEST_F(Tray, AMenuAskedForWhileOneIsOpenClosesItAndOpensNothing) {
    start();
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    post_tray(WM_RBUTTONUP);
    ASSERT_TRUE(menu_shown()) << "no settings menu";
    post_tray(WM_RBUTTONUP);
    EXPECT_TRUE(wait_until([&] { return visible_windows(program.id(), L"TavolinMenu").empty(); }))
        << "the open menu stayed open";
    EXPECT_FALSE(menu_shown(400ms)) << "a second menu opened in its place";
    post_tray(WM_RBUTTONUP);
    EXPECT_TRUE(menu_shown()) << "the next request opened nothing";
}

TEST_F(Tray, LeftClickOpensTheSettingsMenuWhenPinned) {
    // The desktop's window, which the pinned panel is owned by.
    DesktopStandIn desktop({0, 100, 100, false});
    ASSERT_NE(desktop.window(), nullptr);
    Settings settings = english();
    settings.pinned = true;
    start(settings);
    HWND panel = wait_for_visible_panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(GetWindow(panel, GW_OWNER), desktop.window());
    post_tray(WM_LBUTTONUP);
    EXPECT_TRUE(menu_shown()) << "no settings menu";
    program.terminate();
}

// The hotkeys that this process holds, each on its thread (no window), and
// gives back at the end.
class HeldHotkeys {
public:
    bool hold(std::uint32_t index) {
        const HotkeyKeys keys = hotkey_registration(index);
        if (!RegisterHotKey(nullptr, static_cast<int>(100 + index), keys.modifiers, keys.key)) return false;
        held_.push_back(index);
        return true;
    }
    ~HeldHotkeys() {
        for (const std::uint32_t index : held_) UnregisterHotKey(nullptr, static_cast<int>(100 + index));
    }

private:
    std::vector<std::uint32_t> held_;
};

// Whether another program holds the combination: this process cannot have it.
bool held_elsewhere(std::uint32_t index) {
    HeldHotkeys probe;
    return !probe.hold(index);
}

struct HotkeyCase {
    const char* name;
    Hotkey chosen;
    std::vector<std::uint32_t> taken;  // held by another program before the start
    std::uint32_t in_effect;           // what the program then holds; 0: none
};

class HotkeyRegistration : public Tray, public ::testing::WithParamInterface<HotkeyCase> {};

TEST_P(HotkeyRegistration, ProgramHoldsTheFirstFreeOneOfItsTrialOrder) {
    HeldHotkeys others;
    for (const std::uint32_t index : GetParam().taken) ASSERT_TRUE(others.hold(index)) << index;
    Settings settings = english();
    settings.hotkey = GetParam().chosen;
    start(settings);
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    for (std::uint32_t index = 1; index < hotkey_entry_count; ++index) {
        bool taken_before = false;
        for (const std::uint32_t t : GetParam().taken) taken_before = taken_before || t == index;
        if (taken_before) continue;
        EXPECT_EQ(held_elsewhere(index), index == GetParam().in_effect) << "entry " << index;
    }
    // The hotkey goes with the program.
    post_close(control);
    ASSERT_EQ(program.wait_exit(), std::optional<DWORD>(0));
    if (GetParam().in_effect != 0) {
        EXPECT_FALSE(held_elsewhere(GetParam().in_effect));
    }
}

INSTANTIATE_TEST_SUITE_P(Tray, HotkeyRegistration,
                         ::testing::Values(HotkeyCase{"Default", Hotkey::WinAltN, {}, 1},
                                           HotkeyCase{"ChosenFree", Hotkey::CtrlAltEnter, {}, 3},
                                           HotkeyCase{"ChosenTakenFirstOther", Hotkey::CtrlShiftSpace, {2}, 1},
                                           HotkeyCase{"DefaultTakenThenSecond", Hotkey::WinAltN, {1}, 2},
                                           HotkeyCase{"TwoTakenThenThird", Hotkey::WinAltN, {1, 2}, 3},
                                           HotkeyCase{"AllTaken", Hotkey::CtrlShiftSpace, {1, 2, 3}, 0},
                                           HotkeyCase{"Off", Hotkey::Off, {}, 0}),
                         [](const ::testing::TestParamInfo<HotkeyCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

class TypedHotkey : public Tray, public ::testing::WithParamInterface<Hotkey> {};

TEST_P(TypedHotkey, TheChosenCombinationOpensTheQuickAddEditor) {
    Settings settings = english();
    settings.hotkey = GetParam();
    start(settings);
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    ASSERT_TRUE(held_elsewhere(static_cast<std::uint32_t>(GetParam()))) << "the program does not hold it";
    // The combination pressed and released as a user types it.
    press_together(
        combination_keys(hotkey_registration(static_cast<std::uint32_t>(GetParam())), ModifierKeys::Generic));
    EXPECT_TRUE(wait_until([&] { return !visible_windows(program.id(), L"TavolinEdit").empty(); }))
        << "no quick-add editor";
}

INSTANTIATE_TEST_SUITE_P(Tray, TypedHotkey,
                         ::testing::Values(Hotkey::WinAltN, Hotkey::CtrlShiftSpace, Hotkey::CtrlAltEnter),
                         hotkey_test_name);

TEST_F(Tray, HotkeyPressOpensTheQuickAddEditorAndASecondClosesIt) {
    start();
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    ASSERT_TRUE(post_hotkey_press());
    EXPECT_TRUE(wait_until([&] { return !visible_windows(program.id(), L"TavolinEdit").empty(); }))
        << "no quick-add editor";
    pause(300ms);
    ASSERT_TRUE(post_hotkey_press());
    EXPECT_TRUE(wait_until([&] { return visible_windows(program.id(), L"TavolinEdit").empty(); }))
        << "the second press left the editor open";
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    EXPECT_EQ(refused_loans(program.id()), std::optional<std::uint64_t>(0));
#endif
}

#ifdef TAVOLIN_TEST_HOOKS
// The tooltip the program handed to the shell with its icon, read back unit by
// unit: a desktop without a notification area shows no tooltip to look at.
std::wstring tray_tip_of(HWND control) {
    std::wstring tip;
    for (WPARAM index = 0; index < tray_tip_capacity; ++index) {
        DWORD_PTR unit = 0;
        if (!SendMessageTimeoutW(control, test_read_tray_tip_message, index, 0, SMTO_ABORTIFHUNG, 2000, &unit) ||
            unit == 0)
            break;
        tip.push_back(static_cast<wchar_t>(unit));
    }
    return tip;
}

struct TipCase {
    const char* name;
    const char* language;
    Hotkey chosen;
    const wchar_t* tip;
};

class TrayTip : public Tray, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TrayTip, TheIconsTooltipNamesTheProgramAndTheHotkeyInItsLanguage) {
    Settings settings;
    settings.language = GetParam().language;
    settings.hotkey = GetParam().chosen;
    start(settings);
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    EXPECT_EQ(tray_tip_of(control), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    Tray, TrayTip,
    ::testing::Values(TipCase{"English", "en", Hotkey::CtrlAltEnter, L"Planner\nQuick add: Ctrl + Alt + Enter"},
                      TipCase{"EnglishOff", "en", Hotkey::Off, L"Planner"},
                      TipCase{"German", "de", Hotkey::WinAltN, L"Planer\nSchnell hinzuf\u00FCgen: Win + Alt + N"},
                      TipCase{"Japanese", "ja", Hotkey::CtrlShiftSpace,
                              L"\u30D7\u30E9\u30F3\u30CA\u30FC\n\u30AF\u30A4\u30C3\u30AF\u8FFD\u52A0: Ctrl + "
                              L"Shift + Space"}),
    [](const ::testing::TestParamInfo<TipCase>& param_info) { return std::string(param_info.param.name); });
#else
TEST(TrayTip, NeedsTheTestHooks) { GTEST_SKIP() << "reading the tooltip back needs a build with test hooks"; }
#endif

// The hotkey pressed while a menu is open closes the menu and still takes
// effect: the quick-add editor opens, and no menu is left behind.
TEST_F(Tray, AHotkeyPressWhileTheMenuIsOpenClosesItAndOpensTheQuickAddEditor) {
    start();
    ASSERT_NE(wait_for_visible_panel(), nullptr);
    post_tray(WM_RBUTTONUP);
    ASSERT_TRUE(menu_shown()) << "no settings menu";
    ASSERT_TRUE(post_hotkey_press());
    EXPECT_TRUE(wait_until([&] { return !visible_windows(program.id(), L"TavolinEdit").empty(); }))
        << "no quick-add editor";
    EXPECT_TRUE(visible_windows(program.id(), L"TavolinMenu").empty()) << "the menu stayed open";
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    EXPECT_EQ(refused_loans(program.id()), std::optional<std::uint64_t>(0));
#endif
}

}  // namespace
