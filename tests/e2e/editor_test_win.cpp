// The task editor as a user meets it: "+ add" and Enter chaining new tasks, a
// click on a task editing it in place, the prompt editor saving after a pause
// and copying its text, and the three editors' looks in each theme at 100 %
// and 150 %. Pointer and keys go in through SendInput; the data file and the
// clipboard are read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/test_messages.h"
#include "dates/civil_date.h"
#include "desktop_support.h"
#include "e2e_support.h"
#include "ink_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"
#include "render/palettes.h"
#include "screen_support.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

// --- input as a user gives it ---

void move_pointer(POINT p) { e2e::move_pointer(p.x, p.y); }

// A press and a release at the point, each with its coordinates.
void click_at(POINT p) { left_click(p, 100ms, 200ms); }

// --- what the program shows and keeps ---

bool no_editor_within(DWORD process_id, std::chrono::milliseconds timeout = 5s) {
    for (auto waited = 0ms; waited < timeout; waited += 50ms) {
        if (top_level_windows(process_id, L"TavolinEdit").empty()) return true;
        pause(50ms);
    }
    return false;
}

std::vector<std::string> saved_texts(const std::wstring& path, AreaKey area) {
    std::vector<std::string> texts;
    if (const auto data = saved_data(path)) {
        for (const Task& task : data->store.tasks_of_area(area)) texts.push_back(task.text);
    }
    return texts;
}

// Waits until the data file holds these texts in the area, up to 5 s.
std::vector<std::string> wait_for_texts(const std::wstring& path, AreaKey area,
                                        const std::vector<std::string>& expected) {
    std::vector<std::string> texts = saved_texts(path, area);
    for (int i = 0; i < 100 && texts != expected; ++i) {
        pause(50ms);
        texts = saved_texts(path, area);
    }
    return texts;
}

std::string saved_prompt(const std::wstring& path, std::size_t index) {
    const auto data = saved_data(path);
    if (!data) return "(unreadable)";
    const TaskList& tasks = data->store.tasks_of_area(AreaKey::undated());
    return index < tasks.size() ? tasks[index].prompt : "(no task)";
}

std::optional<std::wstring> clipboard_text() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(nullptr)) {
            std::optional<std::wstring> text;
            if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(block))) {
                    text = std::wstring(chars);
                    GlobalUnlock(block);
                }
            }
            CloseClipboard();
            return text;
        }
        pause(20ms);
    }
    return std::nullopt;
}

void empty_clipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

// The editor's colours (background, text, caption) of each theme.
struct EditorTheme {
    const char* name;
    Theme theme;
    std::uint32_t background, text, caption, copy_fill;
};
const EditorTheme editor_themes[] = {
    {"dark", Theme::Dark, 0x3C3C3C, 0xF2F3F5, 0x7AB8FF, 0x525252},
    {"blue", Theme::Blue, 0x343946, 0xF2F3F5, 0x7AB8FF, 0x3A4A66},
    {"light", Theme::Light, 0xE6EEFB, 0x1F1F1E, 0x2468C8, 0xD3DDF0},
};

class Editor : public PanelTest {
protected:
    LONG px(float dip) const { return static_cast<LONG>(dip * scale + 0.5f); }

    // The list's "+ add" row is where its next task appears: at the top of an empty list.
    void click_list_add_row(std::size_t tasks_before) {
        click_at(screen_point(100, 67 + 26.0f * static_cast<float>(tasks_before)));
    }

    // Hovering a row shows its prompt button; a press on it opens the prompt
    // editor. It stands left of delete, and of the copy button when the task
    // has a prompt.
    void open_prompt_editor_of_first_row(bool has_prompt = false) {
        move_pointer(screen_point(120, 67));
        pause(400ms);
        click_at(screen_point(has_prompt ? 173 : 192, 66));
    }

    // The screen is copied only when the shots are kept.
    void save_shot(const RECT& area, const std::wstring& name) const {
        if (!screenshot_folder().empty()) e2e::save_shot(ScreenShot::capture(area), name);
    }
};

TEST_F(Editor, AddTypeEnterTypeEnterEscAddsTwoTasks) {
    start();
    click_list_add_row(0);
    const HWND first = wait_for_editor(program.id());
    ASSERT_NE(first, nullptr) << "\"+ add\" opened no editor";
    // In place over the add row, as wide as the list's rows, one line high.
    const RECT panel_rect = rect_of(panel);
    const RECT over = rect_of(first);
    EXPECT_EQ(over.left, panel_rect.left + px(18));
    EXPECT_EQ(over.top, panel_rect.top + px(54));
    EXPECT_EQ(over.right, panel_rect.left + px(224));
    EXPECT_EQ(over.bottom - over.top, px(28));

    type_text(L"Buy milk");
    press_key(VK_RETURN);
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Buy milk"}),
              (std::vector<std::string>{"Buy milk"}));
    // The next editor opens over the new add row, below the new task.
    pause(300ms);
    const HWND second = wait_for_editor(program.id());
    ASSERT_NE(second, nullptr) << "Enter opened no next editor";
    EXPECT_GT(rect_of(second).top, over.top);

    type_text(L"Call Anna");
    press_key(VK_RETURN);
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Buy milk", "Call Anna"}),
              (std::vector<std::string>{"Buy milk", "Call Anna"}));
    pause(300ms);
    ASSERT_NE(wait_for_editor(program.id()), nullptr) << "the second Enter opened no third editor";
    press_key(VK_ESCAPE);
    EXPECT_TRUE(no_editor_within(program.id())) << "Esc left the empty editor open";
    pause(300ms);
    EXPECT_EQ(saved_texts(copy->data_path(), AreaKey::undated()), (std::vector<std::string>{"Buy milk", "Call Anna"}));
}

TEST_F(Editor, EscDropsTheTextOfANewTask) {
    start();
    click_list_add_row(0);
    ASSERT_NE(wait_for_editor(program.id()), nullptr);
    type_text(L"Not this one");
    press_key(VK_ESCAPE);
    EXPECT_TRUE(no_editor_within(program.id()));
    pause(300ms);
    EXPECT_TRUE(saved_texts(copy->data_path(), AreaKey::undated()).empty());
}

TEST_F(Editor, AClickOnATaskEditsItInPlaceAndEnterSaves) {
    store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    store.add_task(AreaKey::undated(), end_of_list, "Call Anna", false, 0);
    start();
    click_at(screen_point(100, 67 + 26));
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr) << "a click on the task's text opened no editor";
    // Over the task's text, right of its done mark.
    const RECT panel_rect = rect_of(panel);
    // Its text starts where the row's did (x 42), 6 DIP inside the popup.
    EXPECT_EQ(rect_of(editor).left, panel_rect.left + px(36));
    EXPECT_EQ(rect_of(editor).top, panel_rect.top + px(80));
    // The caret comes after the task's text.
    type_text(L" at six");
    press_key(VK_RETURN);
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Buy milk", "Call Anna at six"}),
              (std::vector<std::string>{"Buy milk", "Call Anna at six"}));
    // Enter after an edit opens no further editor.
    EXPECT_TRUE(no_editor_within(program.id()));
}

TEST_F(Editor, TheEditorGrowsWithItsLinesAndAddsOneTaskKeepingThemAsItsPrompt) {
    start();
    click_list_add_row(0);
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr);
    const LONG one_line = rect_of(editor).bottom - rect_of(editor).top;
    // Pasted text may hold line breaks: put three lines on the clipboard and paste them.
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        const std::wstring text = L"Plan the trip\r\nBook the train\r\nFind a hotel";
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        ASSERT_NE(block, nullptr);
        std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
    INPUT paste[4]{};
    for (INPUT& input : paste) input.type = INPUT_KEYBOARD;
    paste[0].ki.wVk = VK_CONTROL;
    paste[1].ki.wVk = 'V';
    paste[2].ki.wVk = 'V';
    paste[2].ki.dwFlags = KEYEVENTF_KEYUP;
    paste[3].ki.wVk = VK_CONTROL;
    paste[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, paste, sizeof(INPUT));
    LONG height = one_line;
    for (int i = 0; i < 50 && height == one_line; ++i) {
        pause(50ms);
        height = rect_of(editor).bottom - rect_of(editor).top;
    }
    EXPECT_GT(height, one_line) << "three lines did not make the editor taller";
    press_key(VK_RETURN);
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Plan the trip"}),
              (std::vector<std::string>{"Plan the trip"}));
    EXPECT_EQ(saved_prompt(copy->data_path(), 0), "Plan the trip\nBook the train\nFind a hotel");
    press_key(VK_ESCAPE);
}

TEST_F(Editor, ThePromptEditorSavesAfterItsPauseAndCopiesWithCrLf) {
    store.add_task(AreaKey::undated(), end_of_list, "Draft the report", false, 0);
    start();
    empty_clipboard();
    open_prompt_editor_of_first_row();
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr) << "the prompt button opened no editor";
    const RECT box = rect_of(editor);
    EXPECT_EQ(box.right - box.left, px(560));
    EXPECT_EQ(box.bottom - box.top, px(420));

    type_text(L"Five points");
    press_key(VK_RETURN);  // a line break in a prompt
    type_text(L"Short ones");
    // Nothing closes the editor: the pause of 1.5 s saves the prompt.
    std::string prompt = saved_prompt(copy->data_path(), 0);
    for (int i = 0; i < 80 && prompt != "Five points\nShort ones"; ++i) {
        pause(50ms);
        prompt = saved_prompt(copy->data_path(), 0);
    }
    EXPECT_EQ(prompt, "Five points\nShort ones");
    EXPECT_EQ(visible_editor(program.id()), editor) << "the prompt editor closed";

    // "Copy prompt", at the right of the band below the text.
    const POINT button{box.right - px(100), box.bottom - px(24)};
    click_at(button);
    std::optional<std::wstring> copied = clipboard_text();
    for (int i = 0; i < 40 && copied != std::wstring(L"Five points\r\nShort ones"); ++i) {
        pause(50ms);
        copied = clipboard_text();
    }
    EXPECT_EQ(copied, std::optional<std::wstring>(L"Five points\r\nShort ones"));
    pause(300ms);
    save_shot(box, L"editor-prompt-copied");

    // Esc saves and closes.
    SetForegroundWindow(editor);
    type_text(L"!");
    press_key(VK_ESCAPE);
    EXPECT_TRUE(no_editor_within(program.id()));
    // The window goes first and the save follows it, so give the save a moment.
    prompt = saved_prompt(copy->data_path(), 0);
    for (int i = 0; i < 40 && prompt != "Five points\nShort ones!"; ++i) {
        pause(50ms);
        prompt = saved_prompt(copy->data_path(), 0);
    }
    EXPECT_EQ(prompt, "Five points\nShort ones!");
}

bool has_scroll_bar(HWND editor) {
    HWND edit = FindWindowExW(editor, nullptr, L"EDIT", nullptr);
    return edit != nullptr && (GetWindowLongPtrW(edit, GWL_STYLE) & WS_VSCROLL) != 0;
}

TEST_F(Editor, ThePromptEditorKeepsItsSizeAndShowsItsScrollBarOnlyForALongPrompt) {
    const auto id = store.add_task(AreaKey::undated(), end_of_list, "Packing list", false, 0);
    ASSERT_TRUE(id);
    store.set_task_prompt(*id, "Passport\nTickets");
    start();
    open_prompt_editor_of_first_row(true);
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr);
    const RECT before = rect_of(editor);
    EXPECT_FALSE(has_scroll_bar(editor));
    // Forty more lines than the box holds.
    for (int line = 0; line < 40; ++line) {
        press_key(VK_RETURN);
        type_text(L"Socks");
    }
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        pause(50ms);
        shown = has_scroll_bar(editor);
    }
    EXPECT_TRUE(shown);
    const RECT after = rect_of(editor);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom);
    save_shot(after, L"editor-prompt-scrolled");
    press_key(VK_ESCAPE);
    EXPECT_TRUE(no_editor_within(program.id()));
}

TEST_F(Editor, APressElsewhereOnThePanelKeepsTheTypedTaskAndEndsTheChain) {
    start();
    click_list_add_row(0);
    ASSERT_NE(wait_for_editor(program.id()), nullptr);
    type_text(L"Water the plants");
    // The list's empty space, far below its rows.
    click_at(screen_point(120, 400));
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Water the plants"}),
              (std::vector<std::string>{"Water the plants"}));
    EXPECT_TRUE(no_editor_within(program.id())) << "a press on the panel opened a next editor";
}

TEST_F(Editor, JapaneseAndChineseTextsAreTypedAndKept) {
    settings.language = "ja";
    start();
    click_list_add_row(0);
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr);
    type_text(L"牛乳を買う");
    pause(300ms);
    save_shot(rect_of(editor), L"editor-new-task-ja");
    press_key(VK_RETURN);
    ASSERT_NE(wait_for_editor(program.id()), nullptr);
    type_text(L"给妈妈打电话 😀");
    press_key(VK_RETURN);
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"牛乳を買う", "给妈妈打电话 😀"}),
              (std::vector<std::string>{"牛乳を買う", "给妈妈打电话 😀"}));
    press_key(VK_ESCAPE);
}

// Pixels of the header band (48 DIP) in the dark theme's error colour.
int error_pixels_in_header(HWND panel, float scale) {
    RECT header = rect_of(panel);
    header.bottom = header.top + static_cast<LONG>(48 * scale);
    const ScreenShot shot = ScreenShot::capture(header);
    return shot.count_near({0, 0, shot.width(), shot.height()}, rgb_of(0xFF9A90), 40);
}

int wait_for_error_pixels(HWND panel, float scale, bool shown) {
    int count = error_pixels_in_header(panel, scale);
    for (int i = 0; i < 50 && (count > 20) != shown; ++i) {
        pause(100ms);
        count = error_pixels_in_header(panel, scale);
    }
    return count;
}

TEST_F(Editor, ASaveThatFailsShowsTheHeadersFailureLineUntilTheNextGoodSave) {
    start();
    EXPECT_EQ(error_pixels_in_header(panel, scale), 0);
    {
        // Another program holds the data file open and shares it with nobody.
        HANDLE held = CreateFileW(copy->data_path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        click_list_add_row(0);
        ASSERT_NE(wait_for_editor(program.id()), nullptr);
        type_text(L"Buy milk");
        press_key(VK_RETURN);
        EXPECT_GT(wait_for_error_pixels(panel, scale, true), 20) << "no failure line after a failed save";
        press_key(VK_ESCAPE);
        EXPECT_TRUE(no_editor_within(program.id()));
        CloseHandle(held);
    }
    EXPECT_TRUE(saved_texts(copy->data_path(), AreaKey::undated()).empty());
    RECT header = rect_of(panel);
    header.bottom = header.top + 48;
    save_shot(header, L"editor-save-failed");

    click_list_add_row(1);
    ASSERT_NE(wait_for_editor(program.id()), nullptr);
    type_text(L"Call Anna");
    press_key(VK_RETURN);
    // The good save writes both tasks and takes the line away.
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Buy milk", "Call Anna"}),
              (std::vector<std::string>{"Buy milk", "Call Anna"}));
    EXPECT_LE(wait_for_error_pixels(panel, scale, false), 20);
    press_key(VK_ESCAPE);
}

TEST_F(Editor, QuickAddWithCtrlEnterAddsTheTaskToToday) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "quick add opens only from the hotkey; this build answers no test messages to open it";
#else
    start();
    const HWND control = wait_for_window(program.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr);
    const EditorRequest request = QuickAddRequest{};
    PostMessageW(control, test_open_editor_message, static_cast<WPARAM>(test_open_editor_wparam(request)),
                 static_cast<LPARAM>(test_open_editor_lparam(request)));
    ASSERT_NE(wait_for_editor(program.id()), nullptr);
    type_text(L"Pay the rent");
    INPUT keys[4]{};
    for (INPUT& input : keys) input.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = VK_RETURN;
    keys[2].ki.wVk = VK_RETURN;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const AreaKey today = AreaKey::of_day(days_from_civil(now.wYear, now.wMonth, now.wDay));
    EXPECT_EQ(wait_for_texts(copy->data_path(), today, {"Pay the rent"}), (std::vector<std::string>{"Pay the rent"}));
    EXPECT_TRUE(saved_texts(copy->data_path(), AreaKey::undated()).empty());
    // Quick add opens no next editor.
    EXPECT_TRUE(no_editor_within(program.id()));
#endif
}

// --- the looks, in every theme at 100 % and 150 % ---

struct LookCase {
    EditorTheme theme;
    DWORD dpi;
};

class EditorLook : public Editor, public ::testing::WithParamInterface<LookCase> {
protected:
    void SetUp() override {
        Editor::SetUp();
        set_log_pixels(GetParam().dpi);
        scale = static_cast<float>(GetParam().dpi) / 96.0f;
        settings.theme = GetParam().theme.theme;
    }
    void TearDown() override { set_log_pixels(96); }

    std::wstring shot_name(const wchar_t* editor) const {
        return std::wstring(L"editor-") + editor + L"-" + widen(GetParam().theme.name) + L"-" +
               std::to_wstring(GetParam().dpi * 100 / 96);
    }
    // Every popup has a visible edge: its outermost pixels in the popups'
    // edge colour all around, the body just inside, and around it, over
    // the panel or the desktop, nothing of the edge's colour. Windows 11 adds
    // its own rounded frame and shadow; under Wine those calls fail and this
    // edge stands alone.
    void expect_edge(HWND editor) const {
        const Rgb edge = rgb_of(theme_palette(GetParam().theme.theme).popup_border);
        const std::vector<EdgeProbe> probes = probe_edges(rect_of(editor));
        ASSERT_EQ(probes.size(), 4u);
        for (const EdgeProbe& probe : probes) {
            SCOPED_TRACE(probe.side);
            EXPECT_LE(colour_distance(probe.edge, edge), 3);
            EXPECT_LE(colour_distance(probe.inside, rgb_of(GetParam().theme.background)), 3);
            EXPECT_GT(colour_distance(probe.outside, edge), 40);
        }
        // The class's own drop shadow, which Windows draws beneath the popup.
        EXPECT_TRUE(GetClassLongPtrW(editor, GCL_STYLE) & CS_DROPSHADOW);
    }

    // The whole popup and a margin of the screen around it.
    RECT shot_area(HWND editor) const {
        RECT r = rect_of(editor);
        InflateRect(&r, px(24), px(24));
        return r;
    }
};

// How many pixels of a box (screen coordinates) of a fresh shot are near the colour.
int pixels_near(const RECT& box, std::uint32_t colour) {
    const ScreenShot shot = ScreenShot::capture(box);
    return shot.count_near({0, 0, shot.width(), shot.height()}, rgb_of(colour), 12);
}
int area_of(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

TEST_P(EditorLook, InPlaceEditorShowsTheThemesColours) {
    const EditorTheme& theme = GetParam().theme;
    store.add_task(AreaKey::undated(), end_of_list, "Buy milk", false, 0);
    start();
    click_list_add_row(1);
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr);
    type_text(L"Call the plumber");
    pause(400ms);
    save_shot(shot_area(editor), shot_name(L"new-task"));
    const RECT r = rect_of(editor);
    // The right part, past the text, is the editor's background.
    const RECT empty{r.right - px(40), r.top + px(4), r.right - px(4), r.bottom - px(4)};
    EXPECT_EQ(pixels_near(empty, theme.background), area_of(empty));
    // The typed text in the text colour.
    const RECT text{r.left, r.top, r.left + px(120), r.bottom};
    EXPECT_GT(pixels_near(text, theme.text), 0);
    expect_edge(editor);
    press_key(VK_ESCAPE);
}

// The text's ink on the screen in a box of the panel (screen pixels): its
// columns and rows, and the colour behind it. Shots are taken over a second
// and a half, and the one with the least ink kept: an open editor's caret
// blinks, and with it off only the text is left.
struct TextInk {
    InkSpan columns, rows;
    Rgb background;
};
std::optional<TextInk> text_ink(const RECT& box) {
    std::optional<TextInk> least;
    int least_area = 0;
    for (int shot_index = 0; shot_index < 15; ++shot_index) {
        const ScreenShot shot = ScreenShot::capture(box);
        const RECT whole{0, 0, shot.width(), shot.height()};
        const Rgb background = commonest_colour(shot, whole);
        const std::optional<InkSpan> columns = ink_span(shot, whole, background);
        const std::optional<InkSpan> rows = ink_rows(shot, whole, background);
        if (columns && rows) {
            const int area = columns->width() * rows->width();
            if (!least || area < least_area) {
                least = TextInk{*columns, *rows, background};
                least_area = area;
            }
        }
        pause(100ms);
    }
    return least;
}

TEST_P(EditorLook, TheEditorOfATasksTextOpensOnItWithoutAJumpInABoxOfItsOwn) {
    store.add_task(AreaKey::undated(), end_of_list, "Write report", false, 0);
    start();
    pause(300ms);
    // The row's text band, 40-195 DIP across (left of the hovered row's buttons) and 55-79 down.
    const RECT p = rect_of(panel);
    const RECT band{p.left + px(40), p.top + px(55), p.left + px(195), p.top + px(79)};
    const std::optional<TextInk> row = text_ink(band);
    ASSERT_TRUE(row) << "the row shows no text";
    if (!screenshot_folder().empty()) save_shot(shot_area(panel), shot_name(L"in-place-row"));

    click_at(screen_point(120, 67));
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr) << "a click on the task's text opened no editor";
    pause(400ms);
    const RECT e = rect_of(editor);
    ASSERT_LE(e.left, band.left);
    ASSERT_LE(e.top, band.top);
    const std::optional<TextInk> edited = text_ink(band);
    RECT around = e;
    InflateRect(&around, px(24), px(24));
    save_shot(around, shot_name(L"in-place-open"));
    ASSERT_TRUE(edited) << "the editor shows no text";

    // The same text on the same pixels: its start, its top and bottom, and
    // its width in the same face and size. The EDIT's font has a size and
    // advances of whole pixels (19.5 px at 150 % becomes 20): a twentieth of
    // the width is allowed for that, half of what another face would change.
    EXPECT_NEAR(edited->columns.first, row->columns.first, 1) << "the text moved across";
    EXPECT_NEAR(edited->rows.first, row->rows.first, 1) << "the text moved up or down";
    EXPECT_NEAR(edited->rows.last, row->rows.last, 1) << "the text's height changed";
    EXPECT_NEAR(edited->columns.width(), row->columns.width(), std::max(2, row->columns.width() / 20))
        << "the text's width changed: another face or size (" << row->columns.first << "-" << row->columns.last
        << " in the row, " << edited->columns.first << "-" << edited->columns.last << " in the editor)";
    // The editor's box is not the card it lies on.
    EXPECT_GE(colour_distance(edited->background, row->background), 12)
        << "editor " << edited->background.r << "," << edited->background.g << "," << edited->background.b << " card "
        << row->background.r << "," << row->background.g << "," << row->background.b;
    press_key(VK_ESCAPE);
}

TEST_P(EditorLook, PromptEditorShowsCaptionButtonAndHint) {
    const EditorTheme& theme = GetParam().theme;
    const auto id = store.add_task(AreaKey::undated(), end_of_list, "Draft the quarterly report", false, 0);
    ASSERT_TRUE(id);
    store.set_task_prompt(*id, "Summarise the fourth quarter in five bullet points.\nKeep each under twelve words.");
    start();
    // With a prompt the copy button shows without hover, and on hover the
    // prompt button beside it, left of delete and the copy button.
    move_pointer(screen_point(120, 67));
    pause(400ms);
    click_at(screen_point(173, 66));
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr);
    pause(400ms);
    save_shot(shot_area(editor), shot_name(L"prompt"));
    const RECT r = rect_of(editor);
    const LONG w = r.right - r.left;
    // The caption band holds the task's text in the caption colour.
    const RECT caption{r.left + px(16), r.top, r.left + w / 2, r.top + px(44)};
    EXPECT_GT(pixels_near(caption, theme.caption), 0);
    // The copy button's fill around its label.
    const RECT button_edge{r.right - px(180), r.bottom - px(36), r.right - px(170), r.bottom - px(14)};
    EXPECT_EQ(pixels_near(button_edge, theme.copy_fill), area_of(button_edge));
    // The empty lower part of the text box is the background.
    const RECT empty{r.left + px(16), r.top + px(200), r.right - px(40), r.bottom - px(60)};
    EXPECT_EQ(pixels_near(empty, theme.background), area_of(empty));
    expect_edge(editor);
    press_key(VK_ESCAPE);
}

TEST_P(EditorLook, QuickAddEditorShowsCaptionAndHint) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "quick add opens only from the hotkey; this build answers no test messages to open it";
#else
    const EditorTheme& theme = GetParam().theme;
    start();
    const HWND control = wait_for_window(program.id(), L"TavolinCtl");
    ASSERT_NE(control, nullptr);
    const EditorRequest request = QuickAddRequest{};
    PostMessageW(control, test_open_editor_message, static_cast<WPARAM>(test_open_editor_wparam(request)),
                 static_cast<LPARAM>(test_open_editor_lparam(request)));
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr);
    type_text(L"Send the invoice to Marta");
    pause(400ms);
    save_shot(shot_area(editor), shot_name(L"quick-add"));
    const RECT r = rect_of(editor);
    EXPECT_EQ(r.right - r.left, px(560));
    const RECT caption{r.left + px(16), r.top, r.left + px(200), r.top + px(34)};
    EXPECT_GT(pixels_near(caption, theme.caption), 0);
    const RECT empty{r.right - px(60), r.top + px(40), r.right - px(20), r.bottom - px(40)};
    EXPECT_EQ(pixels_near(empty, theme.background), area_of(empty));
    expect_edge(editor);
    press_key(VK_RETURN);
    EXPECT_EQ(wait_for_texts(copy->data_path(), AreaKey::undated(), {"Send the invoice to Marta"}),
              (std::vector<std::string>{"Send the invoice to Marta"}));
#endif
}

std::vector<LookCase> look_cases() {
    std::vector<LookCase> cases;
    for (const EditorTheme& theme : editor_themes) {
        for (DWORD dpi : {96u, 144u}) cases.push_back({theme, dpi});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ThemesAndScales, EditorLook, ::testing::ValuesIn(look_cases()),
                         [](const ::testing::TestParamInfo<LookCase>& param_info) {
                             return std::string(param_info.param.theme.name) + "_" +
                                    std::to_string(param_info.param.dpi * 100 / 96);
                         });

}  // namespace
