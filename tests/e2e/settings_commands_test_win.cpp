// The settings menu's commands against the real program: each choice
// changes the data file and what the panel shows (its opacity, theme, layout,
// language and title), and "Exit" ends the program with exit code 0 after
// saving what an open editor held.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "dates/civil_date.h"
#include "desktop_support.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// The shell's desktop window, which a pinned panel belongs to; Wine has none.
constexpr DesktopStandIn::Look hidden_desktop{WS_EX_TOOLWINDOW, 1, 1, false};

// The settings menu's items from the top; separators are skipped by the keys.
enum class Item : int {
    RunAtStartup = 1,
    Opacity,
    Language,
    QuickAdd,
    Layout,
    Theme,
    Pin,
    Lock,
    Exit,
};

constexpr std::uint32_t light_background = 0xF1F1F0;
constexpr std::uint32_t dark_background = 0x151515;
constexpr std::uint32_t dark_accent = 0x7AB8FF;

class SettingsCommands : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings.position = PointI{100, 100};
    }

    // Opens the menu from its button and chooses an item, or the entry of its
    // submenu (0: the first).
    void choose(Item item, std::optional<int> entry = std::nullopt) {
        ASSERT_TRUE(choose_from_settings_menu(panel, program.id(), static_cast<int>(item), entry));
    }

    // The saved data once it satisfies the condition (within about 3 s).
    template <class Condition>
    std::optional<LoadedData> saved_when(Condition&& condition) const {
        std::optional<LoadedData> saved = saved_data(copy->data_path());
        for (int i = 0; i < 60 && !(saved && condition(*saved)); ++i) {
            pause(50ms);
            saved = saved_data(copy->data_path());
        }
        return saved;
    }

    // The colour at a point of the panel (pixels from its top-left corner).
    Rgb panel_pixel(float x, float y) const {
        const ScreenShot shot = ScreenShot::capture(rect_of(panel));
        if (shot.width() == 0) return {};
        return shot.at(static_cast<int>(x), static_cast<int>(y));
    }
    // Waits until the colour there is near the expected one; gives the last seen.
    Rgb panel_pixel_when(float x, float y, Rgb expected) const {
        Rgb seen = panel_pixel(x, y);
        for (int i = 0; i < 30 && colour_distance(seen, expected) > 3; ++i) {
            pause(100ms);
            seen = panel_pixel(x, y);
        }
        return seen;
    }
};

// Empty header space below the header's controls.
constexpr float header_x = 450, header_y = 44;

TEST_F(SettingsCommands, ThemeRepaintsThePanelAndIsSaved) {
    start();
    EXPECT_LE(colour_distance(panel_pixel(header_x, header_y), rgb_of(dark_background)), 3);
    choose(Item::Theme, 2);  // Light
    const auto saved = saved_when([](const LoadedData& data) { return data.settings.theme == Theme::Light; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.theme, Theme::Light);
    const Rgb light = rgb_of(light_background);
    EXPECT_LE(colour_distance(panel_pixel_when(header_x, header_y, light), light), 3);
    EXPECT_TRUE(program.running());
}

TEST_F(SettingsCommands, OpacityChangesThePinnedPanelsBackgroundAndIsSaved) {
    const DesktopStandIn desktop(hidden_desktop);
    ASSERT_NE(desktop.window(), nullptr);
    settings.pinned = true;
    settings.opacity = 40;
    settings.theme = Theme::Light;
    start();
    const Rgb opaque = rgb_of(light_background);
    // At 40 % the light background lets through much of what lies under it.
    EXPECT_GT(colour_distance(panel_pixel(header_x, header_y), opaque), 40);
    choose(Item::Opacity, 4);  // 100 %
    const auto saved = saved_when([](const LoadedData& data) { return data.settings.opacity == 100; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.opacity, 100);
    EXPECT_TRUE(saved->settings.pinned);
    EXPECT_LE(colour_distance(panel_pixel_when(header_x, header_y, opaque), opaque), 3);
}

TEST_F(SettingsCommands, ListOnTopGrowsAShortPanelToItsMinimumHeight) {
    settings.size = {900, 300};
    settings.layout = ListLayout::Left;
    start();
    EXPECT_EQ(rect_of(panel).bottom - rect_of(panel).top, 300);
    choose(Item::Layout, 2);  // List on top
    const auto saved = saved_when([](const LoadedData& data) { return data.settings.layout == ListLayout::Top; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.layout, ListLayout::Top);
    EXPECT_EQ(saved->settings.size, (SizeI{900, 440}));
    EXPECT_EQ(saved->settings.position, (PointI{100, 100}));
    for (int i = 0; i < 40 && rect_of(panel).bottom - rect_of(panel).top != 440; ++i) pause(50ms);
    const RECT r = rect_of(panel);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 900);
    EXPECT_EQ(r.bottom - r.top, 440);
}

TEST_F(SettingsCommands, ATallPanelKeepsItsHeightWithTheListOnTop) {
    settings.size = {900, 600};
    start();
    choose(Item::Layout, 2);  // List on top
    const auto saved = saved_when([](const LoadedData& data) { return data.settings.layout == ListLayout::Top; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.size, (SizeI{900, 600}));
    EXPECT_EQ(rect_of(panel).bottom - rect_of(panel).top, 600);
}

// The calendar's day k on a side-by-side 900 x 520 DIP panel with equal
// columns and a 7-day period: where today's chip is drawn.
RECT today_chip_box(const Settings& s, int k) {
    const float x0 = static_cast<float>(s.list_width) + 8;
    const float column = 100 * (((900.0f - 12) - x0) - 36) / 700;
    const float left = x0 + static_cast<float>(k) * (column + 6);
    const float top = 48 + 24;
    return {static_cast<LONG>(left + 8), static_cast<LONG>(top + 8), static_cast<LONG>(left + 32),
            static_cast<LONG>(top + 24)};
}

TEST_F(SettingsCommands, LanguageRenamesThePanelAndGoesBackToTheCurrentWeek) {
    start();
    wchar_t title[64] = {};
    GetWindowTextW(panel, title, 64);
    EXPECT_STREQ(title, L"Planner");
    // One week forward with the calendar's "›" (698-724 x 11-37 DIP): today is not shown.
    left_click(screen_point(711, 24));
    pause(500ms);
    const DayNumber today = local_today();
    const UiText& german = ui_text_record(3);
    const DayNumber first = first_shown_day(today, german.week_starts_sunday != 0, 0);
    const RECT chip = today_chip_box(settings, static_cast<int>(today - first));
    const auto accent_pixels = [&] {
        const ScreenShot shot = ScreenShot::capture(rect_of(panel));
        return shot.width() == 0 ? 0 : shot.count_near(chip, rgb_of(dark_accent), 8);
    };
    const int chip_pixels = (chip.right - chip.left) * (chip.bottom - chip.top);
    EXPECT_LT(accent_pixels(), chip_pixels / 4) << "the calendar did not page";

    choose(Item::Language, 4);  // Deutsch, after "Same as Windows" and English, Español, Português
    const auto saved = saved_when([](const LoadedData& data) { return data.settings.language == "de"; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.language, std::optional<std::string>("de"));
    const std::wstring german_title = widen(german.text(TextId::PanelTitle));
    for (int i = 0; i < 40 && GetWindowTextW(panel, title, 64) >= 0 && german_title != title; ++i) pause(50ms);
    EXPECT_EQ(std::wstring(title), german_title);
    // Back in the current week (the German week starts on Monday): today's chip.
    int seen = accent_pixels();
    for (int i = 0; i < 30 && seen <= chip_pixels / 2; ++i) {
        pause(100ms);
        seen = accent_pixels();
    }
    EXPECT_GT(seen, chip_pixels / 2) << "today's chip is not shown";
}

// The current choice chosen again changes nothing, so nothing is written:
// the backup, which no save has made yet, stays absent and the data file
// keeps its bytes.
struct SameAgain {
    const char* name;
    Item item;
    int entry;
};
class SettingsCommandsAgain : public SettingsCommands, public ::testing::WithParamInterface<SameAgain> {};

TEST_P(SettingsCommandsAgain, TheCurrentChoiceChosenAgainWritesNothing) {
    start();
    const std::wstring backup = copy->data_path() + L".bak";
    ASSERT_FALSE(file_exists(backup));
    const std::optional<std::string> before = read_file(copy->data_path());
    choose(GetParam().item, GetParam().entry);
    // The choice is carried out when its menu closes; a message answered by
    // the panel's thread after that comes after the step and its save.
    ASSERT_TRUE(wait_for_menus(program.id(), 0));
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(panel, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_FALSE(file_exists(backup)) << "an unchanged text was written again";
    EXPECT_EQ(read_file(copy->data_path()), before);
}

INSTANTIATE_TEST_SUITE_P(Choices, SettingsCommandsAgain,
                         ::testing::Values(SameAgain{"opacity", Item::Opacity, 2},
                                           SameAgain{"language", Item::Language, 1},
                                           SameAgain{"layout", Item::Layout, 0}, SameAgain{"theme", Item::Theme, 0}),
                         [](const ::testing::TestParamInfo<SameAgain>& param_info) { return param_info.param.name; });

// The language list's first item follows the display language of Windows:
// chosen, it removes the stored language from the data file, and the panel
// speaks the display language (English in this session) from then on.
TEST_F(SettingsCommands, TheWindowsLanguageItemRemovesTheStoredChoice) {
    settings.language = "de";
    start();
    const std::optional<std::string> before = read_file(copy->data_path());
    ASSERT_TRUE(before);
    ASSERT_NE(before->find("cfg\tlang\tde\n"), std::string::npos);
    choose(Item::Language, 0);  // "Wie Windows"
    const auto saved = saved_when([](const LoadedData& data) { return !data.settings.language.has_value(); });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.language, std::nullopt);
    const std::optional<std::string> after = read_file(copy->data_path());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->find("cfg\tlang"), std::string::npos) << *after;
    const std::wstring display_title =
        widen(ui_text_record(choose_language(std::nullopt, PRIMARYLANGID(GetUserDefaultUILanguage())))
                  .text(TextId::PanelTitle));
    wchar_t title[64] = {};
    for (int i = 0; i < 40 && GetWindowTextW(panel, title, 64) >= 0 && display_title != title; ++i) pause(50ms);
    EXPECT_EQ(std::wstring(title), display_title);
}

TEST_F(SettingsCommands, TheHotkeyChoiceIsSaved) {
    start();
    choose(Item::QuickAdd, 2);  // Ctrl + Shift + Space
    const auto saved =
        saved_when([](const LoadedData& data) { return data.settings.hotkey == Hotkey::CtrlShiftSpace; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.hotkey, Hotkey::CtrlShiftSpace);
    // A free hotkey is registered without a word.
    EXPECT_TRUE(no_message_box_within(program.id(), 1s));
    EXPECT_TRUE(program.running());
}

TEST_F(SettingsCommands, AHotkeyHeldByAnotherProgramWarnsNamingBoth) {
    // This test is the other program: it holds Ctrl + Shift + Space.
    ASSERT_TRUE(RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT, VK_SPACE));
    start();
    choose(Item::QuickAdd, 2);  // Ctrl + Shift + Space
    const std::optional<MessageBoxSeen> box = wait_for_message_box(program.id(), 5s);
    UnregisterHotKey(nullptr, 77);
    ASSERT_TRUE(box) << "no warning";
    EXPECT_EQ(box->caption, L"Tavolin");
    // The fallback order tries Win + Alt + N next, which the program has just
    // given up itself.
    EXPECT_EQ(narrow(box->text),
              "Ctrl + Shift + Space is already used by another program.\nQuick add now: Win + Alt + N.");
    EXPECT_TRUE(press_visible_button(box->dialog));
    // The choice is kept for the next start.
    const auto saved =
        saved_when([](const LoadedData& data) { return data.settings.hotkey == Hotkey::CtrlShiftSpace; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->settings.hotkey, Hotkey::CtrlShiftSpace);
}

TEST_F(SettingsCommands, PinToDesktopMakesThePanelAToolWindowOfTheDesktop) {
    const DesktopStandIn desktop(hidden_desktop);
    ASSERT_NE(desktop.window(), nullptr);
    start();
    const RECT before = rect_of(panel);
    choose(Item::Pin);
    const auto saved = saved_when([](const LoadedData& data) { return data.settings.pinned; });
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->settings.pinned);
    EXPECT_FALSE(saved->settings.locked);
    // The panel is made again as the desktop's tool window, at the same place.
    HWND pinned = nullptr;
    for (int i = 0; i < 60 && pinned == nullptr; ++i) {
        for (HWND window : top_level_windows(program.id(), L"TavolinPanel")) {
            if (IsWindowVisible(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0) {
                pinned = window;
            }
        }
        if (pinned == nullptr) pause(50ms);
    }
    ASSERT_NE(pinned, nullptr) << "no pinned panel";
    EXPECT_EQ(GetWindow(pinned, GW_OWNER), desktop.window());
    const RECT after = rect_of(pinned);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(SettingsCommands, LockIsSavedAndLetsClicksThrough) {
    const DesktopStandIn desktop(hidden_desktop);
    ASSERT_NE(desktop.window(), nullptr);
    start();
    choose(Item::Lock);
    const auto saved = saved_when([](const LoadedData& data) { return data.settings.locked; });
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->settings.locked);
    EXPECT_FALSE(saved->settings.pinned);
    HWND locked = nullptr;
    for (int i = 0; i < 60 && locked == nullptr; ++i) {
        for (HWND window : top_level_windows(program.id(), L"TavolinPanel")) {
            if (IsWindowVisible(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0) {
                locked = window;
            }
        }
        if (locked == nullptr) pause(50ms);
    }
    EXPECT_NE(locked, nullptr) << "the panel does not let clicks through";
}

// The Run value of the current user, as the shell reads it at logon.
std::optional<std::wstring> run_value() {
    wchar_t text[1024] = {};
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Tavolin", RRF_RT_REG_SZ,
                     nullptr, text, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(text);
}
void remove_run_value() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Tavolin");
}

TEST_F(SettingsCommands, RunAtStartupWritesAndDeletesTheRunValueAndSavesNothing) {
    remove_run_value();
    start();
    const std::optional<std::string> before = read_file(copy->data_path());
    choose(Item::RunAtStartup);
    std::optional<std::wstring> value = run_value();
    for (int i = 0; i < 40 && !value; ++i) {
        pause(50ms);
        value = run_value();
    }
    ASSERT_TRUE(value) << "no Run value";
    // The copy's own path, quoted.
    EXPECT_EQ(*value, L"\"" + copy->exe + L"\"");
    // The menu now shows it checked, so the same item turns it off.
    choose(Item::RunAtStartup);
    for (int i = 0; i < 40 && run_value(); ++i) pause(50ms);
    EXPECT_FALSE(run_value()) << "the Run value stayed";
    EXPECT_EQ(read_file(copy->data_path()), before);
    EXPECT_FALSE(file_exists(copy->data_path() + L".bak"));
    remove_run_value();
}

TEST_F(SettingsCommands, ExitEndsTheProgramWithCodeZeroAndKeepsTheEditorsText) {
    start();
    // "+ add" at the top of the empty list.
    left_click(screen_point(100, 67));
    HWND editor = nullptr;
    for (int i = 0; i < 60 && editor == nullptr; ++i) {
        for (HWND window : top_level_windows(program.id(), L"TavolinEdit")) {
            if (IsWindowVisible(window)) editor = window;
        }
        if (editor == nullptr) pause(50ms);
    }
    ASSERT_NE(editor, nullptr) << "\"+ add\" opened no editor";
    pause(200ms);
    type_text(L"Buy milk");
    pause(200ms);
    choose(Item::Exit);
    const std::optional<DWORD> code = program.wait_exit(10s);
    ASSERT_TRUE(code.has_value()) << "the program still runs";
    EXPECT_EQ(*code, 0u);
    const std::optional<LoadedData> saved = saved_data(copy->data_path());
    ASSERT_TRUE(saved);
    const TaskList& tasks = saved->store.tasks_of_area(AreaKey::undated());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks.front().text, "Buy milk");
}

}  // namespace
