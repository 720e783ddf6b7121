// The panel without a mouse: once the panel has the focus, the arrows bring
// up the focus ring, Enter on "+ add" opens the new-task editor, Space ticks
// the focused task and Delete deletes it, Tab takes the ring to the header's
// buttons, where Space presses them; the data file is read back after each.
// Screenshots show the ring.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dates/civil_date.h"
#include "desktop_support.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "screen_support.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// The list's tasks in the data file as "text" or "text (done)".
std::vector<std::string> saved_list(const std::wstring& path) {
    std::vector<std::string> out;
    if (const auto data = saved_data(path)) {
        for (const Task& task : data->store.tasks_of_area(AreaKey::undated())) {
            out.push_back(task.done ? task.text + " (done)" : task.text);
        }
    }
    return out;
}

std::vector<std::string> wait_for_list(const std::wstring& path, const std::vector<std::string>& expected) {
    std::vector<std::string> texts = saved_list(path);
    for (int i = 0; i < 100 && texts != expected; ++i) {
        pause(50ms);
        texts = saved_list(path);
    }
    return texts;
}

bool wait_for(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    for (auto waited = 0ms; waited < timeout; waited += 50ms) {
        if (condition()) return true;
        pause(50ms);
    }
    return condition();
}

// A key pressed while another is held (Ctrl, Shift).
void press_with(WORD held, WORD key) { press_together({held, key}); }

// The ring's colour in the dark theme.
constexpr std::uint32_t dark_ring = 0x9CCBFF;

// The ring's colour of each theme as it shows over an empty list card.
struct ThemeRing {
    const wchar_t* name;
    Theme theme;
    std::uint32_t ring;
    float opacity;
    std::uint32_t background, card;
    float card_opacity;
};
const ThemeRing theme_rings[] = {
    {L"dark", Theme::Dark, 0x9CCBFF, 1.0f, 0x151515, 0xFFFFFF, 0.05f},
    {L"blue", Theme::Blue, 0xFFFFFF, 0.9f, 0x14161B, 0xFFFFFF, 0.05f},
    {L"light", Theme::Light, 0x1A56B0, 1.0f, 0xF1F1F0, 0xFFFFFF, 0.75f},
};

class Keyboard : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        settings.position = PointI{40, 40};
    }

    void start() {
        ASSERT_TRUE(start_portable(copy, program, write_data_text(settings, store), panel));
        pause(500ms);
    }

    // A click on the list's empty space gives the panel the focus and does
    // nothing else; the pointer then stays where it is.
    void focus_panel() {
        const POINT p = screen_point(120, 400);
        move_pointer(p.x, p.y);
        pause(200ms);
        left_down(p.x, p.y);
        pause(100ms);
        left_up(p.x, p.y);
        ASSERT_TRUE(wait_for([&] { return GetForegroundWindow() == panel; })) << "the panel did not take the focus";
        pause(200ms);
    }

    void key(WORD vk) {
        press_key(vk);
        pause(300ms);
    }

    // How many pixels of the panel's box (DIP at scale 1) have the ring's colour.
    int ring_pixels(const RECT& box, Rgb colour = rgb_of(dark_ring)) const {
        const RECT r = rect_of(panel);
        const ScreenShot shot = ScreenShot::capture(r);
        return shot.count_near(box, colour, 24);
    }
    // The same once the ring shows in the box (a key's repaint may come
    // late on a busy machine), 5 s at most.
    int ring_pixels_once_shown(const RECT& box, Rgb colour = rgb_of(dark_ring)) const {
        int pixels = 0;
        wait_for([&] { return (pixels = ring_pixels(box, colour)) > 40; });
        return pixels;
    }
    // Whether the box shows no ring (once a repaint has taken it away), 5 s at most.
    bool no_ring_once_gone(const RECT& box) const {
        return wait_for([&] { return ring_pixels(box) == 0; });
    }

    // The screen is copied only when the shots are kept.
    void save_shot(const std::wstring& name) const {
        if (!screenshot_folder().empty()) e2e::save_shot(ScreenShot::capture(rect_of(panel)), name);
    }
};

TEST_F(Keyboard, AddTickAndDeleteWithTheKeysAlone) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const DayNumber today = days_from_civil(now.wYear, now.wMonth, now.wDay);
    store.add_task(AreaKey::of_day(today), end_of_list, "Call the plumber", false, 0);
    store.add_task(AreaKey::of_day(today), end_of_list, "Send the invoice", true, 0);
    start();
    focus_panel();
    // No ring before a key.
    EXPECT_EQ(ring_pixels({12, 48, 240, 200}), 0);

    // The first key brings the ring up on the empty list's "+ add" row.
    key(VK_DOWN);
    EXPECT_GT(ring_pixels_once_shown({12, 48, 240, 90}), 40) << "no ring on the \"+ add\" row";

    // Enter there opens the new-task editor; Enter adds the text and opens
    // the next one, which Escape closes.
    key(VK_RETURN);
    ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinEdit") != nullptr; }))
        << "Enter on \"+ add\" opened no editor";
    type_text(L"Water the plants");
    key(VK_RETURN);
    EXPECT_EQ(wait_for_list(copy->data_path(), {"Water the plants"}), (std::vector<std::string>{"Water the plants"}));
    key(VK_ESCAPE);
    ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinEdit") == nullptr; }));
    ASSERT_TRUE(wait_for([&] { return GetForegroundWindow() == panel; }))
        << "the panel did not get the focus back from the editor";

    // Up goes from the "+ add" row to the new task; Space ticks it.
    key(VK_UP);
    key(VK_SPACE);
    EXPECT_EQ(wait_for_list(copy->data_path(), {"Water the plants (done)"}),
              (std::vector<std::string>{"Water the plants (done)"}));
    // The ring is around the task's row (54 ... 80 at the list's top).
    EXPECT_GT(ring_pixels_once_shown({12, 50, 240, 84}), 40) << "no ring on the ticked task";

    // Home goes to today's cell, Down to its first task; the picture shows the ring there.
    key(VK_HOME);
    key(VK_DOWN);
    EXPECT_GT(ring_pixels_once_shown({240, 90, 900, 520}), 40) << "no ring in the calendar";
    save_shot(L"keyboard-ring");
    EXPECT_EQ(ring_pixels({12, 48, 240, 200}), 0) << "the ring stayed on the list";
    // Back to the task: Left from the leftmost day returns to the list.
    for (int i = 0; i < 8; ++i) key(VK_LEFT);
    EXPECT_GT(ring_pixels_once_shown({12, 50, 240, 84}), 40) << "Left did not come back to the list's task";

    key(VK_DELETE);
    EXPECT_EQ(wait_for_list(copy->data_path(), {}), std::vector<std::string>{});
    // The day's tasks are untouched.
    const auto data = saved_data(copy->data_path());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->store.tasks_of_area(AreaKey::of_day(today)).size(), 2u);

    // The delete is a step of the history: Ctrl + Z brings the task back.
    press_with(VK_CONTROL, 'Z');
    EXPECT_EQ(wait_for_list(copy->data_path(), {"Water the plants (done)"}),
              (std::vector<std::string>{"Water the plants (done)"}));

    // The pointer hides the ring.
    move_pointer(screen_point(300, 30).x, screen_point(300, 30).y);
    EXPECT_TRUE(no_ring_once_gone({0, 48, 900, 520})) << "the ring stayed after the pointer moved";
}

TEST_F(Keyboard, TheRingShowsInEveryTheme) {
    for (const ThemeRing& theme : theme_rings) {
        SCOPED_TRACE(narrow(theme.name));
        settings.theme = theme.theme;
        start();
        focus_panel();
        key(VK_DOWN);
        const Rgb under = blend(theme.card, theme.card_opacity, rgb_of(theme.background));
        EXPECT_GT(ring_pixels_once_shown({12, 48, 240, 90}, blend(theme.ring, theme.opacity, under)), 40);
        save_shot(std::wstring(L"keyboard-ring-") + theme.name);
        program.terminate();
        pause(300ms);
    }
}

// The ring is 2 DIP thick: 2 pixels at 100 %, 3 at 150 %.
TEST_F(Keyboard, TheRingsThicknessFollowsTheDpi) {
    for (DWORD dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        set_log_pixels(dpi);
        scale = static_cast<float>(dpi) / 96.0f;
        start();
        focus_panel();
        key(VK_DOWN);  // the ring on the empty list's "+ add" row, 54 ... 80 DIP, from x 18 DIP
        const RECT row{static_cast<LONG>(12 * scale), static_cast<LONG>(48 * scale), static_cast<LONG>(240 * scale),
                       static_cast<LONG>(90 * scale)};
        ASSERT_GT(ring_pixels_once_shown(row), 40) << "no ring on the \"+ add\" row";
        // Across the ring's left side, each pixel's share of the ring's colour over the card
        // (by the red channel, where the two differ most) adds up to the stroke's width.
        const Rgb under = blend(0xFFFFFF, 0.05f, rgb_of(0x151515));
        const Rgb ring = rgb_of(dark_ring);
        const ScreenShot shot = ScreenShot::capture(rect_of(panel));
        const int y = static_cast<int>(67 * scale);
        float width = 0;
        for (int x = static_cast<int>(10 * scale); x < static_cast<int>(23 * scale); ++x) {  // "+ add" begins at 24
            const float share = static_cast<float>(shot.at(x, y).r - under.r) / static_cast<float>(ring.r - under.r);
            width += std::clamp(share, 0.0f, 1.0f);
        }
        EXPECT_NEAR(width, 2 * scale, 0.6f);
        program.terminate();
        pause(300ms);
    }
    set_log_pixels(96);
}

TEST_F(Keyboard, TheMenuKeyOpensTheTaskMenuAtTheRingAndCtrlRightCopiesToADay) {
    store.add_task(AreaKey::undated(), end_of_list, "Book the tickets", false, 0);
    start();
    focus_panel();
    key(VK_DOWN);  // the ring on the task

    press_key(VK_APPS);
    HWND menu = nullptr;
    ASSERT_TRUE(wait_for([&] { return (menu = visible_window(program.id(), L"TavolinMenu")) != nullptr; }))
        << "the menu key opened no menu";
    // Below the ring's row (54 ... 80), at its left edge.
    const RECT at = rect_of(menu);
    const RECT p = rect_of(panel);
    EXPECT_NEAR(at.left, p.left + 18, 12);
    EXPECT_NEAR(at.top, p.top + 83, 12);
    key(VK_ESCAPE);
    ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinMenu") == nullptr; }));
    ASSERT_TRUE(wait_for([&] { return GetForegroundWindow() == panel; }));

    // Shift + F10 opens the same menu.
    press_with(VK_SHIFT, VK_F10);
    ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinMenu") != nullptr; }))
        << "Shift + F10 opened no menu";
    key(VK_ESCAPE);
    ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinMenu") == nullptr; }));
    ASSERT_TRUE(wait_for([&] { return GetForegroundWindow() == panel; }));

    // Ctrl + Right: a linked copy on the first shown day, as a drag there makes.
    press_with(VK_CONTROL, VK_RIGHT);
    bool copied = wait_for([&] {
        const auto data = saved_data(copy->data_path());
        if (!data) return false;
        std::size_t on_days = 0;
        for (const auto& [area, tasks] : data->store.areas()) {
            if (!area.is_undated()) on_days += tasks.size();
        }
        return on_days == 1 && data->store.tasks_of_area(AreaKey::undated()).size() == 1;
    });
    EXPECT_TRUE(copied) << "Ctrl + Right made no copy on a day";
    // The ring went with the copy (the save comes before the paint): off the list.
    EXPECT_GT(ring_pixels_once_shown({240, 90, 900, 520}), 40);
    EXPECT_EQ(ring_pixels({12, 48, 240, 200}), 0);
}

// A menu opened with the pointer takes the focus while it is open; the panel
// that had the keys has them again once the menu closes, so the next key
// acts at once rather than after another click.
TEST_F(Keyboard, APanelThatHadTheKeysHasThemAgainAfterAMenuOpenedWithThePointer) {
    store.add_task(AreaKey::undated(), end_of_list, "Book the tickets", false, 0);
    start();
    struct Case {
        const char* name;
        float x, y;  // where the right click goes, DIP at scale 1
    };
    const Case cases[] = {{"the task menu", 100, 67}, {"the settings menu", 300, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focus_panel();
        const POINT at = screen_point(c.x, c.y);
        move_pointer(at.x, at.y);
        pause(200ms);
        right_down(at.x, at.y);
        pause(100ms);
        right_up(at.x, at.y);
        ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinMenu") != nullptr; }))
            << "the right click opened no menu";
        key(VK_ESCAPE);
        ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinMenu") == nullptr; }));
        EXPECT_TRUE(wait_for([&] { return GetForegroundWindow() == panel; })) << "the panel did not get the keys back";
        // The next key reaches the panel: the ring comes up on the list.
        key(VK_DOWN);
        EXPECT_GT(ring_pixels_once_shown({12, 48, 240, 200}), 40) << "the key after the menu did not reach the panel";
    }
}

// The 900 DIP header from left to right: the two view toggles, the list's
// today badge, the period chips 7, 14, 21 and 30 (from x 455, 28 DIP apart),
// previous, "Today", next, settings, pin, lock (to x 822), minimize and
// maximize (from x 862).
constexpr RECT chip_7{452, 8, 486, 40};
constexpr RECT chip_14{486, 8, 520, 40};
constexpr RECT maximize_button{858, 8, 900, 40};
constexpr RECT below_header{0, 44, 900, 520};

TEST_F(Keyboard, TabTakesTheRingToTheHeadersButtonsAndSpacePressesThem) {
    store.add_task(AreaKey::undated(), end_of_list, "Book the tickets", false, 0);
    start();
    focus_panel();
    key(VK_TAB);  // the ring comes up on the list's task
    EXPECT_GT(ring_pixels_once_shown({12, 50, 240, 84}), 40) << "no ring on the list";
    key(VK_TAB);  // today's cell
    EXPECT_GT(ring_pixels_once_shown({240, 44, 900, 520}), 40) << "Tab did not go to the calendar";
    // The list's toggle, the calendar's, the today badge, 7, 14.
    for (int i = 0; i < 5; ++i) key(VK_TAB);
    EXPECT_GT(ring_pixels_once_shown(chip_14), 40) << "no ring around the chip 14";
    EXPECT_TRUE(no_ring_once_gone(below_header)) << "a second ring stayed below the header";
    save_shot(L"tab-focus");

    key(VK_SPACE);
    const bool fortnight = wait_for([&] {
        const auto data = saved_data(copy->data_path());
        return data && data->settings.period_days == 14;
    });
    EXPECT_TRUE(fortnight) << "Space on the chip 14 did not choose 14 days";

    // Shift + Tab goes back to 7; Shift + F10 on the header opens the settings menu below its button.
    press_with(VK_SHIFT, VK_TAB);
    EXPECT_GT(ring_pixels_once_shown(chip_7), 40) << "Shift + Tab did not go back to the chip 7";
    press_with(VK_SHIFT, VK_F10);
    HWND menu = nullptr;
    ASSERT_TRUE(wait_for([&] { return (menu = visible_window(program.id(), L"TavolinMenu")) != nullptr; }))
        << "Shift + F10 on the header opened no menu";
    const RECT at = rect_of(menu);
    const RECT p = rect_of(panel);
    // Below the settings button (its bottom at 37 DIP, the menu 3 below), not at the pointer.
    EXPECT_NEAR(at.top, p.top + 40, 12) << "the menu is not below the header's button";
    EXPECT_GT(at.left, p.left + 650) << "the menu is not at the settings button";
    key(VK_ESCAPE);
    ASSERT_TRUE(wait_for([&] { return visible_window(program.id(), L"TavolinMenu") == nullptr; }));
    ASSERT_TRUE(wait_for([&] { return GetForegroundWindow() == panel; }));
    // The ring is still on 7, and nothing else was chosen.
    EXPECT_GT(ring_pixels_once_shown(chip_7), 40);
    const auto data = saved_data(copy->data_path());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->settings.period_days, 14);
}

TEST_F(Keyboard, ShiftTabFromTheListReachesMaximizeAndEnterPressesIt) {
    start();
    focus_panel();
    key(VK_DOWN);  // the ring comes up on the list's "+ add" row
    EXPECT_GT(ring_pixels_once_shown({12, 48, 240, 90}), 40);
    press_with(VK_SHIFT, VK_TAB);
    EXPECT_GT(ring_pixels_once_shown(maximize_button), 40) << "Shift + Tab did not go to maximize";
    const RECT before = rect_of(panel);
    key(VK_RETURN);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(wait_for([&] {
        const RECT now = rect_of(panel);
        return now.right - now.left == work.right - work.left && now.bottom - now.top == work.bottom - work.top;
    })) << "Enter on maximize did not fill the work area (from "
        << before.right - before.left << " wide)";
}

}  // namespace
