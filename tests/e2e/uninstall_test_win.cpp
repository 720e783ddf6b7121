// The uninstall mode against the real Tavolin.exe: the question answered No
// and Yes, from the installed copy and from a copy elsewhere. Each test makes
// the installation it removes in this prefix's profile and removes what is
// left of it afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"
#include "installation_support.h"
#include "text/ui_text.h"

using namespace e2e;

namespace {

class Uninstall : public ::testing::Test {
protected:
    void SetUp() override {
        pick_language(std::nullopt);  // the program's own choice: the display language
        remove_installation(places);
        ASSERT_FALSE(file_exists(places.folder)) << "an earlier installation is in the way";
        ASSERT_TRUE(fake_installation(places));
        // The user's tasks, which uninstalling keeps.
        made_data_folder = CreateDirectoryW(places.data_folder.c_str(), nullptr) != FALSE;
        data_file = places.data_folder + L"\\Tavolin-data.txt";
        if (!file_exists(data_file)) {
            ASSERT_TRUE(write_file(data_file, "tasks"));
            made_data_file = true;
        }
        data_before = read_file(data_file);
        ASSERT_TRUE(data_before);
    }
    void TearDown() override {
        remove_installation(places);
        if (made_data_file) DeleteFileW(data_file.c_str());
        if (made_data_folder) RemoveDirectoryW(places.data_folder.c_str());
    }

    // Starts the executable with "--uninstall" and answers the question.
    void answer(const std::wstring& exe, int button) {
        ASSERT_TRUE(process.start(exe, L"--uninstall"));
        const std::optional<MessageBoxSeen> question = wait_for_message_box(process.id());
        ASSERT_TRUE(question) << "no question";
        EXPECT_EQ(question->caption, L"Tavolin");
        EXPECT_EQ(narrow(question->text), current_text(TextId::UninstallQuestion));
        ASSERT_TRUE(press_button(question->dialog, button));
        // The next box is looked for once this one has gone.
        for (int i = 0; i < 100 && IsWindow(question->dialog) && IsWindowVisible(question->dialog); ++i) {
            Sleep(50);
        }
        ASSERT_FALSE(IsWindow(question->dialog) && IsWindowVisible(question->dialog)) << "the question stays";
    }

    // Waits for the closing message, checks its text and presses its button.
    void expect_closing_message(const std::string& text) {
        const std::optional<MessageBoxSeen> closing = wait_for_message_box(process.id());
        ASSERT_TRUE(closing) << "no closing message";
        EXPECT_EQ(closing->caption, L"Tavolin");
        EXPECT_EQ(narrow(closing->text), text);
        ASSERT_TRUE(press_visible_button(closing->dialog));
    }

    void expect_registration_removed() {
        EXPECT_FALSE(file_exists(places.start_menu));
        EXPECT_FALSE(file_exists(places.desktop));
        EXPECT_FALSE(run_value(places.name)) << "the Run value is still there";
        EXPECT_FALSE(key_exists(places.uninstall_key)) << "the uninstall key is still there";
    }

    const InstallPlaces places = install_places(L"Tavolin");
    std::wstring data_file;
    std::optional<std::string> data_before;
    bool made_data_folder = false;
    bool made_data_file = false;
    Process process;
};

TEST_F(Uninstall, AnsweredNoChangesNothing) {
    answer(places.exe, IDNO);
    EXPECT_EQ(process.wait_exit(), std::optional<DWORD>(0));
    EXPECT_TRUE(file_exists(places.exe));
    EXPECT_TRUE(file_exists(places.start_menu));
    EXPECT_TRUE(file_exists(places.desktop));
    EXPECT_EQ(run_value(places.name), std::optional<std::wstring>(L"\"" + places.exe + L"\""));
    EXPECT_TRUE(registry_value(places.uninstall_key, L"DisplayName"));
    EXPECT_EQ(read_file(data_file), data_before);
}

TEST_F(Uninstall, FromTheInstalledCopyRemovesItAllButTheTasks) {
    // A running copy of the program is asked to close first.
    const auto running_copy = make_portable_copy();
    Process running;
    ASSERT_TRUE(running.start(running_copy->exe));
    ASSERT_TRUE(wait_for_window(running.id(), L"TavolinCtl"));

    answer(places.exe, IDYES);
    expect_closing_message(std::string(current_text(TextId::AppRemoved)));
    EXPECT_EQ(process.wait_exit(), std::optional<DWORD>(0));
    EXPECT_EQ(running.wait_exit(0s), std::optional<DWORD>(0)) << "the running copy was not closed";

    EXPECT_FALSE(file_exists(places.exe));
    EXPECT_FALSE(file_exists(places.folder));
    expect_registration_removed();
    EXPECT_EQ(read_file(data_file), data_before) << "the data file changed";

    // The executable went to the temporary folder, where it stays.
    wchar_t temp[MAX_PATH + 1];
    const std::wstring moved = std::wstring(temp, GetTempPathW(MAX_PATH + 1, temp)) + L"Tavolin-removed-" +
                               std::to_wstring(process.id()) + L".tmp";
    EXPECT_TRUE(file_exists(moved)) << narrow(moved);
    DeleteFileW(moved.c_str());
}

TEST_F(Uninstall, FromACopyElsewhereRemovesOnlyTheRegistration) {
    const auto elsewhere = make_portable_copy(L"Tavolin.exe", false);
    answer(elsewhere->exe, IDYES);
    expect_closing_message(std::string(current_text(TextId::AppRemoved)));
    EXPECT_EQ(process.wait_exit(), std::optional<DWORD>(0));

    EXPECT_TRUE(file_exists(places.exe));
    EXPECT_TRUE(file_exists(elsewhere->exe));
    expect_registration_removed();
    EXPECT_EQ(read_file(data_file), data_before) << "the data file changed";
}

// When the running executable cannot be moved away (here: the temporary
// folder it would go to is missing), the user is told which file to delete;
// the registration is gone all the same.
TEST_F(Uninstall, AnExecutableThatCannotBeMovedIsNamedForTheUser) {
    TempFolder gone;
    const std::wstring missing = gone.file(L"missing");
    // The program inherits the environment that names its temporary folder.
    wchar_t tmp[32768], temp[32768];
    const bool had_tmp = GetEnvironmentVariableW(L"TMP", tmp, 32768) > 0;
    const bool had_temp = GetEnvironmentVariableW(L"TEMP", temp, 32768) > 0;
    SetEnvironmentVariableW(L"TMP", missing.c_str());
    SetEnvironmentVariableW(L"TEMP", missing.c_str());
    answer(places.exe, IDYES);
    SetEnvironmentVariableW(L"TMP", had_tmp ? tmp : nullptr);
    SetEnvironmentVariableW(L"TEMP", had_temp ? temp : nullptr);
    ASSERT_FALSE(HasFatalFailure());

    expect_closing_message(std::string(current_text(TextId::AppDisabledDeleteFile)) + "\n\n" + narrow(places.exe));
    EXPECT_EQ(process.wait_exit(), std::optional<DWORD>(0));
    EXPECT_TRUE(file_exists(places.exe));
    expect_registration_removed();
    EXPECT_EQ(read_file(data_file), data_before);
}

}  // namespace
