// The setup window as a user meets it: a copy of the program named
// Tavolin-Setup.exe in a folder of its own (not installed), driven with the
// pointer and the keys. The Install button is never pressed here: that
// installs into the session.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "desktop_support.h"
#include "e2e_support.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/palettes.h"
#include "screen_support.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// The panel's accent: the setup window is one look with the panel.
const std::uint32_t accent = theme_palette(Theme::Dark).accent.rgb;
constexpr std::uint32_t card = 0x151515;
constexpr std::uint32_t failure_red = 0xFF8A80;

class SetupWindow : public ::testing::Test {
protected:
    void SetUp() override { prepare_to_drive_panel(); }
    void TearDown() override {
        if (dpi != 96) set_log_pixels(96);
    }

    // Starts the setup copy at a DPI. Its language is the session's: setup
    // mode reads no data file.
    void start(DWORD at_dpi = 96) {
        dpi = at_dpi;
        scale = static_cast<float>(dpi) / 96.0f;
        if (dpi != 96) set_log_pixels(dpi);
        copy = make_portable_copy(L"Tavolin-Setup.exe", false);
        ASSERT_TRUE(program.start(copy->exe));
        window = wait_for_window(program.id(), L"TavolinSetup");
        ASSERT_NE(window, nullptr) << "no setup window";
        ASSERT_TRUE(wait_until_shown(window));
        pause(400ms);
    }

    // A point of the card in DIP, in screen pixels.
    POINT at(float x, float y) const { return window_point(window, x, y, scale); }
    void click(POINT p) {
        left_click(p, 80ms);
        pause(300ms);
    }
    // Pressed at one place, moved in one step and released at another.
    void press_and_release(POINT press, POINT release) {
        move_pointer(press.x, press.y);
        pause(150ms);
        left_down(press.x, press.y);
        pause(100ms);
        move_pointer(release.x, release.y);
        pause(150ms);
        left_up(release.x, release.y);
    }
    ScreenShot shot() const { return ScreenShot::capture(rect_of(window)); }
    Rgb pixel(float x, float y) const {
        const ScreenShot s = shot();
        return s.at(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    // A pixel of a check box's square near its top edge, clear of the check mark.
    Rgb box_pixel(float row_top) const { return pixel(59, row_top + 8.5f); }
    bool box_checked(float row_top) const { return colour_distance(box_pixel(row_top), rgb_of(accent)) <= 3; }
    // Waits up to two seconds for the box to show the state.
    bool box_becomes(float row_top, bool checked) const {
        for (int i = 0; i < 40; ++i) {
            if (box_checked(row_top) == checked) return true;
            pause(50ms);
        }
        return false;
    }

    void save_shot(const std::wstring& name) const {
        if (!screenshot_folder().empty()) e2e::save_shot(shot(), name);
    }

    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND window = nullptr;
    DWORD dpi = 96;
    float scale = 1.0f;
};

TEST_F(SetupWindow, ShowsTheCardCentredWithTitleStylesAndIcons) {
    start();
    const RECT r = rect_of(window);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 440);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);

    wchar_t title[64]{};
    GetWindowTextW(window, title, 64);
    EXPECT_EQ(std::wstring(title), L"Tavolin Setup");
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX),
              WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(ex_style & (WS_EX_LAYERED | WS_EX_APPWINDOW), WS_EX_LAYERED | WS_EX_APPWINDOW);
    // Setup mode runs no planner.
    EXPECT_TRUE(top_level_windows(program.id(), L"TavolinCtl").empty());
    EXPECT_TRUE(top_level_windows(program.id(), L"TavolinPanel").empty());

    // The card, the accent button, and a footer without an error.
    EXPECT_LE(colour_distance(pixel(200, 215), rgb_of(card)), 3);
    EXPECT_LE(colour_distance(pixel(45, 352), rgb_of(accent)), 3);
    const ScreenShot s = shot();
    EXPECT_EQ(s.count_near({20, 388, 380, 420}, rgb_of(failure_red), 30), 0);
    // The icon is drawn in its 88 x 88 box: much of it is not the card's colour.
    EXPECT_GT(88 * 88 - s.count_near({156, 40, 244, 128}, rgb_of(card), 3), 88 * 88 / 4);
    save_shot(L"setup-window-100");

    press_key(VK_ESCAPE);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}

TEST_F(SetupWindow, CarriesTheProgramIcons) {
    start();
    DWORD_PTR small_icon = 0, big_icon = 0;
    if (!SendMessageTimeoutW(window, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, 5000, &small_icon)) {
        GTEST_SKIP() << "WM_GETICON does not reach a window of another process here (a Wine gap)";
    }
    ASSERT_TRUE(SendMessageTimeoutW(window, WM_GETICON, ICON_BIG, 0, SMTO_ABORTIFHUNG, 5000, &big_icon));
    EXPECT_NE(small_icon, 0u);
    EXPECT_NE(big_icon, 0u);
    EXPECT_NE(reinterpret_cast<HICON>(big_icon), LoadIconW(nullptr, IDI_APPLICATION));
    press_key(VK_ESCAPE);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}

TEST_F(SetupWindow, ClickingACheckBoxTogglesIt) {
    start();
    // No installation in a fresh session: start with Windows on, the shortcut off.
    if (!box_checked(236)) GTEST_SKIP() << "this session has an installation whose start-up entry is off";
    EXPECT_FALSE(box_checked(272));
    EXPECT_GT(colour_distance(box_pixel(272), rgb_of(accent)), 60);

    click(at(200, 288));  // the shortcut row, right of its label
    EXPECT_TRUE(box_becomes(272, true));
    click(at(60, 252));  // the start-up box itself
    EXPECT_TRUE(box_becomes(236, false));
    click(at(300, 252));
    EXPECT_TRUE(box_becomes(236, true));
    // A click between the two rows is on the card: nothing changes.
    click(at(200, 270));
    pause(300ms);
    EXPECT_TRUE(box_checked(236));
    EXPECT_TRUE(box_checked(272));
    EXPECT_TRUE(program.running());

    press_key(VK_ESCAPE);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}

TEST_F(SetupWindow, PressOnInstallReleasedOverTheCardDoesNothing) {
    start();
    const POINT button = at(200, 352);
    const POINT card_point = at(200, 315);
    press_and_release(button, card_point);
    pause(800ms);
    EXPECT_TRUE(program.running());
    ASSERT_TRUE(IsWindow(window));
    // No installation ran: no status text in the footer.
    EXPECT_EQ(shot().count_near({20, 388, 380, 420}, rgb_of(failure_red), 30), 0);

    // Pressed on the button, released over the close button: that closes.
    const POINT close = at(372, 26);
    press_and_release(button, close);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}

TEST_F(SetupWindow, DraggingOutsideTheControlsMovesTheWindow) {
    start();
    const RECT before = rect_of(window);
    // The title is no control: the window moves with it.
    drag(at(120, 158), at(120 - 60, 158 + 40));
    pause(400ms);
    const RECT after = rect_of(window);
    EXPECT_NEAR(after.left - before.left, -60, 2);
    EXPECT_NEAR(after.top - before.top, 40, 2);
    EXPECT_EQ(after.right - after.left, 400);
    EXPECT_TRUE(program.running());

    // Dragging from a check box does not move it.
    const RECT still = rect_of(window);
    drag(at(200, 252), at(200 + 50, 252 + 30));
    pause(400ms);
    const RECT same = rect_of(window);
    EXPECT_EQ(same.left, still.left);
    EXPECT_EQ(same.top, still.top);

    click(at(372, 26));  // the close button
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}

TEST_F(SetupWindow, HoveredButtonLightens) {
    start();
    EXPECT_LE(colour_distance(pixel(45, 352), rgb_of(accent)), 3);
    const POINT button = at(200, 340);
    move_pointer(button.x, button.y);
    pause(400ms);
    // A sheen of white over the accent.
    const Rgb lightened = blend(0xFFFFFF, 0.15f, rgb_of(accent));
    EXPECT_LE(colour_distance(pixel(45, 352), lightened), 3);
    // Off the controls the hover ends.
    const POINT card_point = at(200, 320);
    move_pointer(card_point.x, card_point.y);
    pause(400ms);
    EXPECT_LE(colour_distance(pixel(45, 352), rgb_of(accent)), 3);
    press_key(VK_ESCAPE);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}

TEST_F(SetupWindow, AtOneAndAHalfTimesTheSize) {
    start(144);
    const RECT r = rect_of(window);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 660);
    EXPECT_LE(colour_distance(pixel(45, 352), rgb_of(accent)), 3);
    const bool checked = box_checked(236);
    click(at(200, 252));
    EXPECT_TRUE(box_becomes(236, !checked));
    click(at(200, 252));
    EXPECT_TRUE(box_becomes(236, checked));
    save_shot(L"setup-window-150");
    press_key(VK_ESCAPE);
    EXPECT_EQ(program.wait_exit(), std::optional<DWORD>(0));
}

}  // namespace
