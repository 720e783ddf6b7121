// The warning box and the language choice on a real Windows user session.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "text/ui_text.h"
#include "text/ui_text_win.h"

namespace {

// Checks show_warning, to_wide and pick_language against the live system. Because show_warning
// returns only once its box is closed, a box test first starts a watcher thread, which finds the
// box, copies what it shows into a SeenBox and posts OK. That lets show_warning return, and the
// join after it makes the result readable in the test's thread. The conversion tests compare
// UTF-16 units without a window, and the language tests change a choice that outlives the call, so
// their fixture resets it.
struct SeenBox {
    bool found = false;
    std::wstring caption, text;
    bool has_icon = false;
    bool warning_icon = false;
    bool foreground = false;
};

// Gives null while no box is up. "#32770" is the system's class for dialogs, message boxes
// included, and the process check keeps another program's dialog from being taken for ours.
HWND find_own_box() {
    struct Search {
        DWORD process;
        HWND box;
    } search{GetCurrentProcessId(), nullptr};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            wchar_t class_name[16]{};
            GetClassNameW(window, class_name, 16);
            if (process == s->process && IsWindowVisible(window) && std::wstring(class_name) == L"#32770") {
                s->box = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// An empty title and a failed call both give an empty string; text beyond 511 characters is cut.
std::wstring window_text(HWND window) {
    wchar_t buffer[512]{};
    const int length = GetWindowTextW(window, buffer, 512);
    return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Looks at the box from another thread while show_warning waits in it, then presses OK.
SeenBox watch_and_close_box() {
    SeenBox seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    HWND box = nullptr;
    while (!box && std::chrono::steady_clock::now() < deadline) {
        box = find_own_box();
        if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!box) return seen;
    seen.found = true;
    // Give the box a moment to take the foreground.
    for (int i = 0; i < 50 && GetForegroundWindow() != box; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked again because the wait also ends after 50 rounds of 20 ms, about a second, without the
    // box in front.
    seen.foreground = GetForegroundWindow() == box;
    seen.caption = window_text(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t class_name[16]{};
        GetClassNameW(child, class_name, 16);
        if (_wcsicmp(class_name, L"Static") != 0 || !IsWindowVisible(child)) continue;
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        // The control's kind sits in the low style bits, so bits such as WS_VISIBLE must be masked
        // off before comparing.
        if ((style & SS_TYPEMASK) == SS_ICON) {
            seen.has_icon = true;
            const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            // System icons loaded with a null instance are shared, so equal handles mean the same
            // icon and nothing is destroyed here.
            seen.warning_icon = icon == LoadIconW(nullptr, IDI_WARNING);
        } else if (const std::wstring text = window_text(child); !text.empty()) {
            seen.text = text;
        }
    }
    // Must follow every read, since OK destroys the box and its children.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return seen;
}

TEST(ShowWarning, ShowsTheTextUnderTheProductCaptionWithAWarningIcon) {
    SeenBox seen;
    std::thread watcher([&seen] { seen = watch_and_close_box(); });
    // Japanese, an emoji beyond U+FFFF and a line break must all reach the box intact.
    show_warning("スタートアップを有効にできませんでした。😀\nC:\\Users\\Zoë");
    watcher.join();

    ASSERT_TRUE(seen.found) << "no message box appeared";
    EXPECT_EQ(seen.caption, L"Tavolin");
    EXPECT_EQ(seen.text, L"スタートアップを有効にできませんでした。\U0001F600\nC:\\Users\\Zo\u00EB");
    EXPECT_TRUE(seen.has_icon);
    EXPECT_TRUE(seen.warning_icon);
    EXPECT_TRUE(seen.foreground);
}

TEST(ShowWarning, BrokenUtf8ShowsReplacementCharacters) {
    SeenBox seen;
    std::thread watcher([&seen] { seen = watch_and_close_box(); });
    // The byte FF never occurs in UTF-8. The space after it also ends the hex escape, which would
    // otherwise swallow the "b".
    show_warning("bad \xFF byte");
    watcher.join();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, L"bad \uFFFD byte");
}

TEST(ToWide, SystemTextEndsInNulAndPairsAstralCharacters) {
    const std::wstring emoji = to_wide("\xF0\x9F\x98\x80");
    ASSERT_EQ(emoji.size(), 2u);
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(emoji[0], 0xD83D);
    EXPECT_EQ(emoji[1], 0xDE00);
    EXPECT_EQ(emoji.c_str()[2], L'\0');
    EXPECT_EQ(to_wide("").c_str()[0], L'\0');
}

// The catalogue reaches the system exactly as the portable conversion reads it.
TEST(ToWide, AgreesWithThePortableConversionOnEveryCatalogueText) {
    for (std::size_t language = 0; language < language_count; ++language) {
        for (std::size_t entry = 0; entry < ui_text_count; ++entry) {
            const std::string_view text = ui_text_record(language).texts[entry];
            const std::u16string expected = utf8_to_utf16(text);
            // Copying unit by unit works because wchar_t is 16 bits wide on Windows, like
            // char16_t.
            ASSERT_EQ(to_wide(text), std::wstring(expected.begin(), expected.end())) << language << " " << entry;
        }
    }
}

class PickLanguage : public testing::Test {
protected:
    void TearDown() override { pick_language(std::string_view("en")); }
    // The expected fallback, worked out without a stored code. PRIMARYLANGID drops the regional
    // part, so 0x0407 becomes 0x07.
    static std::size_t display_choice() {
        return choose_language(std::nullopt, PRIMARYLANGID(GetUserDefaultUILanguage()));
    }
};

TEST_F(PickLanguage, StoredCodeWinsOverTheDisplayLanguage) {
    pick_language(std::string_view("de"));
    // The index follows the catalogue's order, so a language inserted before German changes it.
    EXPECT_EQ(current_language(), 3u);
    EXPECT_EQ(current_text(TextId::LanguageName), "Deutsch");
    pick_language(std::string_view("zh"));
    EXPECT_EQ(current_text(TextId::EditorFont), "Microsoft YaHei UI");
}

TEST_F(PickLanguage, WithoutAKnownCodeTheDisplayLanguageDecides) {
    // Starting from Japanese exposes a call that merely keeps the previous choice, unless the
    // display language gives Japanese too.
    pick_language(std::string_view("ja"));
    pick_language(std::nullopt);
    EXPECT_EQ(current_language(), display_choice());
    pick_language(std::string_view("ja"));
    pick_language(std::string_view("DE"));
    EXPECT_EQ(current_language(), display_choice());
}

}  // namespace
