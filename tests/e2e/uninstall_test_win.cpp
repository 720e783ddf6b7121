// The uninstall mode against the real Tavolin.exe: the question answered No
// and Yes, from the installed copy and from a copy elsewhere, and the moved
// executable deleted at the next start. Each test makes the installation it
// removes in this prefix's profile and removes what is left of it afterwards.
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
        const std::optional<MessageBoxSeen> question = answer_message_box(process.id(), button);
        ASSERT_TRUE(question) << "no question, or it stays";
        EXPECT_EQ(question->caption, L"Tavolin");
        EXPECT_EQ(narrow(question->text), current_text(TextId::UninstallQuestion));
    }

    // Waits for the closing message, presses its button and gives its text.
    std::string closing_message() {
        const std::optional<MessageBoxSeen> closing = answer_message_box(process.id());
        EXPECT_TRUE(closing) << "no closing message";
        if (!closing) return "";
        EXPECT_EQ(closing->caption, L"Tavolin");
        return narrow(closing->text);
    }

    // Waits for the closing message, checks its text and presses its button.
    void expect_closing_message(const std::string& text) { EXPECT_EQ(closing_message(), text); }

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

    // The executable went to the temporary folder; the next start of any
    // copy deletes it, now that it no longer runs.
    wchar_t temp[MAX_PATH + 1];
    const std::wstring moved = std::wstring(temp, GetTempPathW(MAX_PATH + 1, temp)) + L"Tavolin-removed-" +
                               std::to_wstring(process.id()) + L".tmp";
    ASSERT_TRUE(file_exists(moved)) << narrow(moved);
    Process next;
    ASSERT_TRUE(next.start(running_copy->exe));
    EXPECT_TRUE(within(10s, [&] { return !file_exists(moved); })) << "still there: " << narrow(moved);
    EXPECT_TRUE(wait_for_window(next.id(), L"TavolinCtl")) << "the next start did not come up";
    next.terminate();
    DeleteFileW(moved.c_str());
}

TEST_F(Uninstall, FromACopyElsewhereRemovesTheWholeInstallation) {
    // What a failed update leaves beside the installed executable goes too.
    ASSERT_TRUE(write_file(places.folder + L"\\Tavolin.new", "staged"));
    const auto elsewhere = make_portable_copy(L"Tavolin.exe", false);
    answer(elsewhere->exe, IDYES);
    expect_closing_message(std::string(current_text(TextId::AppRemoved)));
    EXPECT_EQ(process.wait_exit(), std::optional<DWORD>(0));

    EXPECT_FALSE(file_exists(places.exe)) << "the installed program stays";
    EXPECT_FALSE(file_exists(places.folder)) << "the install folder stays";
    EXPECT_TRUE(file_exists(elsewhere->exe)) << "the uninstalling copy went too";
    expect_registration_removed();
    EXPECT_EQ(read_file(data_file), data_before) << "the data file changed";
}

// Another copy that cannot delete the installed executable (here another
// program holds it open) removes nothing: the installation stays whole, with
// its entry in the system's list of apps, and the message says so.
TEST_F(Uninstall, FromACopyElsewhereAnInstalledExecutableInUseKeepsTheWholeInstallation) {
    const UniqueHandle held(
        CreateFileW(places.exe.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    const auto elsewhere = make_portable_copy(L"Tavolin.exe", false);
    answer(elsewhere->exe, IDYES);
    const std::string message = closing_message();
    EXPECT_EQ(process.wait_exit(), std::optional<DWORD>(0));

    const std::string expected_start =
        std::string(current_text(TextId::AppStillInstalled)) + "\n\n" + narrow(places.exe) + ": ";
    EXPECT_EQ(message.substr(0, expected_start.size()), expected_start) << message;
    EXPECT_NE(message.find("(os error "), std::string::npos) << message;
    EXPECT_TRUE(file_exists(places.exe));
    EXPECT_TRUE(file_exists(places.start_menu));
    EXPECT_TRUE(file_exists(places.desktop));
    EXPECT_EQ(run_value(places.name), std::optional<std::wstring>(L"\"" + places.exe + L"\""));
    EXPECT_TRUE(registry_value(places.uninstall_key, L"DisplayName")) << "the uninstall key is gone";
    EXPECT_EQ(read_file(data_file), data_before);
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
