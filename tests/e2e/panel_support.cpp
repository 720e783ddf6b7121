/*
 * Drives the program from outside, in a process of its own: a data file is written into a portable
 * copy, the copy is started, and its windows are then found by process id and class name. Menus
 * are worked by clicks and key presses, and each such step waits until the expected number of menu
 * windows is open. Steps that can fail return an AssertionResult, so the message of the first
 * failure reaches the test. The menu steps build on each other: the submenu keys need the settings
 * menu to be open already.
 */
#include "panel_support.h"

#include <iterator>
#include <thread>
#include <utility>
#include <variant>

#include "pointer_support.h"

namespace e2e {

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// The key is handled in another process and nothing reports back when that is done, so the pause
// gives it time before the next step. Three steps down therefore cost at least 450 ms.
void key(WORD virtual_key) {
    press_key(virtual_key);
    pause(150ms);
}

}  // namespace

// Awareness is set first so that the screen height, and later window places, are in physical
// pixels. On a screen 1080 pixels high the pointer is parked at (5, 1075).
void prepare_to_drive_panel() {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    move_pointer(5, GetSystemMetrics(SM_CYSCREEN) - 5);
}

Settings english_panel_settings() {
    Settings settings;
    settings.size = {900, 520};
    settings.language = "en";
    return settings;
}

::testing::AssertionResult start_to_panel(const PortableCopy& copy, Process& program, HWND& panel) {
    if (!program.start(copy.exe)) return ::testing::AssertionFailure() << "the program did not start";
    // Written on failure too: the caller then holds null. If the program did not start, the
    // caller's value is left as it was.
    panel = wait_for_window(program.id(), L"TavolinPanel");
    if (panel == nullptr) return ::testing::AssertionFailure() << "no panel window";
    // The result is not checked here, so success means only that the window exists;
    // start_to_visible_panel makes the stricter check.
    wait_until_shown(panel);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult start_to_visible_panel(const PortableCopy& copy, Process& program, HWND& panel) {
    ::testing::AssertionResult started = start_to_panel(copy, program, panel);
    if (!started) return started;
    // start_to_panel has waited for it already: one look is enough.
    if (!wait_until_shown(panel, 0ms)) return ::testing::AssertionFailure() << "the panel is not shown";
    pause(500ms);
    return ::testing::AssertionSuccess();
}

namespace {

::testing::AssertionResult fresh_copy(std::unique_ptr<PortableCopy>& copy, const std::string& data_text) {
    copy = make_portable_copy();
    // The data must be in place before the program starts, which is why both callers start it only
    // after this has succeeded.
    if (!write_file(copy->data_path(), data_text)) return ::testing::AssertionFailure() << "the data file not written";
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult start_portable(std::unique_ptr<PortableCopy>& copy, Process& program,
                                          const std::string& data_text, HWND& panel) {
    ::testing::AssertionResult made = fresh_copy(copy, data_text);
    return made ? start_to_panel(*copy, program, panel) : made;
}

::testing::AssertionResult start_until_visible(std::unique_ptr<PortableCopy>& copy, Process& program,
                                               const std::string& data_text, HWND& panel) {
    ::testing::AssertionResult made = fresh_copy(copy, data_text);
    return made ? start_to_visible_panel(*copy, program, panel) : made;
}

std::string hotkey_test_name(const ::testing::TestParamInfo<Hotkey>& info) {
    // In the order of the choices; anything else is named as no hotkey.
    static const char* const names[] = {"Off", "WinAltN", "CtrlShiftSpace", "CtrlAltEnter"};
    // A negative value becomes a huge index and so also ends up as "Off"; 2 gives
    // "CtrlShiftSpace".
    const auto index = static_cast<std::size_t>(info.param);
    return index < std::size(names) ? names[index] : "Off";
}

// A file that can't be read and text that doesn't parse both give nullopt.
std::optional<LoadedData> saved_data(const std::wstring& path) {
    const std::optional<std::string> text = read_file(path);
    if (!text) return std::nullopt;
    auto loaded = read_data_text(*text);
    if (auto* data = std::get_if<LoadedData>(&loaded)) return std::move(*data);
    return std::nullopt;
}

DayNumber local_today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return days_from_civil(now.wYear, now.wMonth, now.wDay);
}

std::vector<HWND> open_menus(DWORD process_id) { return visible_windows(process_id, L"TavolinMenu"); }

HWND visible_editor(DWORD process_id) { return visible_window(process_id, L"TavolinEdit"); }

HWND wait_for_editor(DWORD process_id, std::chrono::milliseconds timeout) {
    // Only the pauses are counted, not the time spent looking. With 120 ms it looks three times,
    // at 0, 50 and 100; with 0 ms it doesn't look at all.
    for (auto waited = 0ms; waited < timeout; waited += 50ms) {
        if (HWND editor = visible_editor(process_id)) return editor;
        pause(50ms);
    }
    return nullptr;
}

std::wstring editor_text(HWND editor) {
    HWND edit = FindWindowExW(editor, nullptr, L"Edit", nullptr);
    if (edit == nullptr) return L"(no edit control)";
    wchar_t buffer[256]{};
    DWORD_PTR length = 0;
    // The size includes the closing null, so at most 255 characters come back. The time limit
    // keeps a hung program from blocking the test.
    SendMessageTimeoutW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, &length);
    return std::wstring(buffer, length);
}

bool wait_for_menus(DWORD process_id, std::size_t count, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (open_menus(process_id).size() == count) return true;
        pause(50ms);
    }
    // A last look catches a change during the final pause, and makes a timeout of zero still check
    // once. The count must match exactly, so 0 waits for all menus to close.
    return open_menus(process_id).size() == count;
}

// A fixed point, not looked up from the layout: if the button moves, these numbers must follow.
POINT settings_button(HWND panel, float scale) { return window_point(panel, 749, 24, scale); }

::testing::AssertionResult open_settings_menu(HWND panel, DWORD process_id, float scale) {
    left_click(settings_button(panel, scale));
    if (!wait_for_menus(process_id, 1)) return ::testing::AssertionFailure() << "the settings menu did not open";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult open_settings_submenu(DWORD process_id, int steps) {
    for (int i = 0; i < steps; ++i) key(VK_DOWN);
    key(VK_RIGHT);
    // Two, because the settings menu stays open beside its submenu.
    if (!wait_for_menus(process_id, 2)) return ::testing::AssertionFailure() << "the submenu did not open";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult choose_from_settings_menu(HWND panel, DWORD process_id, int steps, std::optional<int> entry,
                                                     float scale) {
    ::testing::AssertionResult opened = open_settings_menu(panel, process_id, scale);
    if (!opened) return opened;
    // With steps 3 and entry 1 the keys are Down three times, Right, Down once, Return. Without an
    // entry they are Down three times, Return.
    if (entry) {
        opened = open_settings_submenu(process_id, steps);
        if (!opened) return opened;
        for (int i = 0; i < *entry; ++i) key(VK_DOWN);
    } else {
        for (int i = 0; i < steps; ++i) key(VK_DOWN);
    }
    key(VK_RETURN);
    if (!wait_for_menus(process_id, 0)) return ::testing::AssertionFailure() << "the menu stayed open";
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
