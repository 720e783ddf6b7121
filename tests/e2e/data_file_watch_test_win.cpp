// Another program changes the data file while Tavolin runs: a sync client's
// replacement is taken and shown, a replacement that our own change would
// overwrite is merged with ours, and a damaged replacement is kept beside ours
// as ".conflict1" while ours stays. The other version's tasks always survive,
// and ours are in the data file.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/test_messages.h"
#include "e2e_support.h"
#include "model/data_file.h"
#include "panel_support.h"
#include "pointer_support.h"

using namespace e2e;

namespace {

using Clock = std::chrono::steady_clock;

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

const AreaKey list = AreaKey::undated();

LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG, 5000, &answer)) return -1;
    return static_cast<LRESULT>(answer);
}

std::vector<std::string> texts_of(const TaskStore& store) {
    std::vector<std::string> texts;
    for (const Task& task : store.tasks_of_area(list)) texts.push_back(task.text);
    return texts;
}

// The undated list of a file's text; nothing when it does not load.
std::optional<std::vector<std::string>> list_in(const std::optional<std::string>& bytes) {
    if (!bytes) return std::nullopt;
    auto read = read_data_text(*bytes);
    const auto* data = std::get_if<LoadedData>(&read);
    if (data == nullptr) return std::nullopt;
    return texts_of(data->store);
}

class DataFileWatch : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_to_drive_panel();
        settings = english_panel_settings();
        for (const char* text : {"Water the plants", "Pay rent", "Call Anna"}) {
            ours.add_task(list, end_of_list, text, false, 0);
        }
        ASSERT_TRUE(start_until_visible(copy, program, write_data_text(settings, ours), panel));
        control = wait_for_window(program.id(), L"TavolinCtl");
        ASSERT_NE(control, nullptr);
    }

    void TearDown() override {
        // Every message was handled: none met the state lent out.
        if (program.running()) {
            if (const auto refused = refused_loans(program.id())) {
                EXPECT_EQ(*refused, 0u);
            }
        }
    }

    // Their version, as another program's copy of Tavolin writes it.
    std::string their_file(const std::vector<std::string>& texts) const {
        TaskStore store;
        for (const std::string& text : texts) store.add_task(list, end_of_list, text, false, 0);
        return write_data_text(settings, store);
    }

    // As a sync client delivers a file: written whole beside it, then moved over it.
    void replace_data_file(const std::string& bytes) const {
        const std::wstring incoming = copy->folder.file(L"incoming.part");
        ASSERT_TRUE(write_file(incoming, bytes));
        ASSERT_TRUE(MoveFileExW(incoming.c_str(), copy->data_path().c_str(), MOVEFILE_REPLACE_EXISTING))
            << GetLastError();
    }

    // The number of tasks the program holds; -1 when it does not say.
    long task_count() const {
#ifdef TAVOLIN_TEST_HOOKS
        return static_cast<long>(send(control, test_read_task_count_message)) - 1;
#else
        return -1;
#endif
    }

    std::optional<Clock::duration> time_until_count(long count, std::chrono::milliseconds timeout) const {
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < timeout) {
            if (task_count() == count) return Clock::now() - start;
            pause(10ms);
        }
        return std::nullopt;
    }

    // The done mark of the list's row (900 x 520 side by side: rows 26 DIP high from y 54).
    void tick_row(int row) const {
        RECT r{};
        GetWindowRect(panel, &r);
        const int x = r.left + 29, y = r.top + 54 + 26 * row + 13;
        move_pointer(x, y);
        pause(100ms);
        left_down(x, y);
        left_up(x, y);
    }

    std::wstring conflict(int n) const { return copy->data_path() + L".conflict" + std::to_wstring(n); }

    Settings settings;
    TaskStore ours;
    std::unique_ptr<PortableCopy> copy;
    Process program;
    HWND control = nullptr;
    HWND panel = nullptr;
};

}  // namespace

TEST_F(DataFileWatch, AReplacedFileIsShownWithinASecondAndOurNextChangeGoesOnFromIt) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "the task count is read through a test message, which this build does not answer";
#else
    ASSERT_EQ(task_count(), 3);
    const std::string theirs = their_file({"Water the plants", "Pay rent", "Call Anna", "Buy milk"});
    replace_data_file(theirs);
    const std::optional<Clock::duration> shown = time_until_count(4, 3000ms);
    ASSERT_TRUE(shown) << "the replaced file was not taken";
    EXPECT_LT(*shown, 1000ms) << std::chrono::duration_cast<std::chrono::milliseconds>(*shown).count() << " ms";
    // Taken, not written over: the file is theirs byte for byte, with nothing set aside.
    EXPECT_TRUE(no_message_box_within(program.id(), 500ms));
    EXPECT_EQ(read_file(copy->data_path()), theirs);
    EXPECT_FALSE(file_exists(conflict(1)));

    // Our next change is made to their list and saved over it: it was read.
    tick_row(3);
    TaskStore expected;
    {
        auto read = read_data_text(theirs);
        expected = std::get<LoadedData>(read).store;
    }
    expected.toggle_done(expected.tasks_of_area(list).at(3).id);
    bool saved = false;
    for (int i = 0; i < 100 && !saved; ++i) {
        const auto bytes = read_file(copy->data_path());
        if (bytes) {
            auto read = read_data_text(*bytes);
            if (const auto* data = std::get_if<LoadedData>(&read)) {
                saved = data->store.tasks_of_area(list).at(3).done && texts_of(data->store) == texts_of(expected);
            }
        }
        if (!saved) pause(50ms);
    }
    EXPECT_TRUE(saved) << "the tick was not saved on their list";
    // Our own saves are never taken for someone else's.
    tick_row(0);
    tick_row(1);
    EXPECT_TRUE(no_message_box_within(program.id(), 1500ms));
    EXPECT_FALSE(file_exists(conflict(1)));
    EXPECT_EQ(task_count(), 4);
#endif
}

TEST_F(DataFileWatch, OurChangeAfterAReplacedFileIsMergedWithTheirs) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "the editor opens here only through the test message, which this build does not answer";
#else
    // The editor for an existing task is open: a reload waits for it.
    const EditorRequest request = TextEditRequest{ours.tasks_of_area(list).at(0).id};
    PostMessageW(control, test_open_editor_message, static_cast<WPARAM>(test_open_editor_wparam(request)),
                 static_cast<LPARAM>(test_open_editor_lparam(request)));
    const HWND editor = wait_for_editor(program.id());
    ASSERT_NE(editor, nullptr);
    pause(200ms);
    type_text(L" today");
    for (int i = 0; i < 50 && editor_text(editor) != L"Water the plants today"; ++i) pause(50ms);
    ASSERT_EQ(editor_text(editor), L"Water the plants today");

    const std::string theirs = their_file({"Pay rent", "Call Anna", "Buy milk", "Feed the cat"});
    replace_data_file(theirs);
    pause(1200ms);
    EXPECT_EQ(task_count(), 3) << "the reload did not wait for the open editor";

    // Enter commits our edit; the save finds their file and merges ours into
    // it: their delete of the task we edited gives way to our edit, their
    // adds follow their neighbours.
    press_key(VK_RETURN);
    const std::vector<std::string> merged{"Water the plants today", "Pay rent", "Call Anna", "Buy milk",
                                          "Feed the cat"};
    bool saved = false;
    for (int i = 0; i < 100 && !saved; ++i) {
        saved = list_in(read_file(copy->data_path())) == merged;
        if (!saved) pause(50ms);
    }
    EXPECT_TRUE(saved) << "the merge was not saved";
    // Nothing set aside and no message: the header says it instead.
    EXPECT_TRUE(no_message_box_within(program.id(), 1000ms));
    EXPECT_FALSE(file_exists(conflict(1)));
    EXPECT_EQ(task_count(), 5);
#endif
}

TEST_F(DataFileWatch, ADamagedReplacementIsKeptAsideAndOursStays) {
    std::string damaged = their_file({"Pay rent", "Buy milk"});
    damaged[damaged.find("Buy milk")] = 'b';  // changed after the check line was made
    replace_data_file(damaged);
    const std::optional<MessageBoxSeen> box = wait_for_message_box(program.id(), 5s);
    ASSERT_TRUE(box) << "no message about the kept copy";
    EXPECT_NE(box->text.find(L".conflict1"), std::wstring::npos);
    EXPECT_TRUE(press_visible_button(box->dialog));

    EXPECT_EQ(read_file(conflict(1)), damaged);
    EXPECT_EQ(list_in(read_file(copy->data_path())), texts_of(ours));
#ifdef TAVOLIN_TEST_HOOKS
    EXPECT_EQ(task_count(), 3);
#endif
}

TEST_F(DataFileWatch, ADeletedFileIsWrittenAgainFromWhatTheProgramHolds) {
    ASSERT_TRUE(DeleteFileW(copy->data_path().c_str()));
    bool back = false;
    for (int i = 0; i < 60 && !back; ++i) {
        back = list_in(read_file(copy->data_path())) == texts_of(ours);
        if (!back) pause(50ms);
    }
    EXPECT_TRUE(back) << "the vanished data file was not written again";
    EXPECT_TRUE(no_message_box_within(program.id(), 500ms));
}

// Another program that appends to a file of its own in the data folder every
// 100 ms, from a thread, until it is ended.
class FolderAppender {
public:
    explicit FolderAppender(std::wstring path) : path_(std::move(path)), thread_([this] { run(); }) {}
    FolderAppender(const FolderAppender&) = delete;
    FolderAppender& operator=(const FolderAppender&) = delete;
    ~FolderAppender() {
        running_ = false;
        thread_.join();
    }
    int appends() const { return appends_; }

private:
    void run() {
        for (int i = 0; running_; ++i) {
            HANDLE file = CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                const std::string line = "line " + std::to_string(i) + "\n";
                DWORD written = 0;
                if (WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) ++appends_;
                CloseHandle(file);
            }
            pause(100ms);
        }
    }

    std::wstring path_;
    std::atomic<bool> running_{true};
    std::atomic<int> appends_{0};
    std::thread thread_;
};

// A folder that never settles for 250 ms does not hide a new data file: it is
// taken within about a second and a half, and our next change goes on from
// it with nothing set aside.
TEST_F(DataFileWatch, AReplacedFileInABusyFolderIsTakenWithinASecondAndAHalf) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "the task count is read through a test message, which this build does not answer";
#else
    ASSERT_EQ(task_count(), 3);
    FolderAppender appender(copy->folder.file(L"other-program.log"));
    ASSERT_TRUE(within(3s, [&] { return appender.appends() >= 5; })) << "the other program's appends did not begin";

    const std::string theirs = their_file({"Water the plants", "Pay rent", "Call Anna", "Buy milk"});
    replace_data_file(theirs);
    const std::optional<Clock::duration> shown = time_until_count(4, 8000ms);
    ASSERT_TRUE(shown) << "the replaced file was not taken while the folder kept changing";
    EXPECT_LT(*shown, 1500ms) << std::chrono::duration_cast<std::chrono::milliseconds>(*shown).count() << " ms";
    EXPECT_EQ(read_file(copy->data_path()), theirs);

    // Our change is made to their list, still amid the appends.
    tick_row(3);
    bool saved = false;
    for (int i = 0; i < 100 && !saved; ++i) {
        const auto bytes = read_file(copy->data_path());
        if (bytes) {
            auto read = read_data_text(*bytes);
            if (const auto* data = std::get_if<LoadedData>(&read)) {
                saved = texts_of(data->store) ==
                            std::vector<std::string>{"Water the plants", "Pay rent", "Call Anna", "Buy milk"} &&
                        data->store.tasks_of_area(list).at(3).done;
            }
        }
        if (!saved) pause(50ms);
    }
    EXPECT_TRUE(saved) << "the tick was not saved on their list";
    EXPECT_TRUE(no_message_box_within(program.id(), 1000ms));
    EXPECT_FALSE(file_exists(conflict(1)));
    EXPECT_GT(appender.appends(), 10) << "the folder was not kept busy";
#endif
}

// The watch's thread ends with the program: asked to close while another
// program keeps writing in the data folder, the program ends at once, with
// exit code 0 and the data file as it was.
TEST_F(DataFileWatch, TheProgramEndsCleanlyWhileTheFolderKeepsChanging) {
#ifndef TAVOLIN_TEST_HOOKS
    GTEST_SKIP() << "the task count is read through a test message, which this build does not answer";
#else
    // The watch is at work: a replacement is taken.
    const std::string theirs = their_file({"Water the plants", "Buy milk"});
    replace_data_file(theirs);
    ASSERT_TRUE(time_until_count(2, 3000ms)) << "the replaced file was not taken";

    std::atomic<bool> writing{true};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        const std::wstring other = copy->folder.file(L"other-program.txt");
        for (int i = 0; writing && i < 4000; ++i) {
            if (write_file(other, std::to_string(i))) ++writes;
            pause(2ms);
        }
    });
    // Changes are arriving while the close is asked for.
    const bool busy = within(2s, [&] { return writes >= 20; });
    ASSERT_TRUE(post_close(control));
    const std::optional<DWORD> exit_code = program.wait_exit(10s);
    writing = false;
    writer.join();
    ASSERT_TRUE(busy) << "the other program's writes did not begin";
    EXPECT_EQ(exit_code, std::optional<DWORD>(0)) << "the program did not end cleanly";
    EXPECT_EQ(read_file(copy->data_path()), theirs);
#endif
}

// The program is closed while its last save waits out another program's
// brief hold on the data file: the save is written on the writer's thread,
// and the end of the program waits for it, so the change is on the disk once
// the process is gone.
TEST_F(DataFileWatch, TheEndOfTheProgramWaitsForItsLastSave) {
    const std::wstring temporary = copy->data_path() + L"." + std::to_wstring(program.id()) + L".tmp";
    bool save_began = false;
    {
        // Within the half second a save waits for a held file.
        const HeldFile holder(copy->data_path(), 0, 350ms);
        ASSERT_TRUE(holder.held()) << holder.open_error();
        tick_row(0);
        save_began = within(5s, [&] { return file_exists(temporary); });
        ASSERT_TRUE(post_close(control));
    }
    ASSERT_TRUE(save_began) << "the tick's save did not begin";
    const std::optional<DWORD> exit_code = program.wait_exit(10s);
    EXPECT_EQ(exit_code, std::optional<DWORD>(0)) << "the program did not end cleanly";
    const std::optional<LoadedData> saved = saved_data(copy->data_path());
    ASSERT_TRUE(saved.has_value()) << "the data file does not load";
    ASSERT_FALSE(saved->store.tasks_of_area(list).empty());
    EXPECT_TRUE(saved->store.tasks_of_area(list).at(0).done) << "the last save did not reach the disk";
    EXPECT_FALSE(file_exists(temporary));
}
