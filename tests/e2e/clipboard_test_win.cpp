// The clipboard text writer and the selection grab's work on the real
// clipboard, in this process: the snapshot, the take of the copied text, the
// restore with its history markers, the poll that hands the text over, and a
// whole grab of the selection in another program (notepad).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clipboard_support.h"
#include "e2e_support.h"
#include "platform/global_memory_win.h"
#include "platform/unique_handle_win.h"
#include "services/clipboard_win.h"
#include "services/grab_win.h"
#include "state/app_state.h"
#include "state/control_timers.h"

namespace {

using namespace std::chrono_literals;
using e2e::Bytes;

// A hidden window that owns the clipboard in these tests, as the control window does in the program.
class OwnerWindow {
public:
    OwnerWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"clipboard owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr)) {}
    ~OwnerWindow() {
        if (window_ != nullptr) DestroyWindow(window_);
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_;
};

UINT registered(const wchar_t* name) { return RegisterClipboardFormatW(name); }

// The clipboard may be held for a moment by the system's own clipboard
// service, which exports every change to the display's selection.
bool open_clipboard(HWND owner) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

bool set_block(UINT format, const Bytes& bytes) {
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size()));
    if (!block) return false;
    {
        const GlobalLockScope lock(block.get());
        if (!lock) return false;
        if (!bytes.empty()) std::memcpy(lock.data(), bytes.data(), bytes.size());
    }
    if (SetClipboardData(format, block.get()) == nullptr) return false;
    // The clipboard owns the block now.
    (void)block.release();
    return true;
}

// Replaces the clipboard's contents with these formats.
::testing::AssertionResult put_on_clipboard(HWND owner, const std::vector<std::pair<UINT, Bytes>>& formats) {
    if (!open_clipboard(owner)) return ::testing::AssertionFailure() << "the clipboard cannot be opened";
    bool all = EmptyClipboard() != FALSE;
    for (const auto& [format, bytes] : formats) all = set_block(format, bytes) && all;
    CloseClipboard();
    if (!all) return ::testing::AssertionFailure() << "a format could not be put on the clipboard";
    return ::testing::AssertionSuccess();
}

// What the clipboard holds, read with the clipboard open.
struct ClipboardContents {
    std::vector<UINT> formats;
    std::optional<Bytes> block(UINT format) const {
        HANDLE data = GetClipboardData(format);
        if (data == nullptr) return std::nullopt;
        const void* bytes = GlobalLock(data);
        if (bytes == nullptr) return std::nullopt;
        Bytes copy(static_cast<const unsigned char*>(bytes),
                   static_cast<const unsigned char*>(bytes) + GlobalSize(data));
        GlobalUnlock(data);
        return copy;
    }
    std::optional<std::wstring> text() const {
        const std::optional<Bytes> bytes = block(CF_UNICODETEXT);
        if (!bytes) return std::nullopt;
        std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
        return text.substr(0, text.find(L'\0'));
    }
    bool has(UINT format) const { return IsClipboardFormatAvailable(format) != FALSE; }
};

// Runs fn(contents) with the clipboard open.
template <class Fn>
::testing::AssertionResult with_clipboard(HWND owner, Fn&& fn) {
    if (!open_clipboard(owner)) return ::testing::AssertionFailure() << "the clipboard cannot be opened";
    ClipboardContents contents;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        contents.formats.push_back(format);
    fn(contents);
    CloseClipboard();
    return ::testing::AssertionSuccess();
}

bool has_saved(const std::vector<SavedClipboardEntry>& entries, UINT format) {
    for (const SavedClipboardEntry& entry : entries)
        if (entry.format == format) return true;
    return false;
}

// The two history markers, each a 32-bit zero.
void expect_history_markers(const ClipboardContents& contents) {
    for (const wchar_t* name : {L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
        SCOPED_TRACE(e2e::narrow(name));
        const std::optional<Bytes> marker = contents.block(registered(name));
        ASSERT_TRUE(marker);
        ASSERT_GE(marker->size(), 4u);
        EXPECT_EQ(Bytes(marker->begin(), marker->begin() + 4), (Bytes{0, 0, 0, 0}));
    }
}

// take_copied_text tries once; the grab's poll tries again on the next tick.
std::optional<std::string> take_with_retries(HWND owner, const std::vector<SavedClipboardEntry>& saved) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (std::optional<std::string> text = take_copied_text(owner, saved)) return text;
        Sleep(10);
    }
    return std::nullopt;
}

std::optional<Snapshot> snapshot_with_retries(HWND owner) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (std::optional<Snapshot> snapshot = snapshot_clipboard(owner)) return snapshot;
        Sleep(10);
    }
    return std::nullopt;
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(owner.get(), nullptr); }
    OwnerWindow owner;
};

TEST_F(ClipboardTest, WrittenTextHasCrLfLineBreaksAndAnyScript) {
    // "Plan\nnext: 日本語 / 中文 😀\r\nend", LF and CR LF mixed.
    const std::string text =
        "Plan\nnext: \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E / \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\r\nend";
    ASSERT_TRUE(write_clipboard_text(owner.get(), text));
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(),
                  std::optional<std::wstring>(L"Plan\r\nnext: \u65E5\u672C\u8A9E / \u4E2D\u6587 \U0001F600\r\nend"));
        // An ordinary entry: the history may keep it.
        EXPECT_FALSE(contents.has(registered(L"CanIncludeInClipboardHistory")));
    }));
}

TEST_F(ClipboardTest, WriterWaitsForAProgramThatHoldsTheClipboardBriefly) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"old")}}));
    // Another thread holds the clipboard open for 50 ms, as another program might.
    const UniqueHandle opened(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(opened.valid());
    std::thread holder([&] {
        if (open_clipboard(nullptr)) {
            SetEvent(opened.get());
            Sleep(50);
            CloseClipboard();
        }
        SetEvent(opened.get());
    });
    WaitForSingleObject(opened.get(), 5000);
    const bool written = write_clipboard_text(owner.get(), "new");
    holder.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"new"));
    }));
}

TEST_F(ClipboardTest, WriterFailsWhenTheClipboardStaysBusyThroughTenAttempts) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"kept")}}));
    const UniqueHandle opened(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(opened.valid() && release.valid());
    std::thread holder([&] {
        const bool held = open_clipboard(nullptr);
        SetEvent(opened.get());
        if (!held) return;
        WaitForSingleObject(release.get(), 5000);
        CloseClipboard();
    });
    WaitForSingleObject(opened.get(), 5000);
    const auto start = std::chrono::steady_clock::now();
    const bool written = write_clipboard_text(owner.get(), "lost");
    const auto waited = std::chrono::steady_clock::now() - start;
    SetEvent(release.get());
    holder.join();
    EXPECT_FALSE(written);
    // Nine waits of 10 ms between the ten attempts (the clock's granularity allowed for).
    EXPECT_GE(waited, 60ms);
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"kept"));
    }));
}

TEST_F(ClipboardTest, SnapshotAndRestoreBringBackTextAndARegisteredFormat) {
    const UINT custom = registered(L"Tavolin test data");
    ASSERT_NE(custom, 0u);
    const Bytes custom_bytes{1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(put_on_clipboard(owner.get(),
                                 {{CF_UNICODETEXT, e2e::utf16_bytes(L"before the grab")}, {custom, custom_bytes}}));

    std::optional<Snapshot> snapshot = snapshot_with_retries(owner.get());
    ASSERT_TRUE(snapshot);
    EXPECT_FALSE(snapshot->abandoned);
    EXPECT_TRUE(has_saved(snapshot->entries, CF_UNICODETEXT));
    EXPECT_TRUE(has_saved(snapshot->entries, custom));
    // The system makes the 8-bit texts from the Unicode text.
    EXPECT_FALSE(has_saved(snapshot->entries, CF_TEXT));
    EXPECT_FALSE(has_saved(snapshot->entries, CF_OEMTEXT));

    // The program that was asked to copy puts its selection on the clipboard.
    ASSERT_TRUE(write_clipboard_text(owner.get(), "  the selected words\n"));
    const std::optional<std::string> taken = take_with_retries(owner.get(), snapshot->entries);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "  the selected words\r\n");

    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"before the grab"));
        const std::optional<Bytes> restored = contents.block(custom);
        ASSERT_TRUE(restored);
        ASSERT_GE(restored->size(), custom_bytes.size());
        EXPECT_EQ(Bytes(restored->begin(), restored->begin() + custom_bytes.size()), custom_bytes);
        expect_history_markers(contents);
    }));
}

TEST_F(ClipboardTest, AnImageIsSavedInTheFirstFormOnlyAndComesBack) {
    // A 2 x 1 pixel, 32-bit DIB.
    const Bytes dib = e2e::dib_bytes(2, 1, 32, {0x302010, 0x605040});
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_DIB, dib}}));

    std::vector<UINT> offered;
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) { offered = contents.formats; }));
    std::optional<Snapshot> snapshot = snapshot_with_retries(owner.get());
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(has_saved(snapshot->entries, CF_DIB));
    EXPECT_FALSE(has_saved(snapshot->entries, CF_DIBV5));
    EXPECT_FALSE(has_saved(snapshot->entries, CF_BITMAP));

    ASSERT_TRUE(write_clipboard_text(owner.get(), "copied"));
    ASSERT_TRUE(take_with_retries(owner.get(), snapshot->entries));
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        const std::optional<Bytes> restored = contents.block(CF_DIB);
        ASSERT_TRUE(restored);
        ASSERT_GE(restored->size(), dib.size());
        EXPECT_EQ(Bytes(restored->begin(), restored->begin() + dib.size()), dib);
        EXPECT_FALSE(contents.has(CF_UNICODETEXT)) << "the copied text is gone again";
    }));
    if (std::find(offered.begin(), offered.end(), CF_DIBV5) == offered.end())
        GTEST_SKIP() << "this system does not list CF_DIBV5 beside CF_DIB, so only one form was offered";
}

TEST_F(ClipboardTest, AnEnhancedMetafileIsCopiedAsideAndComesBack) {
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(recorder, nullptr);
    Rectangle(recorder, 0, 0, 40, 30);
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    ASSERT_NE(metafile, nullptr);
    const UINT original_size = GetEnhMetaFileBits(metafile, 0, nullptr);
    ASSERT_TRUE(open_clipboard(owner.get()));
    EmptyClipboard();
    const bool put = SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr;
    if (!put) DeleteEnhMetaFile(metafile);
    CloseClipboard();
    ASSERT_TRUE(put);

    std::optional<Snapshot> snapshot = snapshot_with_retries(owner.get());
    ASSERT_TRUE(snapshot);
    ASSERT_TRUE(has_saved(snapshot->entries, CF_ENHMETAFILE));
    EXPECT_FALSE(has_saved(snapshot->entries, CF_METAFILEPICT));

    ASSERT_TRUE(write_clipboard_text(owner.get(), "copied"));
    ASSERT_TRUE(take_with_retries(owner.get(), snapshot->entries));
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents&) {
        HANDLE restored = GetClipboardData(CF_ENHMETAFILE);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(GetEnhMetaFileBits(static_cast<HENHMETAFILE>(restored), 0, nullptr), original_size);
    }));
}

TEST_F(ClipboardTest, FileContentsAbandonsTheSnapshot) {
    ASSERT_TRUE(put_on_clipboard(
        owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"a file")}, {registered(L"FileContents"), Bytes{1, 2}}}));
    const DWORD before = GetClipboardSequenceNumber();
    std::optional<Snapshot> snapshot = snapshot_with_retries(owner.get());
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->abandoned);
    EXPECT_TRUE(snapshot->entries.empty());
    EXPECT_EQ(GetClipboardSequenceNumber(), before) << "the clipboard is left untouched";
}

TEST_F(ClipboardTest, ACopyMarkedAsAnEmptySelectionGivesNoTextAndIsRestoredOver) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"kept")}}));
    std::optional<Snapshot> snapshot = snapshot_with_retries(owner.get());
    ASSERT_TRUE(snapshot);

    Bytes marked;
    for (const char c : std::string("{\"isFromEmptySelection\":true}")) {
        marked.push_back(static_cast<unsigned char>(c));
        marked.push_back(0);
    }
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"the whole line")},
                                               {registered(L"chromium/x-web-custom-data"), marked}}));
    const std::optional<std::string> taken = take_with_retries(owner.get(), snapshot->entries);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "");
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"kept"));
    }));
}

TEST_F(ClipboardTest, AClipboardEmptyBeforeIsEmptyAfter) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {}));
    std::optional<Snapshot> snapshot = snapshot_with_retries(owner.get());
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->entries.empty());
    ASSERT_TRUE(write_clipboard_text(owner.get(), "copied"));
    const std::optional<std::string> taken = take_with_retries(owner.get(), snapshot->entries);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "copied");
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_TRUE(contents.formats.empty()) << contents.formats.size() << " formats, first " << contents.formats[0];
    }));
}

// The poll of a pending grab, with the program's state in this thread's slot
// and an editor that records what it was asked to do.
class GrabPollTest : public ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        auto app = std::make_unique<AppState>();
        app->control_window = owner.get();
        ASSERT_EQ(install_app(std::move(app)), nullptr);
        edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override {
        take_out_app();
        if (edit != nullptr) DestroyWindow(edit);
    }

    QuickAddEditor recording_editor() {
        QuickAddEditor editor;
        editor.open = [this](std::string text) {
            opened.push_back(text);
            editor_open = true;
        };
        editor.open_edit = [this]() -> void* { return editor_open ? edit : nullptr; };
        return editor;
    }

    // A grab as start_grab leaves it after the keystroke: the clipboard's
    // contents saved, the sequence number noted.
    ::testing::AssertionResult start_pending_grab() {
        std::optional<Snapshot> snapshot = snapshot_with_retries(owner.get());
        if (!snapshot || snapshot->abandoned) return ::testing::AssertionFailure() << "no snapshot";
        PendingGrab grab{std::move(snapshot->entries), GetClipboardSequenceNumber(), 0, false, recording_editor()};
        with_app([&](AppState& app) { app.grab = std::move(grab); });
        return ::testing::AssertionSuccess();
    }

    // Ticks of the poll timer.
    void poll(int ticks) {
        for (int i = 0; i < ticks; ++i) poll_grab(owner.get());
    }
    // The poll may find the clipboard held for a moment by the system's
    // clipboard service; it then takes the text on a later tick.
    void poll_until_taken() {
        for (int tick = 0; tick < 10 && seen().pending; ++tick) poll(1);
    }

    struct GrabSeen {
        bool pending = false;
        std::uint32_t polls = 0;
        bool editor_opened = false;
    };
    GrabSeen seen() {
        GrabSeen grab;
        with_app([&](AppState& app) {
            if (app.grab) grab = {true, app.grab->polls, app.grab->editor_opened};
        });
        return grab;
    }
    std::wstring edit_text() {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // The program asked to copy puts its selection on the clipboard.
    void copy_arrives(const std::wstring& text) {
        ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(text)}}));
    }

    HWND edit = nullptr;
    bool editor_open = false;
    std::vector<std::string> opened;
};

TEST_F(GrabPollTest, TextThatArrivesAtOnceOpensTheEditorWithItAndTheClipboardComesBack) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"what was there")}}));
    ASSERT_TRUE(start_pending_grab());
    SetTimer(owner.get(), TIMER_GRAB_POLL, 10000, nullptr);
    poll(2);
    EXPECT_TRUE(opened.empty());
    copy_arrives(L"\r\n  first line\nsecond line \t\r\n");
    poll_until_taken();
    EXPECT_FALSE(seen().pending) << "the grab is over";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "first line\r\nsecond line");
    EXPECT_FALSE(KillTimer(owner.get(), TIMER_GRAB_POLL)) << "the poll stopped its timer";
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"what was there"));
        expect_history_markers(contents);
    }));
}

TEST_F(GrabPollTest, NoCopyOpensTheEditorEmptyAtTick8AndEndsAtTick70LeavingTheClipboardAlone) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"untouched")}}));
    const DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_TRUE(start_pending_grab());
    poll(7);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(seen().polls, 7u);
    poll(1);
    ASSERT_EQ(opened, std::vector<std::string>{""});
    ASSERT_TRUE(seen().pending) << "still waiting, the editor open";
    EXPECT_TRUE(seen().editor_opened);
    poll(61);
    EXPECT_TRUE(seen().pending);
    EXPECT_EQ(seen().polls, 69u);
    poll(1);
    EXPECT_FALSE(seen().pending);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
}

TEST_F(GrabPollTest, ASlowCopyLandsInTheEmptyEditor) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"before")}}));
    ASSERT_TRUE(start_pending_grab());
    poll(8);
    ASSERT_EQ(opened.size(), 1u);
    copy_arrives(L"late\nwords");
    poll_until_taken();
    EXPECT_FALSE(seen().pending);
    EXPECT_EQ(opened.size(), 1u) << "not opened a second time";
    EXPECT_EQ(edit_text(), L"late\r\nwords");
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"before"));
    }));
}

TEST_F(GrabPollTest, ASlowCopyLeavesWhatTheUserTypedMeanwhile) {
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"before")}}));
    ASSERT_TRUE(start_pending_grab());
    poll(8);
    SetWindowTextW(edit, L"typed");
    copy_arrives(L"late");
    poll_until_taken();
    EXPECT_FALSE(seen().pending);
    EXPECT_EQ(edit_text(), L"typed");
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"before"));
    }));
}

TEST_F(GrabPollTest, WithoutAPendingGrabThePollStopsItsTimer) {
    SetTimer(owner.get(), TIMER_GRAB_POLL, 10000, nullptr);
    poll_grab(owner.get());
    EXPECT_FALSE(KillTimer(owner.get(), TIMER_GRAB_POLL));
    EXPECT_TRUE(opened.empty());
}

TEST_F(GrabPollTest, StartingWithThisProgramInFrontOpensTheEditorEmptyAndTouchesNothing) {
    ShowWindow(owner.get(), SW_SHOW);
    SetForegroundWindow(owner.get());
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    if (foreground != nullptr) GetWindowThreadProcessId(foreground, &process);
    if (process != 0 && process != GetCurrentProcessId()) GTEST_SKIP() << "another program keeps the foreground here";
    ASSERT_TRUE(put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"untouched")}}));
    const DWORD sequence = GetClipboardSequenceNumber();
    start_grab(owner.get(), recording_editor());
    EXPECT_EQ(opened, std::vector<std::string>{""});
    EXPECT_FALSE(seen().pending);
    EXPECT_FALSE(KillTimer(owner.get(), TIMER_GRAB_POLL)) << "no poll started";
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
}

}  // namespace

namespace {

// Another program with a selection: Wine's or Windows' notepad with a file
// whose text is all selected.
class Notepad {
public:
    bool start(const std::wstring& file) {
        wchar_t system[MAX_PATH];
        const UINT length = GetSystemDirectoryW(system, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return false;
        const std::wstring notepad = std::wstring(system, length) + L"\\notepad.exe";
        if (!program_.start(notepad, L"\"" + file + L"\"")) return false;
        window_ = e2e::wait_for_window(program_.id(), L"Notepad");
        if (window_ == nullptr) return false;
        edit_ = FindWindowExW(window_, nullptr, L"Edit", nullptr);
        return edit_ != nullptr;
    }
    HWND window() const { return window_; }
    HWND edit() const { return edit_; }

private:
    e2e::Process program_;
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};

// Runs the message loop of this thread, passing the poll timer to the grab
// the way the control window does, until done() or the timeout.
template <class Done>
bool run_messages_until(HWND owner, Done&& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER && message.hwnd == owner && message.wParam == TIMER_GRAB_POLL)
                poll_grab(owner);
            else
                DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

TEST_F(GrabPollTest, TheSelectionOfAnotherProgramIsTakenAndTheClipboardPutBack) {
    e2e::TempFolder folder;
    const std::wstring file = folder.file(L"selection.txt");
    ASSERT_TRUE(e2e::write_file(file, "  picked words\r\nsecond line  "));
    Notepad notepad;
    ASSERT_TRUE(notepad.start(file));
    SendMessageW(notepad.edit(), EM_SETSEL, 0, -1);
    SetForegroundWindow(notepad.window());
    SetFocus(notepad.edit());
    std::this_thread::sleep_for(200ms);
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    if (foreground != nullptr) GetWindowThreadProcessId(foreground, &process);
    if (process == 0 || process == GetCurrentProcessId())
        GTEST_SKIP() << "the other program did not get the foreground";

    const UINT custom = registered(L"Tavolin test data");
    ASSERT_TRUE(
        put_on_clipboard(owner.get(), {{CF_UNICODETEXT, e2e::utf16_bytes(L"what was there")}, {custom, Bytes{4, 2}}}));
    start_grab(owner.get(), recording_editor());
    ASSERT_TRUE(seen().pending) << "the grab waits for the copy";
    ASSERT_TRUE(run_messages_until(
        owner.get(), [&] { return !seen().pending; }, 3s));
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "picked words\r\nsecond line");
    if (opened.size() > 1) {
        EXPECT_EQ(opened.front(), "") << "the copy came after the editor opened empty";
    }
    EXPECT_TRUE(with_clipboard(owner.get(), [&](const ClipboardContents& contents) {
        EXPECT_EQ(contents.text(), std::optional<std::wstring>(L"what was there"));
        EXPECT_TRUE(contents.block(custom));
        expect_history_markers(contents);
    }));
}

}  // namespace
