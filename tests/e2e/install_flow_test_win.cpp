// Installing and updating as a user does it: a copy of the program named
// Tavolin-Setup.exe, its setup window driven with the pointer and Enter, and
// what the installation leaves in this prefix's profile read back with the
// system's own calls. Every test removes the installation, the running
// installed program and the data folders it made.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "e2e_support.h"
#include "installation_support.h"
#include "model/data_file.h"
#include "platform/com_ptr_win.h"
#include "pointer_support.h"
#include "screen_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

void pause(std::chrono::milliseconds period) { std::this_thread::sleep_for(period); }

bool same_path(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

// The shortcut's target as the shell reads it back; nothing when the file is
// no shell link.
std::optional<std::wstring> link_target(const std::wstring& file) {
    const std::optional<ShortcutRead> read = read_shortcut(file);
    if (!read) return std::nullopt;
    return read->path;
}

std::wstring image_of(DWORD process_id) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (!process) return L"";
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &size)) return L"";
    path.resize(size);
    return path;
}

// The process id of a running program started from the executable, found by
// its control window; 0 when none appears within the time.
DWORD wait_for_program(const std::wstring& exe, std::chrono::milliseconds timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        for (HWND window = FindWindowExW(nullptr, nullptr, L"TavolinCtl", nullptr); window;
             window = FindWindowExW(nullptr, window, L"TavolinCtl", nullptr)) {
            DWORD id = 0;
            GetWindowThreadProcessId(window, &id);
            if (id && same_path(image_of(id), exe)) return id;
        }
        pause(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

bool process_ended(DWORD process_id, std::chrono::milliseconds timeout) {
    const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, process_id));
    if (!process) return true;
    return WaitForSingleObject(process.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

// Asks every running copy of the program to close, and waits for them.
void close_every_program() {
    for (int round = 0; round < 20; ++round) {
        HWND window = FindWindowW(L"TavolinCtl", nullptr);
        if (!window) return;
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        const UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id));
        PostMessageW(window, WM_CLOSE, 0, 0);
        if (process && WaitForSingleObject(process.get(), 5000) != WAIT_OBJECT_0) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), 5000);
        }
    }
}

std::string built_program() { return read_file(bin_folder() + L"\\Tavolin.exe").value_or(""); }

constexpr std::uint32_t failure_red = 0xFF8A80;

class InstallFlow : public ::testing::Test {
protected:
    void SetUp() override {
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        move_pointer(5, GetSystemMetrics(SM_CYSCREEN) - 5);
        close_every_program();
        for (const InstallPlaces* p : {&current, &previous}) remove_installation(*p);
        // The migration must find no data file of its own already there.
        ASSERT_FALSE(file_exists(current.data_folder)) << "a data folder of this profile is in the way";
        ASSERT_FALSE(file_exists(previous.data_folder)) << "a data folder of this profile is in the way";
        program = built_program();
        ASSERT_FALSE(program.empty());
    }
    void TearDown() override {
        close_every_program();
        for (const InstallPlaces* p : {&current, &previous}) {
            remove_installation(*p);
            remove_tree(p->data_folder);
        }
        CoUninitialize();
    }

    // Starts a setup copy holding the bytes and waits for its window.
    void start_setup(const std::string& bytes) {
        setup_copy = std::make_unique<TempFolder>();
        const std::wstring exe = setup_copy->file(L"Tavolin-Setup.exe");
        ASSERT_TRUE(write_file(exe, bytes));
        setup = std::make_unique<Process>();
        ASSERT_TRUE(setup->start(exe));
        window = wait_for_window(setup->id(), L"TavolinSetup");
        ASSERT_NE(window, nullptr) << "no setup window";
        ASSERT_TRUE(wait_until_shown(window));
        pause(400ms);
    }

    // A click on a point of the card (DIP; the tests run at 96 DPI).
    void click(int x, int y) {
        RECT r{};
        GetWindowRect(window, &r);
        move_pointer(r.left + x, r.top + y);
        pause(150ms);
        left_down(r.left + x, r.top + y);
        pause(80ms);
        left_up(r.left + x, r.top + y);
        pause(400ms);
    }
    void toggle_start_with_windows() { click(200, 252); }
    void toggle_desktop_shortcut() { click(200, 288); }
    void press_enter() { ASSERT_TRUE(PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0)); }

    // Enter in the setup window; the installation succeeds when the setup
    // program then ends with 0 and the installed program runs. Its id.
    DWORD install_with_enter() {
        press_enter();
        EXPECT_EQ(setup->wait_exit(30s), std::optional<DWORD>(0)) << "the setup window did not close";
        const DWORD id = wait_for_program(current.exe);
        EXPECT_NE(id, 0u) << "the installed program did not start";
        return id;
    }

    // A fresh installation with the default choices.
    DWORD install_fresh() {
        start_setup(program);
        if (HasFatalFailure()) return 0;
        return install_with_enter();
    }

    // Light red text in the footer: the failed installation's status.
    bool footer_shows_failure(std::chrono::milliseconds timeout) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            RECT r{};
            GetWindowRect(window, &r);
            const ScreenShot shot = ScreenShot::capture(r);
            if (shot.width() > 0 && shot.count_near(RECT{20, 388, 380, 420}, rgb_of(failure_red), 40) > 10) {
                return true;
            }
            pause(100ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    const InstallPlaces current = install_places(L"Tavolin");
    const InstallPlaces previous = install_places(L"Vellumstack");
    std::string program;
    std::unique_ptr<TempFolder> setup_copy;
    std::unique_ptr<Process> setup;
    HWND window = nullptr;
};

TEST_F(InstallFlow, AFreshInstallationWithTheDefaultChoices) {
    const DWORD id = install_fresh();
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(id, 0u);

    EXPECT_EQ(read_file(current.exe), std::optional<std::string>(program));
    EXPECT_EQ(folder_entries(current.folder), std::vector<std::wstring>{L"Tavolin.exe"}) << "a staging file is left";
    const std::optional<std::wstring> target = link_target(current.start_menu);
    ASSERT_TRUE(target) << "no Start-menu shortcut that the shell can read";
    EXPECT_TRUE(same_path(*target, current.exe)) << narrow(*target);
    EXPECT_FALSE(file_exists(current.desktop));
    EXPECT_EQ(run_value(L"Tavolin"), std::optional<std::wstring>(L"\"" + current.exe + L"\""));

    const struct {
        const wchar_t* name;
        std::wstring text;
    } texts[] = {
        {L"DisplayName", L"Tavolin"},         {L"DisplayVersion", L"1.0.0"},
        {L"Publisher", L"Tavolin"},           {L"DisplayIcon", current.exe},
        {L"InstallLocation", current.folder}, {L"UninstallString", L"\"" + current.exe + L"\" --uninstall"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(narrow(t.name));
        const std::optional<RegistryValue> value = registry_value(current.uninstall_key, t.name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(value->text, t.text);
    }
    const struct {
        const wchar_t* name;
        DWORD number;
    } numbers[] = {
        {L"NoModify", 1},
        {L"NoRepair", 1},
        {L"EstimatedSize", static_cast<DWORD>(program.size() / 1024)},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(narrow(n.name));
        const std::optional<RegistryValue> value = registry_value(current.uninstall_key, n.name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(value->number, n.number);
    }
}

TEST_F(InstallFlow, AnUpdateClosesTheProgramReplacesItAndFollowsTheChoices) {
    const DWORD first = install_fresh();
    ASSERT_FALSE(HasFailure());

    // A newer build: the same program with bytes of its own after the image.
    const std::string newer = program + std::string("newer build", 11);
    start_setup(newer);
    ASSERT_FALSE(HasFatalFailure());
    toggle_desktop_shortcut();
    const DWORD second = install_with_enter();
    EXPECT_TRUE(process_ended(first, 0ms)) << "the running program was not closed";
    EXPECT_NE(second, first);
    EXPECT_EQ(read_file(current.exe), std::optional<std::string>(newer)) << "the executable was not replaced";
    const std::optional<std::wstring> desktop = link_target(current.desktop);
    ASSERT_TRUE(desktop) << "no desktop shortcut";
    EXPECT_TRUE(same_path(*desktop, current.exe));

    // The next update starts from what is installed; both choices switched
    // off delete the desktop shortcut and the Run value.
    start_setup(program);
    ASSERT_FALSE(HasFatalFailure());
    toggle_desktop_shortcut();
    toggle_start_with_windows();
    install_with_enter();
    EXPECT_FALSE(file_exists(current.desktop));
    EXPECT_FALSE(run_value(L"Tavolin"));
    EXPECT_TRUE(link_target(current.start_menu));
    EXPECT_EQ(read_file(current.exe), std::optional<std::string>(program));
}

TEST_F(InstallFlow, ThePreviousNameIsRemovedAndItsTasksComeAlong) {
    ASSERT_TRUE(fake_installation(previous));
    ASSERT_TRUE(CreateDirectoryW(previous.data_folder.c_str(), nullptr));
    Settings settings;
    TaskStore store;
    store.add_task(AreaKey::undated(), 0, "kept from the old name", false, 0);
    const std::string old_data = write_data_text(settings, store);
    const std::wstring old_file = previous.data_folder + L"\\Vellumstack-data.txt";
    ASSERT_TRUE(write_file(old_file, old_data));

    const DWORD id = install_fresh();
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(file_exists(previous.exe));
    EXPECT_FALSE(file_exists(previous.folder));
    EXPECT_FALSE(file_exists(previous.start_menu));
    EXPECT_FALSE(file_exists(previous.desktop));
    EXPECT_FALSE(run_value(L"Vellumstack"));
    EXPECT_FALSE(key_exists(previous.uninstall_key));

    // The tasks were copied, not moved, and the installed program loads them
    // without a word.
    EXPECT_EQ(read_file(current.data_folder + L"\\Tavolin-data.txt"), std::optional<std::string>(old_data));
    EXPECT_EQ(read_file(old_file), std::optional<std::string>(old_data));
    EXPECT_TRUE(no_message_box_within(id, 1500ms));
}

TEST_F(InstallFlow, AFailedStepKeepsTheOldInstallationAndInstallAgainCompletes) {
    install_fresh();
    ASSERT_FALSE(HasFailure());
    const std::wstring staging = current.folder + L"\\Tavolin.new";
    ASSERT_TRUE(CreateDirectoryW(staging.c_str(), nullptr));

    const std::string newer = program + std::string("newer build", 11);
    start_setup(newer);
    ASSERT_FALSE(HasFatalFailure());
    press_enter();
    EXPECT_TRUE(footer_shows_failure(20s)) << "no status text";
    EXPECT_TRUE(setup->running()) << "the setup window closed after a failure";
    EXPECT_EQ(read_file(current.exe), std::optional<std::string>(program)) << "the old executable was touched";
    // The old installation still works.
    {
        Process old;
        ASSERT_TRUE(old.start(current.exe));
        EXPECT_NE(wait_for_program(current.exe), 0u) << "the old installation does not start";
    }
    close_every_program();

    ASSERT_TRUE(RemoveDirectoryW(staging.c_str()));
    install_with_enter();
    EXPECT_EQ(read_file(current.exe), std::optional<std::string>(newer));
}

// An installation removed from a copy outside the install folder (a
// download): the running installed program is closed, and its executable,
// folder, shortcuts, Run value and uninstall key all go; the tasks stay.
TEST_F(InstallFlow, UninstallingFromACopyElsewhereLeavesNothingButTheTasks) {
    start_setup(program);
    ASSERT_FALSE(HasFatalFailure());
    toggle_desktop_shortcut();
    const DWORD installed = install_with_enter();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(file_exists(current.desktop));
    ASSERT_TRUE(run_value(L"Tavolin"));

    pick_language(std::nullopt);  // the uninstalling copy's choice: the display language
    const auto download = make_portable_copy(L"Tavolin.exe", false);
    Process uninstalling;
    ASSERT_TRUE(uninstalling.start(download->exe, L"--uninstall"));
    const std::optional<MessageBoxSeen> question = answer_message_box(uninstalling.id(), IDYES);
    ASSERT_TRUE(question) << "no question, or it stays";
    EXPECT_EQ(narrow(question->text), current_text(TextId::UninstallQuestion));
    const std::optional<MessageBoxSeen> closing = answer_message_box(uninstalling.id());
    ASSERT_TRUE(closing) << "no closing message";
    EXPECT_EQ(narrow(closing->text), current_text(TextId::AppRemoved));
    EXPECT_EQ(uninstalling.wait_exit(), std::optional<DWORD>(0));

    EXPECT_TRUE(process_ended(installed, 0ms)) << "the installed program still runs";
    EXPECT_FALSE(file_exists(current.exe)) << "the installed program stays";
    EXPECT_FALSE(file_exists(current.folder)) << "the install folder stays";
    EXPECT_FALSE(file_exists(current.start_menu));
    EXPECT_FALSE(file_exists(current.desktop));
    EXPECT_FALSE(run_value(L"Tavolin")) << "the Run value stays";
    EXPECT_FALSE(key_exists(current.uninstall_key)) << "the uninstall key stays";
    EXPECT_TRUE(file_exists(current.data_folder)) << "the tasks' folder went";
    EXPECT_TRUE(file_exists(download->exe)) << "the uninstalling copy went too";
}

}  // namespace
