#pragma once
// A started copy of the program seen from its panel: a portable copy started
// on the test's data up to its panel, points of the panel on the screen, the
// open menu levels, the settings menu walked by keyboard, and the data file
// read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dates/civil_date.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "pointer_support.h"

namespace e2e {

// Readies this test process to drive a panel: aware of each monitor's DPI,
// so that it reads the screen in real pixels, and the pointer in the
// screen's bottom-left corner, away from where the panel appears.
void prepare_to_drive_panel();
// The settings panel tests start from: a 900 x 520 DIP panel, in English.
Settings english_panel_settings();

// Starts the copy's program and waits for its panel window, then up to 5 s
// for the panel to be shown at its size. Fails when the program does not
// start or shows no panel window; whether the panel did show is left to the
// caller, which checks what its tests need.
::testing::AssertionResult start_to_panel(const PortableCopy& copy, Process& program, HWND& panel);
// The same, and then the panel shown at its size and given half a second for
// the display to show its first image.
::testing::AssertionResult start_to_visible_panel(const PortableCopy& copy, Process& program, HWND& panel);

// Each of them on a fresh portable copy whose data file holds the data text.
::testing::AssertionResult start_portable(std::unique_ptr<PortableCopy>& copy, Process& program,
                                          const std::string& data_text, HWND& panel);
::testing::AssertionResult start_until_visible(std::unique_ptr<PortableCopy>& copy, Process& program,
                                               const std::string& data_text, HWND& panel);

// A parameterized test's name for a hotkey choice.
std::string hotkey_test_name(const ::testing::TestParamInfo<Hotkey>& info);

// The data file as the program reads it; nothing when missing or unreadable.
std::optional<LoadedData> saved_data(const std::wstring& path);

// Today by the local clock, as the panel counts its days.
DayNumber local_today();

// The shown menu levels ("TavolinMenu" windows) of the process.
std::vector<HWND> open_menus(DWORD process_id);
// Waits until exactly count menu levels are shown; false on timeout.
bool wait_for_menus(DWORD process_id, std::size_t count, std::chrono::milliseconds timeout = 5s);

// The shown task editor ("TavolinEdit") of the process, or null; the same
// once one is shown (null on timeout).
HWND visible_editor(DWORD process_id);
HWND wait_for_editor(DWORD process_id, std::chrono::milliseconds timeout = 5s);
// The text of the editor's edit control, as the program holds it.
std::wstring editor_text(HWND editor);

// The settings button's middle on the screen: it lies at 736-762 x 11-37 DIP
// on a 900-DIP panel.
POINT settings_button(HWND panel, float scale = 1);

// The settings menu walked by keyboard, each key followed by a 150 ms pause
// for the menu to follow. Opening it clicks its button and waits for the
// menu; a submenu is opened by stepping down `steps` items (the keys skip
// separators) and Right, with the submenu's first entry hot.
::testing::AssertionResult open_settings_menu(HWND panel, DWORD process_id, float scale = 1);
::testing::AssertionResult open_settings_submenu(DWORD process_id, int steps);
// Opens the menu, steps down `steps` items and with an entry opens the
// item's submenu and steps to that entry (0: the first), then chooses with
// Enter and waits for the menu to close.
::testing::AssertionResult choose_from_settings_menu(HWND panel, DWORD process_id, int steps,
                                                     std::optional<int> entry = std::nullopt, float scale = 1);

// The fixture of tests that drive a started panel: the data it starts from
// (English, a 900 x 520 DIP panel), and its portable copy, process and panel
// window once start() ran. The process is ended before its folder goes.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override { prepare_to_drive_panel(); }
    // Starts the program on the settings and the store, up to its visible panel.
    void start() { ASSERT_TRUE(start_until_visible(copy, program, write_data_text(settings, store), panel)); }
    // A panel point in DIP, in screen pixels, at the panel's scale.
    POINT screen_point(float x, float y) const { return window_point(panel, x, y, scale); }

    Settings settings = english_panel_settings();
    // The panel's DPI / 96: a test at another DPI sets it with the display's.
    float scale = 1.0f;
    TaskStore store;
    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND panel = nullptr;
};

}  // namespace e2e
