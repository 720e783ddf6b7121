// The panel on the desktop: pinning makes it a tool window owned by the
// desktop's "Progman" window (here a stand-in that the test creates), a new
// desktop window brings a lost panel back, and locking lets clicks through
// to the window behind the panel while the lock badge still unlocks it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "desktop_support.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "screen_support.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

LONG_PTR ex_style_of(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }
bool is_tool_window(HWND window) { return (ex_style_of(window) & WS_EX_TOOLWINDOW) != 0; }
bool passes_clicks(HWND window) { return (ex_style_of(window) & WS_EX_TRANSPARENT) != 0; }

// Whether the window comes after the other in the order of the screen's windows, top first.
bool lies_below(HWND window, HWND other) {
    for (HWND next = GetWindow(other, GW_HWNDNEXT); next != nullptr; next = GetWindow(next, GW_HWNDNEXT)) {
        if (next == window) return true;
    }
    return false;
}

// Another program's plain window of one colour, shown without activation, on
// a thread of its own that answers its messages.
class OtherWindow {
public:
    OtherWindow(RECT place, COLORREF colour) {
        std::promise<HWND> made;
        std::future<HWND> made_window = made.get_future();
        thread_ = std::thread([place, colour, &made] {
            static const ATOM registered = [] {
                WNDCLASSW window_class{};
                window_class.lpfnWndProc = DefWindowProcW;
                window_class.hInstance = GetModuleHandleW(nullptr);
                window_class.lpszClassName = L"TavolinTestOther";
                return RegisterClassW(&window_class);
            }();
            (void)registered;
            HWND window = CreateWindowExW(0, L"TavolinTestOther", L"Other", WS_POPUP, place.left, place.top,
                                          place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
            HBRUSH brush = CreateSolidBrush(colour);
            if (window != nullptr) {
                SetClassLongPtrW(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
                ShowWindow(window, SW_SHOWNOACTIVATE);
                UpdateWindow(window);
            }
            made.set_value(window);
            MSG message{};
            // WM_APP, posted by the destructor, ends it.
            while (window != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_APP) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (window != nullptr) DestroyWindow(window);
            DeleteObject(brush);
        });
        window_ = made_window.get();
    }
    ~OtherWindow() {
        if (window_ != nullptr) PostMessageW(window_, WM_APP, 0, 0);
        thread_.join();
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    HWND window() const { return window_; }

private:
    std::thread thread_;
    HWND window_ = nullptr;
};

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A 900 x 520 panel at (100, 100), side by side. The header buttons sit
// from the right edge leftwards, 26 DIP wide, 30 apart, from y 11 to 37:
// maximize, minimize, then 6 DIP further the lock button (centred 91 DIP
// from the right edge) and the pin button (121 DIP).
constexpr float lock_from_right = 91, pin_from_right = 121, button_y = 24;

class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_to_drive_panel();
        settings = english_panel_settings();
        settings.position = PointI{100, 100};
    }

    void start() {
        copy = make_portable_copy();
        ASSERT_TRUE(write_file(copy->data_path(), write_data_text(settings, store)));
        ASSERT_TRUE(program.start(copy->exe));
        ASSERT_NE(wait_for_window(program.id(), L"TavolinCtl"), nullptr) << "no control window";
    }

    // The program's visible panel window, once there is one (null after the timeout).
    HWND shown_panel(std::chrono::milliseconds timeout = 5s) const {
        HWND found = nullptr;
        within(timeout, [&] {
            for (HWND window : top_level_windows(program.id(), L"TavolinPanel")) {
                if (IsWindowVisible(window) && rect_of(window).right - rect_of(window).left > 10) found = window;
            }
            return found != nullptr;
        });
        return found;
    }
    // A visible panel window other than the old one.
    HWND new_panel(HWND old, std::chrono::milliseconds timeout = 5s) const {
        HWND found = nullptr;
        within(timeout, [&] {
            for (HWND window : top_level_windows(program.id(), L"TavolinPanel")) {
                if (window != old && IsWindowVisible(window)) found = window;
            }
            return found != nullptr;
        });
        return found;
    }
    std::vector<HWND> badges() const { return top_level_windows(program.id(), L"TavolinLock"); }

    static POINT header_button(HWND panel, float from_right) {
        const RECT r = rect_of(panel);
        return {r.right - static_cast<LONG>(from_right), r.top + static_cast<LONG>(button_y)};
    }

    void click(POINT p) { left_click(p, 50ms); }

    std::optional<LoadedData> saved() const { return saved_data(copy->data_path()); }
    std::optional<LoadedData> saved_when(const std::function<bool(const LoadedData&)>& check) const {
        std::optional<LoadedData> data;
        within(5s, [&] {
            data = saved();
            return data && check(*data);
        });
        return data;
    }

    Settings settings;
    TaskStore store;
    std::unique_ptr<PortableCopy> copy;
    Process program;
};

TEST_F(Placement, PinningMakesAToolWindowOwnedByTheDesktopAtTheSamePlace) {
    DesktopStandIn desktop;
    ASSERT_NE(desktop.window(), nullptr);
    start();
    HWND separate = shown_panel();
    ASSERT_NE(separate, nullptr);
    pause(300ms);
    EXPECT_FALSE(is_tool_window(separate));
    EXPECT_EQ(GetWindow(separate, GW_OWNER), nullptr);
    const RECT place = rect_of(separate);

    click(header_button(separate, pin_from_right));
    HWND pinned = new_panel(separate);
    ASSERT_NE(pinned, nullptr) << "the panel was not re-created";
    EXPECT_TRUE(is_tool_window(pinned));
    EXPECT_EQ(ex_style_of(pinned) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(GetWindow(pinned, GW_OWNER), desktop.window());
    EXPECT_FALSE(passes_clicks(pinned));
    EXPECT_FALSE(IsWindow(separate));
    ASSERT_TRUE(within(2s, [&] { return same_rect(rect_of(pinned), place); }))
        << rect_of(pinned).left << "," << rect_of(pinned).top;
    const auto data = saved_when([](const LoadedData& d) { return d.settings.pinned; });
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->settings.locked);
    EXPECT_TRUE(badges().empty());
    // Nothing of the program lies under the pinned panel but the desktop.
    EXPECT_EQ(GetWindow(pinned, GW_HWNDNEXT), desktop.window());

    // Unpinning brings back a separate window in the foreground.
    pause(300ms);
    click(header_button(pinned, pin_from_right));
    HWND unpinned = new_panel(pinned);
    ASSERT_NE(unpinned, nullptr);
    EXPECT_FALSE(is_tool_window(unpinned));
    EXPECT_NE(ex_style_of(unpinned) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(GetWindow(unpinned, GW_OWNER), nullptr);
    EXPECT_TRUE(within(2s, [&] { return GetForegroundWindow() == unpinned; }));
    EXPECT_TRUE(within(2s, [&] { return same_rect(rect_of(unpinned), place); }));
    EXPECT_TRUE(saved_when([](const LoadedData& d) { return !d.settings.pinned; }));
}

TEST_F(Placement, APanelSavedOnAMonitorThatIsGoneIsShownInsideTheWorkArea) {
    // Far left and above every screen, and larger than the work area.
    settings.position = PointI{-5000, -4000};
    settings.size = {5000, 3000};
    start();
    HWND panel = shown_panel();
    ASSERT_NE(panel, nullptr);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_TRUE(within(2s, [&] { return same_rect(rect_of(panel), work); }))
        << rect_of(panel).left << "," << rect_of(panel).top << "," << rect_of(panel).right << ","
        << rect_of(panel).bottom;
}

TEST_F(Placement, APinnedPanelWithoutADesktopWindowShowsAtTheBottomUntilOneComes) {
    settings.pinned = true;
    const RECT panel_place{100, 100, 1000, 620};
    // Another program's window beside the panel. (Wine on X never lowers a
    // window on the screen, only in the system's order of windows: the test
    // reads that order, and keeps the two apart on the screen.)
    OtherWindow other({1020, 100, 1220, 300}, RGB(200, 30, 160));
    ASSERT_NE(other.window(), nullptr);
    const RECT free_part{400, 300, 900, 560};  // of the panel
    // The bare screen there, once the windows of earlier tests have gone: one colour.
    ScreenShot bare;
    ASSERT_TRUE(within(5s, [&] {
        bare = ScreenShot::capture(free_part);
        return bare.width() > 0 &&
               bare.count_near({0, 0, bare.width(), bare.height()}, bare.at(0, 0), 0) == bare.width() * bare.height();
    })) << "the screen under the panel's place is not bare";
    start();

    // No desktop window: the panel shows all the same, a desktop tool window without an owner.
    HWND panel = shown_panel();
    ASSERT_NE(panel, nullptr) << "a pinned panel without a desktop window is not shown";
    EXPECT_TRUE(is_tool_window(panel));
    EXPECT_EQ(GetWindow(panel, GW_OWNER), nullptr);
    EXPECT_TRUE(within(2s, [&] { return same_rect(rect_of(panel), panel_place); }));
    const int whole = bare.width() * bare.height();
    EXPECT_TRUE(within(2s, [&] {
        return ScreenShot::capture(free_part).count_matching(bare, {0, 0, bare.width(), bare.height()}, 8) < whole / 2;
    })) << "the panel's pixels do not show";
    if (!screenshot_folder().empty())
        save_shot(ScreenShot::capture({60, 60, 1260, 660}), L"placement-pinned-no-desktop");
    // Asked to come to the top, it stays under the other program's window.
    SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(within(2s, [&] { return lies_below(panel, other.window()); }));
    pause(300ms);
    click({600, 580});
    pause(300ms);
    EXPECT_TRUE(lies_below(panel, other.window())) << "a click brought the panel over the other window";

    // The desktop window comes: within the look's second the panel moves under it.
    DesktopStandIn desktop;
    ASSERT_NE(desktop.window(), nullptr);
    const auto created = std::chrono::steady_clock::now();
    HWND owned = nullptr;
    EXPECT_TRUE(within(3s, [&] {
        for (HWND window : top_level_windows(program.id(), L"TavolinPanel")) {
            if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == desktop.window()) owned = window;
        }
        return owned != nullptr;
    })) << "no panel under the desktop window after it came";
    ASSERT_NE(owned, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - created, 1600ms);
    EXPECT_TRUE(is_tool_window(owned));
    EXPECT_TRUE(within(2s, [&] { return same_rect(rect_of(owned), panel_place); }));
    EXPECT_TRUE(within(2s, [&] { return top_level_windows(program.id(), L"TavolinPanel").size() == 1; }))
        << "the panel without an owner stays beside the new one";
    // The look has stopped: the panel stays the same window.
    pause(1500ms);
    EXPECT_EQ(top_level_windows(program.id(), L"TavolinPanel"), std::vector<HWND>{owned});
}

TEST_F(Placement, ANewDesktopWindowBringsTheLostPanelBack) {
    settings.pinned = true;
    auto desktop = std::make_unique<DesktopStandIn>();
    ASSERT_NE(desktop->window(), nullptr);
    start();
    HWND panel = shown_panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(GetWindow(panel, GW_OWNER), desktop->window());
    pause(300ms);

    // The shell restarts: its window goes, and a new one comes.
    desktop->destroy();
    pause(300ms);
    if (IsWindow(panel)) {
        GTEST_SKIP() << "Wine keeps a window of another thread alive, without an owner, when its owner is "
                        "destroyed; Windows destroys it with its owner";
    }
    desktop = std::make_unique<DesktopStandIn>();
    const auto recreated = std::chrono::steady_clock::now();
    HWND back = shown_panel(3s);
    ASSERT_NE(back, nullptr) << "the panel did not come back";
    EXPECT_LT(std::chrono::steady_clock::now() - recreated, 1600ms);
    EXPECT_EQ(GetWindow(back, GW_OWNER), desktop->window());
}

TEST_F(Placement, AfterAShellRestartThePinnedPanelBelongsToTheNewDesktop) {
    settings.pinned = true;
    auto desktop = std::make_unique<DesktopStandIn>();
    ASSERT_NE(desktop->window(), nullptr);
    start();
    HWND panel = shown_panel();
    ASSERT_NE(panel, nullptr);
    const RECT place = rect_of(panel);
    pause(300ms);

    // The old desktop window goes, a new one comes, and the new taskbar says so.
    desktop->destroy();
    desktop = std::make_unique<DesktopStandIn>();
    ASSERT_NE(desktop->window(), nullptr);
    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbar_created, 0u);
    HWND control = wait_for_window(program.id(), L"TavolinCtl");
    ASSERT_TRUE(PostMessageW(control, taskbar_created, 0, 0));
    HWND back = nullptr;
    EXPECT_TRUE(within(1600ms, [&] {
        back = shown_panel(0ms);
        return back != nullptr && GetWindow(back, GW_OWNER) == desktop->window();
    })) << "the panel does not belong to the new desktop window";
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(is_tool_window(back));
    EXPECT_TRUE(within(2s, [&] { return same_rect(rect_of(back), place); }));
}

TEST_F(Placement, ALockedPanelLetsClicksThroughButItsBadgeUnlocks) {
    DesktopStandIn desktop;
    ASSERT_NE(desktop.window(), nullptr);
    start();
    HWND separate = shown_panel();
    ASSERT_NE(separate, nullptr);
    pause(300ms);
    const RECT place = rect_of(separate);

    click(header_button(separate, lock_from_right));
    HWND locked = new_panel(separate);
    ASSERT_NE(locked, nullptr) << "locking did not make a desktop window";
    EXPECT_TRUE(is_tool_window(locked));
    EXPECT_EQ(GetWindow(locked, GW_OWNER), desktop.window());
    ASSERT_TRUE(within(2s, [&] { return passes_clicks(locked) && badges().size() == 1; }));
    HWND badge = badges().front();
    EXPECT_EQ(GetWindow(badge, GW_OWNER), locked);
    EXPECT_TRUE(IsWindowVisible(badge));
    // The badge lies over the lock button.
    const POINT lock = header_button(locked, lock_from_right);
    const RECT badge_rect = rect_of(badge);
    EXPECT_TRUE(PtInRect(&badge_rect, lock)) << badge_rect.left << "," << badge_rect.top;
    EXPECT_EQ(WindowFromPoint(lock), badge);
    EXPECT_TRUE(same_rect(rect_of(locked), place));
    const auto data = saved_when([](const LoadedData& d) { return d.settings.locked; });
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->settings.pinned);
    const std::optional<std::string> before = read_file(copy->data_path());

    // A click on the panel's list goes to the window behind it.
    const POINT on_list{place.left + 120, place.top + 200};
    const int presses = desktop.presses();
    click(on_list);
    EXPECT_TRUE(within(2s, [&] { return desktop.presses() == presses + 1; })) << "the click did not pass through";
    EXPECT_EQ(desktop.last_press().x, on_list.x);
    EXPECT_EQ(desktop.last_press().y, on_list.y);
    // A click on the header's pin button passes through too: nothing changes.
    click(header_button(locked, pin_from_right));
    EXPECT_TRUE(within(2s, [&] { return desktop.presses() == presses + 2; }));
    pause(300ms);
    EXPECT_EQ(read_file(copy->data_path()), before);
    EXPECT_TRUE(IsWindow(locked));

    // A right click on the lock button opens the settings menu.
    move_pointer(lock.x, lock.y);
    pause(150ms);
    right_down(lock.x, lock.y);
    pause(50ms);
    right_up(lock.x, lock.y);
    const auto menu_shown = [&] {
        for (HWND window : top_level_windows(program.id(), L"TavolinMenu")) {
            if (IsWindowVisible(window)) return true;
        }
        return false;
    };
    EXPECT_TRUE(within(3s, menu_shown)) << "no settings menu from the badge";
    press_key(VK_ESCAPE);
    EXPECT_TRUE(within(3s, [&] { return !menu_shown(); }));
    pause(300ms);

    // The lock button unlocks: a separate window again, without the badge.
    click(lock);
    HWND unlocked = new_panel(locked);
    ASSERT_NE(unlocked, nullptr) << "the badge did not unlock";
    EXPECT_EQ(desktop.presses(), presses + 2);
    EXPECT_FALSE(is_tool_window(unlocked));
    EXPECT_FALSE(passes_clicks(unlocked));
    EXPECT_TRUE(within(2s, [&] { return badges().empty(); }));
    const auto after = saved_when([](const LoadedData& d) { return !d.settings.locked; });
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->settings.pinned);
}

TEST_F(Placement, LockingAPinnedPanelKeepsItsWindowAndAddsTheBadge) {
    DesktopStandIn desktop;
    ASSERT_NE(desktop.window(), nullptr);
    settings.pinned = true;
    start();
    HWND pinned = shown_panel();
    ASSERT_NE(pinned, nullptr);
    pause(300ms);
    click(header_button(pinned, lock_from_right));
    ASSERT_TRUE(within(3s, [&] { return passes_clicks(pinned) && badges().size() == 1; }));
    EXPECT_TRUE(IsWindow(pinned));
    EXPECT_EQ(top_level_windows(program.id(), L"TavolinPanel").size(), 1u);
    EXPECT_TRUE(saved_when([](const LoadedData& d) { return d.settings.pinned && d.settings.locked; }));

    // Unlocking keeps it pinned and the same window.
    click(header_button(pinned, lock_from_right));
    ASSERT_TRUE(within(3s, [&] { return !passes_clicks(pinned) && badges().empty(); }));
    EXPECT_TRUE(IsWindow(pinned));
    EXPECT_TRUE(is_tool_window(pinned));
    const auto data = saved_when([](const LoadedData& d) { return !d.settings.locked; });
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->settings.pinned);
}

// The pinned and the locked panel as a user sees them, at 100 % and 150 %:
// the header with its pin and lock buttons, and on the locked panel the
// badge lying exactly over the lock button at the panel's scale.
struct ModeLooks {
    const char* name;
    bool pinned, locked;
    DWORD dpi;
};

class PlacementLooks : public Placement, public ::testing::WithParamInterface<ModeLooks> {
protected:
    void SetUp() override {
        Placement::SetUp();
        set_log_pixels(GetParam().dpi);
    }
    void TearDown() override { set_log_pixels(96); }
};

TEST_P(PlacementLooks, TheHeaderAndTheBadgeSitWhereTheLockButtonIs) {
    const ModeLooks& looks = GetParam();
    const float scale = static_cast<float>(looks.dpi) / 96.0f;
    DesktopStandIn desktop;
    ASSERT_NE(desktop.window(), nullptr);
    settings.pinned = looks.pinned;
    settings.locked = looks.locked;
    store.add_task(AreaKey::undated(), end_of_list, "Water the plants", false, 0);
    start();
    HWND panel = shown_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GetWindow(panel, GW_OWNER), desktop.window());
    pause(500ms);
    const RECT p = rect_of(panel);
    EXPECT_EQ(p.right - p.left, static_cast<LONG>(900 * scale));
    const RECT header{p.right - static_cast<LONG>(400 * scale), p.top, p.right, p.top + static_cast<LONG>(60 * scale)};
    const std::wstring folder = screenshot_folder();
    const std::wstring shot_name = folder + L"\\placement-" + widen(looks.name) + (looks.dpi == 96 ? L"-100" : L"-150");
    if (!looks.locked) {
        const ScreenShot shot = ScreenShot::capture(header);
        ASSERT_GT(shot.width(), 0);
        if (!folder.empty()) shot.save_bmp(shot_name + L".bmp");
        EXPECT_TRUE(badges().empty());
        return;
    }
    ASSERT_TRUE(within(2s, [&] { return badges().size() == 1; })) << "no badge";
    const HWND badge_window = badges().front();
    const RECT badge = rect_of(badge_window);
    // The lock button: 26 DIP square, its centre 91 DIP left of the panel's
    // right edge and 24 DIP below its top.
    const float centre_x = static_cast<float>(p.right) - lock_from_right * scale;
    const float centre_y = static_cast<float>(p.top) + button_y * scale;
    EXPECT_NEAR(badge.right - badge.left, 26 * scale, 1.0f);
    EXPECT_NEAR(badge.bottom - badge.top, 26 * scale, 1.0f);
    EXPECT_NEAR(static_cast<float>(badge.left + badge.right) / 2, centre_x, 1.0f);
    EXPECT_NEAR(static_cast<float>(badge.top + badge.bottom) / 2, centre_y, 1.0f);
    EXPECT_EQ(WindowFromPoint({static_cast<LONG>(centre_x), static_cast<LONG>(centre_y)}), badge_window);
    // Practically invisible (alpha 1 of 255), so that the panel's own
    // painting of the lock button shows through it.
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_NE(ex_style_of(badge_window) & WS_EX_LAYERED, 0);
    ASSERT_TRUE(GetLayeredWindowAttributes(badge_window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 1);
    EXPECT_NE(flags & LWA_ALPHA, 0u);
    // Wine on a display without a compositor shows a layered window's alpha
    // as opaque, so the badge looks like a black square there. What a user of
    // Windows sees is the panel alone: the badge hidden for that shot.
    const ScreenShot as_shown = ScreenShot::capture(header);
    ShowWindow(badge_window, SW_HIDE);
    pause(300ms);
    const ScreenShot seen = ScreenShot::capture(header);
    ShowWindow(badge_window, SW_SHOWNOACTIVATE);
    ASSERT_GT(seen.width(), 0);
    if (!folder.empty()) {
        as_shown.save_bmp(shot_name + L"-as-shown.bmp");
        seen.save_bmp(shot_name + L".bmp");
    }
    // Under the badge the panel draws the closed lock: lighter strokes on the
    // button, not one flat colour.
    const RECT under{badge.left - header.left, badge.top - header.top, badge.right - header.left,
                     badge.bottom - header.top};
    const Rgb corner = seen.at(under.left + 2, under.top + 2);
    const int area = (under.right - under.left) * (under.bottom - under.top);
    EXPECT_LT(seen.count_near(under, corner, 24), area * 95 / 100) << "no lock glyph under the badge";
}

INSTANTIATE_TEST_SUITE_P(Placement, PlacementLooks,
                         ::testing::Values(ModeLooks{"pinned", true, false, 96}, ModeLooks{"pinned", true, false, 144},
                                           ModeLooks{"locked", false, true, 96}, ModeLooks{"locked", false, true, 144},
                                           ModeLooks{"pinned-locked", true, true, 144}),
                         [](const ::testing::TestParamInfo<ModeLooks>& param_info) {
                             std::string name = param_info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name + (param_info.param.dpi == 96 ? "_100" : "_150");
                         });
// The list's first row of the 900 x 520 panel: y 54-80, its delete button at
// x 203-220 while hovered. The "Undo" chip ends at x 446, y 11-37.
constexpr float first_row_y = 67, delete_x = 211;
constexpr POINT undo_chip_at{446 - 18, 24};

// Deletes the first list task of the panel and takes it back with the
// header's chip; the data file is then the file it was before.
void delete_and_undo(HWND panel, const std::wstring& data_path, const std::function<void(POINT)>& click) {
    const RECT r = rect_of(panel);
    const std::optional<std::string> before = read_file(data_path);
    ASSERT_TRUE(before);
    move_pointer(r.left + 120, r.top + static_cast<LONG>(first_row_y));
    pause(400ms);
    click({r.left + static_cast<LONG>(delete_x), r.top + static_cast<LONG>(first_row_y)});
    ASSERT_TRUE(within(5s, [&] { return read_file(data_path) != before; })) << "the delete was not saved";
    pause(300ms);
    click({r.left + undo_chip_at.x, r.top + undo_chip_at.y});
    EXPECT_TRUE(within(5s, [&] { return read_file(data_path) == before; })) << "the chip did not undo the delete";
}

TEST_F(Placement, TheUndoChipWorksOnAPinnedPanel) {
    DesktopStandIn desktop;
    ASSERT_NE(desktop.window(), nullptr);
    settings.pinned = true;
    store.add_task(AreaKey::undated(), end_of_list, "Water the plants", false, 0);
    store.add_task(AreaKey::undated(), end_of_list, "Pay rent", false, 0);
    start();
    HWND pinned = shown_panel();
    ASSERT_NE(pinned, nullptr);
    pause(500ms);
    ASSERT_TRUE(is_tool_window(pinned));
    delete_and_undo(pinned, copy->data_path(), [&](POINT p) { click(p); });
    // The pinned panel never took the foreground for it.
    EXPECT_NE(GetForegroundWindow(), pinned);
}

TEST_F(Placement, TheUndoChipWorksOnALockedThenUnlockedPanel) {
    DesktopStandIn desktop;
    ASSERT_NE(desktop.window(), nullptr);
    store.add_task(AreaKey::undated(), end_of_list, "Water the plants", false, 0);
    store.add_task(AreaKey::undated(), end_of_list, "Pay rent", false, 0);
    start();
    HWND separate = shown_panel();
    ASSERT_NE(separate, nullptr);
    pause(300ms);
    click(header_button(separate, lock_from_right));
    HWND locked = new_panel(separate);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(within(2s, [&] { return badges().size() == 1; }));
    pause(300ms);
    click(header_button(locked, lock_from_right));
    HWND unlocked = new_panel(locked);
    ASSERT_NE(unlocked, nullptr) << "the badge did not unlock";
    ASSERT_TRUE(saved_when([](const LoadedData& d) { return !d.settings.locked; }));
    pause(500ms);
    delete_and_undo(unlocked, copy->data_path(), [&](POINT p) { click(p); });
}

}  // namespace
