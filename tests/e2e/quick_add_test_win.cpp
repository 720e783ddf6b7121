// Quick add as a user meets it: a selection in another program (notepad), the
// hotkey typed, the quick-add editor holding the selected text, the clipboard
// put back byte for byte with its history markers, and Enter or Ctrl + Enter
// adding the task (the data file read back). Also the two cases that must not
// touch the clipboard: nothing selected, and the program's own panel in front.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "clipboard_support.h"
#include "dates/civil_date.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/palettes.h"
#include "screen_support.h"
#include "services/hotkey_table.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        pause(10ms);
    }
    return condition();
}

// --- the clipboard, opened without an owner window: emptying it later sends
// nothing to this process, which does not answer messages while it waits ---

bool open_clipboard() {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (OpenClipboard(nullptr)) return true;
        pause(10ms);
    }
    return false;
}

UINT registered(const wchar_t* name) { return RegisterClipboardFormatW(name); }

using Formats = std::vector<std::pair<UINT, Bytes>>;

bool put_on_clipboard(const Formats& formats) {
    if (!open_clipboard()) return false;
    bool all = EmptyClipboard() != FALSE;
    for (const auto& [format, bytes] : formats) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
        void* data = block != nullptr ? GlobalLock(block) : nullptr;
        if (data == nullptr) {
            all = false;
            continue;
        }
        std::memcpy(data, bytes.data(), bytes.size());
        GlobalUnlock(block);
        if (SetClipboardData(format, block) == nullptr) {
            GlobalFree(block);
            all = false;
        }
    }
    CloseClipboard();
    return all;
}

// The blocks of the given formats as the clipboard hands them out; a format
// that is not there is missing from the map.
std::map<UINT, Bytes> read_clipboard(const std::vector<UINT>& formats) {
    std::map<UINT, Bytes> blocks;
    if (!open_clipboard()) return blocks;
    for (const UINT format : formats) {
        HANDLE data = GetClipboardData(format);
        const auto* bytes = data != nullptr ? static_cast<const unsigned char*>(GlobalLock(data)) : nullptr;
        if (bytes == nullptr) continue;
        blocks[format] = Bytes(bytes, bytes + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return blocks;
}

Bytes ascii_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A 2 x 2 pixel, 24-bit DIB, rows padded to four bytes.
Bytes small_dib() { return dib_bytes(2, 2, 24, {0x302010, 0x605040, 0x908070, 0xC0B0A0}); }

// The same 2 x 2 picture as a 32-bit DIB with a version 5 header, in other
// colours: an image offered in the newer form alongside the older one.
Bytes small_dibv5(std::uint32_t tint) {
    return dib_bytes(2, 2, 32, {0x112233 ^ tint, 0x445566 ^ tint, 0x778899 ^ tint, 0xAABBCC ^ tint}, DibHeader::V5);
}

// A DIB's pixels as 0x00RRGGBB, top row first, drawn by the system itself;
// empty when it cannot be read.
std::vector<std::uint32_t> dib_pixels(const Bytes& dib) {
    if (dib.size() < sizeof(BITMAPINFOHEADER)) return {};
    BITMAPINFOHEADER header{};
    std::memcpy(&header, dib.data(), sizeof header);
    if (header.biSize < sizeof header || header.biSize > dib.size() || header.biWidth <= 0 || header.biHeight == 0)
        return {};
    std::size_t bits_at = header.biSize;
    if (header.biSize == sizeof(BITMAPINFOHEADER) && header.biCompression == BI_BITFIELDS) bits_at += 12;
    const std::size_t colours = header.biClrUsed != 0    ? header.biClrUsed
                                : header.biBitCount <= 8 ? (std::size_t{1} << header.biBitCount)
                                                         : 0;
    bits_at += colours * sizeof(RGBQUAD);
    if (bits_at > dib.size()) return {};
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    BITMAPINFO target{};
    target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    target.bmiHeader.biWidth = width;
    target.bmiHeader.biHeight = -height;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (section != nullptr && bits != nullptr) {
        HGDIOBJ old = SelectObject(dc, section);
        if (SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                              static_cast<UINT>(height), dib.data() + bits_at,
                              reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS) != 0) {
            GdiFlush();
            const auto* first = static_cast<const std::uint32_t*>(bits);
            for (int i = 0; i < width * height; ++i) pixels.push_back(first[i] & 0x00FFFFFF);
        }
        SelectObject(dc, old);
    }
    if (section != nullptr) DeleteObject(section);
    DeleteDC(dc);
    return pixels;
}

// The formats the clipboard enumerates now, in its order.
std::vector<UINT> enumerated_formats() {
    std::vector<UINT> formats;
    if (!open_clipboard()) return formats;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        formats.push_back(format);
    CloseClipboard();
    return formats;
}

// What a user had copied before: a text, a piece of a web page, an image and
// some program's own data.
struct EarlierContents {
    UINT html = registered(L"HTML Format");
    UINT private_format = registered(L"Tavolin quick add test data");
    Formats formats{
        {CF_UNICODETEXT, utf16_bytes(L"copied earlier")},
        {html, ascii_bytes("Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000133\r\nStartFragment:00000111\r\n"
                           "EndFragment:00000119\r\n<html><body><!--StartFragment-->earlier<!--EndFragment--></body>"
                           "</html>")},
        {CF_DIB, small_dib()},
        {private_format, Bytes{0, 1, 2, 3, 250, 251, 252, 253, 254, 255}},
    };
    std::vector<UINT> numbers() const {
        std::vector<UINT> numbers;
        for (const auto& [format, bytes] : formats) numbers.push_back(format);
        return numbers;
    }
};

// --- input as a user gives it ---

INPUT key_input(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    const bool extended = key == VK_LWIN || key == VK_RWIN || key == VK_INSERT;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (extended ? KEYEVENTF_EXTENDEDKEY : 0u);
    return input;
}

std::vector<WORD> combination_keys(Hotkey hotkey, ModifierKeys modifiers = ModifierKeys::Left) {
    return e2e::combination_keys(hotkey_registration(static_cast<std::uint32_t>(hotkey)), modifiers);
}

// A quick tap: every key down and up again in one go, so that they are all
// released before the program sees the hotkey.
void tap_combination(Hotkey hotkey) {
    const std::vector<WORD> held = combination_keys(hotkey);
    std::vector<INPUT> inputs;
    for (const WORD key : held) inputs.push_back(key_input(key, false));
    for (auto key = held.rbegin(); key != held.rend(); ++key) inputs.push_back(key_input(*key, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The same tap with the keys as a plain virtual-key list gives them: the
// generic modifiers, no scan codes.
void tap_combination_generic(Hotkey hotkey) { press_together(combination_keys(hotkey, ModifierKeys::Generic)); }

void press_keys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) inputs.push_back(key_input(key, false));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) inputs.push_back(key_input(*key, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// --- what the program shows and keeps ---

std::wstring text_of(HWND window) {
    wchar_t buffer[4096];
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000,
                             &copied))
        return L"(no answer)";
    return std::wstring(buffer, copied);
}

std::vector<Task> saved_tasks(const std::wstring& path, AreaKey area) {
    std::vector<Task> tasks;
    if (const auto data = saved_data(path))
        for (const Task& task : data->store.tasks_of_area(area)) tasks.push_back(task);
    return tasks;
}

std::vector<std::string> wait_for_texts(const std::wstring& path, AreaKey area,
                                        const std::vector<std::string>& expected) {
    std::vector<std::string> texts;
    wait_until([&] {
        texts.clear();
        for (const Task& task : saved_tasks(path, area)) texts.push_back(task.text);
        return texts == expected;
    });
    return texts;
}

AreaKey today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return AreaKey::of_day(days_from_civil(now.wYear, now.wMonth, now.wDay));
}

// Notepad with a file: the other program whose selection is taken.
class Notepad {
public:
    bool start(const std::wstring& file) {
        wchar_t system[MAX_PATH];
        const UINT length = GetSystemDirectoryW(system, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return false;
        if (!program_.start(std::wstring(system, length) + L"\\notepad.exe", L"\"" + file + L"\"")) return false;
        window_ = wait_for_window(program_.id(), L"Notepad", 30s);
        if (window_ == nullptr) return false;
        // The window can be found while it is still being made, before its EDIT.
        wait_until([&] { return (edit_ = FindWindowExW(window_, nullptr, L"Edit", nullptr)) != nullptr; });
        return edit_ != nullptr;
    }
    DWORD id() const { return program_.id(); }
    HWND window() const { return window_; }
    HWND edit() const { return edit_; }

private:
    Process program_;
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};

// The stand-in program whose copy lands on the clipboard only some time
// after the copy keystroke.
class SlowCopy {
public:
    bool start(std::chrono::milliseconds delay, const std::wstring& text) {
        if (!program_.start(bin_folder() + L"\\slow_copy.exe", std::to_wstring(delay.count()) + L" \"" + text + L"\""))
            return false;
        window_ = wait_for_window(program_.id(), L"TavolinSlowCopy", 30s);
        return window_ != nullptr;
    }
    DWORD id() const { return program_.id(); }
    HWND window() const { return window_; }
    // How many copy keystrokes it has received.
    LONG_PTR copies_asked() const { return GetWindowLongPtrW(window_, GWLP_USERDATA); }

private:
    Process program_;
    HWND window_ = nullptr;
};

DWORD foreground_process() {
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    if (foreground != nullptr) GetWindowThreadProcessId(foreground, &process);
    return process;
}

class QuickAdd : public ::testing::Test {
protected:
    void start_program(Hotkey hotkey = Hotkey::WinAltN, Theme theme = Theme::Dark) {
        Settings settings;
        settings.language = "en";
        settings.hotkey = hotkey;
        settings.theme = theme;
        ASSERT_TRUE(start_until_visible(copy, program, write_data_text(settings, TaskStore{}), panel));
    }

    // Notepad in front holding the text, the part from `from` to `to` selected.
    void start_notepad(const std::string& text, int from, int to) {
        ASSERT_TRUE(write_file(folder.file(L"notes.txt"), text));
        ASSERT_TRUE(notepad.start(folder.file(L"notes.txt")));
        SetForegroundWindow(notepad.window());
        ASSERT_TRUE(wait_until([&] { return foreground_process() == notepad.id(); }))
            << "notepad did not come to the front";
        SendMessageW(notepad.edit(), EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
        pause(200ms);
    }

    void put_earlier_contents() {
        ASSERT_TRUE(put_on_clipboard(earlier.formats));
        before = read_clipboard(earlier.numbers());
        ASSERT_EQ(before.size(), earlier.formats.size()) << "a format did not reach the clipboard";
    }

    // Every earlier format is back, byte for byte, and marked for the history.
    void expect_earlier_contents_back() {
        const std::map<UINT, Bytes> after = read_clipboard(earlier.numbers());
        for (const auto& [format, bytes] : before) {
            SCOPED_TRACE("format " + std::to_string(format));
            const auto found = after.find(format);
            ASSERT_NE(found, after.end()) << "missing after the grab";
            EXPECT_EQ(found->second, bytes);
        }
        const UINT include = registered(L"CanIncludeInClipboardHistory");
        const UINT upload = registered(L"CanUploadToCloudClipboard");
        const std::map<UINT, Bytes> markers = read_clipboard({include, upload});
        for (const UINT marker : {include, upload}) {
            const auto found = markers.find(marker);
            ASSERT_NE(found, markers.end()) << "history marker " << marker << " not set";
            ASSERT_GE(found->second.size(), 4u);
            EXPECT_EQ(Bytes(found->second.begin(), found->second.begin() + 4), (Bytes{0, 0, 0, 0}));
        }
    }

    HWND wait_for_editor(std::chrono::milliseconds timeout = 5s) {
        HWND editor = nullptr;
        wait_until([&] { return (editor = visible_editor(program.id())) != nullptr; }, timeout);
        return editor;
    }

    // The text of the editor's EDIT once it holds one; what it holds at the timeout otherwise.
    std::wstring editor_text(HWND editor, bool wait_for_some = true) {
        HWND edit = FindWindowExW(editor, nullptr, L"Edit", nullptr);
        if (edit == nullptr) return L"(no EDIT)";
        std::wstring text;
        wait_until([&] { return !(text = text_of(edit)).empty() || !wait_for_some; }, 2s);
        return text;
    }

    // The editor ends before the data file is read: Enter commits and closes it.
    void expect_editor_closes() {
        EXPECT_TRUE(wait_until([&] { return visible_editor(program.id()) == nullptr; })) << "the editor stayed open";
    }

    TempFolder folder;
    Notepad notepad;
    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND panel = nullptr;
    EarlierContents earlier;
    std::map<UINT, Bytes> before;
};

class QuickAddWithHotkey : public QuickAdd, public ::testing::WithParamInterface<Hotkey> {};

TEST_P(QuickAddWithHotkey, ATappedHotkeyTakesTheSelectedWordAndEnterAddsItToTheList) {
    start_program(GetParam());
    start_notepad("Call the plumber tomorrow", 9, 16);
    put_earlier_contents();
    tap_combination(GetParam());
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"plumber");
    expect_earlier_contents_back();

    press_keys({VK_RETURN});
    expect_editor_closes();
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"plumber"}),
              (std::vector<std::string>{"plumber"}));
    EXPECT_TRUE(saved_tasks(copy->data_path(), today()).empty());
}

INSTANTIATE_TEST_SUITE_P(QuickAdd, QuickAddWithHotkey,
                         ::testing::Values(Hotkey::WinAltN, Hotkey::CtrlShiftSpace, Hotkey::CtrlAltEnter),
                         hotkey_test_name);

TEST_F(QuickAdd, ATapOfTheGenericKeysTakesTheSelectedWord) {
    start_program();
    start_notepad("Call the plumber tomorrow", 0, 4);
    put_earlier_contents();
    tap_combination_generic(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"Call");
    expect_earlier_contents_back();
}

// A hand's tap: the keys one after another, a few milliseconds apart, so
// that the program may see the hotkey while Alt is still down or just after
// it came up.
class QuickAddHandTap : public QuickAdd, public ::testing::WithParamInterface<int> {};

TEST_P(QuickAddHandTap, TheDefaultHotkeyTakesTheSelectedWord) {
    start_program();
    start_notepad("Call the plumber tomorrow", 5, 8);
    put_earlier_contents();
    const std::vector<WORD> keys = combination_keys(Hotkey::WinAltN);
    for (const WORD key : keys) {
        INPUT input = key_input(key, false);
        SendInput(1, &input, sizeof(INPUT));
        pause(std::chrono::milliseconds(GetParam()));
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT input = key_input(*key, true);
        SendInput(1, &input, sizeof(INPUT));
        pause(std::chrono::milliseconds(GetParam()));
    }
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"the");
    expect_earlier_contents_back();
}

INSTANTIATE_TEST_SUITE_P(QuickAdd, QuickAddHandTap, ::testing::Values(0, 2, 5, 10, 20, 40));

TEST_F(QuickAdd, AHeldDefaultHotkeyTakesTheSelectedWord) {
    start_program();
    start_notepad("Call the plumber tomorrow", 17, 25);
    put_earlier_contents();
    // The keys stay down until the editor is there, as a slow hand holds them.
    const std::vector<WORD> keys = combination_keys(Hotkey::WinAltN);
    std::vector<INPUT> down;
    for (const WORD key : keys) down.push_back(key_input(key, false));
    SendInput(static_cast<UINT>(down.size()), down.data(), sizeof(INPUT));
    const HWND editor = wait_for_editor();
    std::vector<INPUT> up;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) up.push_back(key_input(*key, true));
    SendInput(static_cast<UINT>(up.size()), up.data(), sizeof(INPUT));
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"tomorrow");
    expect_earlier_contents_back();
}

TEST_F(QuickAdd, CtrlEnterAddsTheGrabbedWordToToday) {
    start_program();
    start_notepad("Renew the passport", 10, 18);
    put_earlier_contents();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    ASSERT_EQ(editor_text(editor), L"passport");
    press_keys({VK_LCONTROL, VK_RETURN});
    expect_editor_closes();
    EXPECT_EQ(wait_for_texts(copy->data_path(), today(), {"passport"}), (std::vector<std::string>{"passport"}));
    EXPECT_TRUE(saved_tasks(copy->data_path(), AreaKey::undated()).empty());
}

// In the light theme the pale quick-add box over notepad's white page still
// shows where it ends: its 1-px edge stands out from both.
TEST_F(QuickAdd, TheLightBoxHasAVisibleEdgeOverAWhiteWindow) {
    start_program(Hotkey::WinAltN, Theme::Light);
    start_notepad("Renew the passport", 10, 18);
    // The page fills the screen, so that white lies all around the box.
    ShowWindow(notepad.window(), SW_MAXIMIZE);
    SetForegroundWindow(notepad.window());
    ASSERT_TRUE(wait_until([&] { return IsZoomed(notepad.window()) && foreground_process() == notepad.id(); }));
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    ASSERT_EQ(editor_text(editor), L"passport");
    const Palette& light = theme_palette(Theme::Light);
    const Rgb edge = rgb_of(light.popup_border);
    const Rgb white = rgb_of(0xFFFFFF);
    const COLORREF body_gdi = light.editor_background;
    const Rgb body{GetRValue(body_gdi), GetGValue(body_gdi), GetBValue(body_gdi)};
    std::vector<EdgeProbe> probes;
    // Shown once the box has taken its colours.
    wait_until([&] {
        probes = probe_edges(rect_of(editor));
        return probes.size() == 4 && colour_distance(probes[0].inside, body) <= 3;
    });
    ASSERT_EQ(probes.size(), 4u);
    for (const EdgeProbe& probe : probes) {
        SCOPED_TRACE(probe.side);
        EXPECT_LE(colour_distance(probe.outside, white), 3) << "not over the white page";
        EXPECT_LE(colour_distance(probe.inside, body), 3);
        EXPECT_LE(colour_distance(probe.edge, edge), 3);
    }
    RECT around = rect_of(editor);
    InflateRect(&around, 40, 40);
    save_shot(ScreenShot::capture(around), L"quick-add-light-over-notepad");
    press_keys({VK_ESCAPE});
    expect_editor_closes();
}

TEST_F(QuickAdd, ThreeSelectedLinesMakeOneTaskWithTheWholeTextAsItsPrompt) {
    start_program();
    const std::string text = "Plan the trip\r\nBook the train\r\nFind a hotel";
    start_notepad(text, 0, -1);
    put_earlier_contents();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"Plan the trip\r\nBook the train\r\nFind a hotel");
    expect_earlier_contents_back();
    press_keys({VK_RETURN});
    expect_editor_closes();
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Plan the trip"}),
              (std::vector<std::string>{"Plan the trip"}));
    const std::vector<Task> tasks = saved_tasks(copy->data_path(), AreaKey::undated());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].prompt, "Plan the trip\nBook the train\nFind a hotel");
}

TEST_F(QuickAdd, NothingSelectedOpensAnEmptyEditorAfterItsWaitAndLeavesTheClipboardAlone) {
    start_program();
    start_notepad("Nothing of this is selected", 5, 5);
    put_earlier_contents();
    const DWORD sequence = GetClipboardSequenceNumber();
    const auto pressed = std::chrono::steady_clock::now();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    const auto waited = std::chrono::steady_clock::now() - pressed;
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    // Eight polls of 10 ms without a copy (the timer's granularity allowed for).
    EXPECT_GE(waited, 60ms);
    EXPECT_EQ(editor_text(editor, false), L"");
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "the clipboard was touched";
    EXPECT_EQ(read_clipboard(earlier.numbers()), before);
}

// The empty box says what to type, in the hint's colour where the text
// begins, and the placeholder goes with the first character typed.
TEST_F(QuickAdd, AnEmptyBoxShowsItsPlaceholderUntilSomethingIsTyped) {
    start_program();
    start_notepad("Nothing of this is selected", 5, 5);
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    ASSERT_EQ(editor_text(editor, false), L"");
    const HWND edit = FindWindowExW(editor, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    const RECT area = rect_of(edit);
    // Right of where the first typed letter goes: its soft edges pass through
    // the hint's grey too.
    const RECT past_first{30, 0, area.right - area.left, area.bottom - area.top};
    const Rgb hint = rgb_of(0xA2A8B0);  // the dark theme's editor hint
    const auto hint_pixels = [&] { return ScreenShot::capture(area).count_near(past_first, hint, 40); };
    EXPECT_TRUE(wait_until([&] { return hint_pixels() > 20; }, 3s)) << "no placeholder in the empty box";
    if (!screenshot_folder().empty()) {
        RECT around = rect_of(editor);
        InflateRect(&around, 24, 24);
        save_shot(ScreenShot::capture(around), L"quick-add-placeholder");
    }
    type_text(L"M");
    EXPECT_TRUE(wait_until([&] { return editor_text(editor, false) == L"M"; }, 2s));
    EXPECT_TRUE(wait_until([&] { return hint_pixels() < 5; }, 2s)) << "the placeholder stayed over the text";
    press_key(VK_ESCAPE);
}

// The other program's menu bar is open, as a lone Alt press and release
// leaves it: the keystroke's masked Alt and Win releases, and the hotkey's own
// keys, end the menu mode, and the copy still arrives.
TEST_F(QuickAdd, WithTheOtherProgramsMenuBarOpenTheSelectedWordStillArrives) {
    start_program();
    start_notepad("Call the plumber tomorrow", 9, 16);
    put_earlier_contents();
    PostMessageW(notepad.window(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    pause(300ms);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(notepad.window(), nullptr);
    if (!GetGUIThreadInfo(thread, &info) || (info.flags & GUI_INMENUMODE) == 0)
        GTEST_SKIP() << "notepad's menu bar did not open from its keyboard command here";
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"plumber");
    expect_earlier_contents_back();
}

TEST_F(QuickAdd, TheHotkeyWithThePanelInFrontOpensAnEmptyEditorAndLeavesTheClipboardAlone) {
    start_program();
    put_earlier_contents();
    SetForegroundWindow(panel);
    if (!wait_until([&] { return GetForegroundWindow() == panel; }))
        GTEST_SKIP() << "the panel cannot be brought to the front from here";
    const DWORD sequence = GetClipboardSequenceNumber();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor, false), L"");
    pause(300ms);
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "the clipboard was touched";
    EXPECT_EQ(read_clipboard(earlier.numbers()), before);
}

// --- a program that copies late: the grab waits for it poll by poll ---

class QuickAddSlowCopy : public QuickAdd {
protected:
    void start_slow_copy(std::chrono::milliseconds delay, const std::wstring& text) {
        ASSERT_TRUE(slow.start(delay, text)) << "the slow-copy program did not start";
        SetForegroundWindow(slow.window());
        ASSERT_TRUE(wait_until([&] { return foreground_process() == slow.id(); }))
            << "the slow-copy program did not come to the front";
        pause(200ms);
    }
    SlowCopy slow;
};

// About 80 ms, as long as the grab waits before it opens the editor: the text
// lands in the editor whether it comes just before or just after that.
TEST_F(QuickAddSlowCopy, ACopyAfterAbout80MsStillReachesTheEditorAndTheClipboardComesBack) {
    start_program();
    start_slow_copy(80ms, L"Water the plants");
    put_earlier_contents();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"Water the plants");
    EXPECT_EQ(slow.copies_asked(), 1);
    expect_earlier_contents_back();
}

// Well after the editor opened empty, still inside the grab's wait: the
// editor first shows nothing, then the text.
TEST_F(QuickAddSlowCopy, ACopyAfter300MsFillsTheEmptyEditor) {
    start_program();
    start_slow_copy(300ms, L"Pay the rent");
    put_earlier_contents();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor, false), L"") << "the editor did not open empty before the copy came";
    EXPECT_EQ(editor_text(editor), L"Pay the rent");
    expect_earlier_contents_back();
    press_keys({VK_RETURN});
    expect_editor_closes();
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Pay the rent"}),
              (std::vector<std::string>{"Pay the rent"}));
}

// What the user typed in the meantime stays; the clipboard is still put back.
TEST_F(QuickAddSlowCopy, ALateCopyNeverOverwritesWhatTheUserTyped) {
    start_program();
    start_slow_copy(400ms, L"Pay the rent");
    put_earlier_contents();
    const DWORD sequence = GetClipboardSequenceNumber();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    ASSERT_EQ(editor_text(editor, false), L"");
    press_keys({'X'});
    ASSERT_EQ(editor_text(editor), L"x");
    // The copy comes (the clipboard changes) and goes: the clipboard holds
    // the earlier contents again.
    ASSERT_TRUE(wait_until(
        [&] { return GetClipboardSequenceNumber() != sequence && read_clipboard(earlier.numbers()) == before; }, 3s))
        << "the clipboard was not put back after the late copy";
    EXPECT_EQ(slow.copies_asked(), 1);
    pause(300ms);
    EXPECT_EQ(editor_text(editor), L"x");
    expect_earlier_contents_back();
}

// Past the grab's last poll (70 polls of 10 ms) the grab has given up: the
// editor stays empty and the late copy is what the clipboard then holds.
TEST_F(QuickAddSlowCopy, ACopyAfterTheLastPollIsNotTaken) {
    start_program();
    start_slow_copy(3000ms, L"Too late");
    put_earlier_contents();
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor, false), L"");
    const std::map<UINT, Bytes> late = {{CF_UNICODETEXT, utf16_bytes(L"Too late")}};
    EXPECT_TRUE(wait_until([&] { return read_clipboard({CF_UNICODETEXT}) == late; }, 6s))
        << "the late copy did not arrive";
    pause(300ms);
    EXPECT_EQ(editor_text(editor, false), L"");
    EXPECT_EQ(read_clipboard({CF_UNICODETEXT}), late);
}

// Any program in the session can post the hotkey's message. One with another
// id, or with our id but the keys of a hotkey we did not register, is no
// press: it sends no copy keystroke, opens no editor and leaves the clipboard
// alone. The real press after them still takes the selection.
TEST_F(QuickAddSlowCopy, AHotkeyMessageNotFromOurRegistrationIsNoPress) {
    start_program();
    start_slow_copy(20ms, L"Water the plants");
    const HWND control = wait_for_window(program.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr);
    put_earlier_contents();
    const DWORD sequence = GetClipboardSequenceNumber();
    const LPARAM win_alt_n = MAKELPARAM(MOD_WIN | MOD_ALT, 'N');
    const LPARAM ctrl_shift_space = MAKELPARAM(MOD_CONTROL | MOD_SHIFT, VK_SPACE);
    struct Posted {
        WPARAM id;
        LPARAM keys;
    };
    for (const Posted posted :
         {Posted{2, win_alt_n}, Posted{0, win_alt_n}, Posted{0xBFFF, win_alt_n},
          Posted{static_cast<WPARAM>(IDHOT_SNAPWINDOW), win_alt_n}, Posted{1, ctrl_shift_space}, Posted{1, 0}}) {
        ASSERT_TRUE(PostMessageW(control, WM_HOTKEY, posted.id, posted.keys));
    }
    // A made-up message taken for a press would send the copy keystroke at
    // once and open the editor within a few polls of 10 ms.
    EXPECT_FALSE(
        wait_until([&] { return slow.copies_asked() != 0 || visible_editor(program.id()) != nullptr; }, 1500ms))
        << "a made-up hotkey message was taken for a press";
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "the clipboard was touched";
    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor for the real press";
    EXPECT_EQ(editor_text(editor), L"Water the plants");
    EXPECT_EQ(slow.copies_asked(), 1) << "a made-up hotkey message sent a copy keystroke";
    expect_earlier_contents_back();
    press_keys({VK_RETURN});
    expect_editor_closes();
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Water the plants"}),
              (std::vector<std::string>{"Water the plants"}));
}

// --- an image on the clipboard: of the two DIB forms only the first the
// clipboard enumerates is kept, and the system makes the other from it ---

struct ImageCase {
    const char* name;
    bool dib, dibv5;  // which forms are put on the clipboard (the DIB first)
};

class QuickAddImage : public QuickAdd, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(QuickAddImage, TheFirstFormOfTheImageComesBackByteForByteAndTheOtherIsMadeFromIt) {
    start_program();
    start_notepad("Call the plumber tomorrow", 9, 16);
    Formats formats{{CF_UNICODETEXT, utf16_bytes(L"copied earlier")}};
    if (GetParam().dib) formats.push_back({CF_DIB, small_dib()});
    if (GetParam().dibv5) formats.push_back({CF_DIBV5, small_dibv5(GetParam().dib ? 0x00FFFFFF : 0)});
    ASSERT_TRUE(put_on_clipboard(formats));
    const std::vector<UINT> order = enumerated_formats();
    const auto first_image =
        std::find_if(order.begin(), order.end(), [](UINT f) { return f == CF_DIB || f == CF_DIBV5; });
    ASSERT_NE(first_image, order.end()) << "no image on the clipboard";
    const UINT kept = *first_image;
    const UINT made = kept == CF_DIB ? CF_DIBV5 : CF_DIB;
    const Bytes kept_bytes = read_clipboard({kept})[kept];
    const std::vector<std::uint32_t> kept_pixels = dib_pixels(kept_bytes);
    ASSERT_EQ(kept_pixels.size(), 4u);

    tap_combination(Hotkey::WinAltN);
    const HWND editor = wait_for_editor();
    ASSERT_NE(editor, nullptr) << "no quick-add editor";
    EXPECT_EQ(editor_text(editor), L"plumber");
    const std::map<UINT, Bytes> after = read_clipboard({CF_UNICODETEXT, kept, made});
    ASSERT_EQ(after.count(kept), 1u) << "the image's first form is missing";
    EXPECT_EQ(after.at(kept), kept_bytes);
    EXPECT_EQ(after.at(CF_UNICODETEXT), utf16_bytes(L"copied earlier"));
    // The other form, as a program that asks for it gets it: the same
    // picture, whatever the clipboard held in that form before.
    ASSERT_EQ(after.count(made), 1u) << "the system made no other form";
    EXPECT_EQ(dib_pixels(after.at(made)), kept_pixels);
}

INSTANTIATE_TEST_SUITE_P(QuickAdd, QuickAddImage,
                         ::testing::Values(ImageCase{"Dib", true, false}, ImageCase{"DibV5", false, true},
                                           ImageCase{"BothDifferent", true, true}),
                         [](const ::testing::TestParamInfo<ImageCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
