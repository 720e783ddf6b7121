// The parts of setup that need the system but no setup window, in this
// process: shortcuts through the shell's link object read back through it,
// what start-up learns of an installation, and the removal of a name's
// registration. Everything made in the prefix's profile is removed again.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "e2e_support.h"
#include "installation_support.h"
#include "platform/com_ptr_win.h"
#include "platform/system_error_win.h"
#include "setup/install_paths.h"
#include "setup/install_win.h"
#include "setup/installation_win.h"
#include "setup/shell_link_win.h"

using namespace e2e;

namespace {

class SetupParts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        for (const InstallPlaces* p : {&current, &previous}) remove_installation(*p);
    }
    void TearDown() override {
        for (const InstallPlaces* p : {&current, &previous}) remove_installation(*p);
        CoUninitialize();
    }
    const InstallPlaces current = install_places(L"Tavolin");
    const InstallPlaces previous = install_places(L"Vellumstack");
};

TEST_F(SetupParts, TheProgramsPlacesAreInTheUsersProfile) {
    EXPECT_EQ(installed_exe_path(u"Tavolin"), std::optional<std::wstring>(current.exe));
    EXPECT_EQ(install_folder_path(u"Vellumstack"), std::optional<std::wstring>(previous.folder));
    const ShortcutPaths shortcuts = shortcut_paths(u"Tavolin");
    EXPECT_EQ(shortcuts.start_menu, std::optional<std::wstring>(current.start_menu));
    EXPECT_EQ(shortcuts.desktop, std::optional<std::wstring>(current.desktop));
}

TEST_F(SetupParts, AShortcutPointsAtItsTargetAndItsFolder) {
    TempFolder folder;
    const std::wstring target = bin_folder() + L"\\Tavolin.exe";
    const std::wstring file = folder.file(L"Tavolin.lnk");
    ASSERT_EQ(create_shortcut(file, target), S_OK);
    const std::optional<ShortcutRead> link = read_shortcut(file);
    ASSERT_TRUE(link && link->working_directory) << "not a shell link";
    EXPECT_EQ(lstrcmpiW(link->path.c_str(), target.c_str()), 0) << narrow(link->path);
    EXPECT_EQ(lstrcmpiW(link->working_directory->c_str(), bin_folder().c_str()), 0) << narrow(*link->working_directory);

    // A folder that is not there cannot take the file: the failing result comes back.
    EXPECT_TRUE(FAILED(create_shortcut(folder.file(L"missing\\Tavolin.lnk"), target)));
}

TEST_F(SetupParts, WithoutAnInstallationTheDefaultsAreOfferedOn) {
    const FoundInstallation found = find_installation();
    EXPECT_FALSE(found.installed);
    EXPECT_TRUE(found.choices.start_with_windows);
    EXPECT_FALSE(found.choices.desktop_shortcut);
}

TEST_F(SetupParts, AnInstallationTellsItsChoices) {
    for (const InstallPlaces* places : {&current, &previous}) {
        SCOPED_TRACE(narrow(places->name));
        ASSERT_TRUE(fake_installation(*places));
        FoundInstallation found = find_installation();
        EXPECT_TRUE(found.installed);
        EXPECT_TRUE(found.choices.start_with_windows);
        EXPECT_TRUE(found.choices.desktop_shortcut);

        // A Run value that does not quote the installed executable reads off,
        // and so does a missing desktop shortcut.
        ASSERT_TRUE(set_run_value(places->name, places->exe));
        DeleteFileW(places->desktop.c_str());
        found = find_installation();
        EXPECT_TRUE(found.installed);
        EXPECT_FALSE(found.choices.start_with_windows);
        EXPECT_FALSE(found.choices.desktop_shortcut);
        remove_installation(*places);
    }
}

TEST_F(SetupParts, TheCurrentNameIsLookedAtFirst) {
    ASSERT_TRUE(fake_installation(previous));
    ASSERT_TRUE(fake_installation(current));
    DeleteFileW(current.desktop.c_str());
    const FoundInstallation found = find_installation();
    EXPECT_TRUE(found.installed);
    EXPECT_FALSE(found.choices.desktop_shortcut) << "the previous name's shortcut was read";
}

TEST_F(SetupParts, RemovingARegistrationKeepsTheExecutableAndTheOtherName) {
    ASSERT_TRUE(fake_installation(previous));
    ASSERT_TRUE(fake_installation(current));
    remove_registration(u"Vellumstack");
    EXPECT_FALSE(file_exists(previous.start_menu));
    EXPECT_FALSE(file_exists(previous.desktop));
    EXPECT_FALSE(run_value(previous.name));
    EXPECT_FALSE(key_exists(previous.uninstall_key));
    EXPECT_TRUE(file_exists(previous.exe));
    EXPECT_TRUE(file_exists(current.start_menu));
    EXPECT_TRUE(run_value(current.name));
    EXPECT_TRUE(key_exists(current.uninstall_key));
    // Nothing left to remove is no failure.
    remove_registration(u"Vellumstack");
}

// A folder standing where the staging file must go stops the update at that
// step with the target's status text; the installed executable stays as it
// was. (Run in this process, the update stops before it could put this test
// program in place or start it.)
TEST_F(SetupParts, AFailedStepNamesTheTargetAndLeavesTheOldExecutable) {
    ASSERT_TRUE(fake_installation(current));
    const std::optional<std::string> before = read_file(current.exe);
    const std::wstring staging = current.folder + L"\\Tavolin.new";
    ASSERT_TRUE(CreateDirectoryW(staging.c_str(), nullptr));
    const bool data_folder_was_there = file_exists(current.data_folder);

    const std::optional<std::string> status = install(SetupChoices{});
    ASSERT_TRUE(status) << "the update went through";
    EXPECT_EQ(*status, narrow(current.exe) + ": " +
                           error_description(ERROR_ACCESS_DENIED, system_error_text(ERROR_ACCESS_DENIED)));
    EXPECT_EQ(read_file(current.exe), before) << "the old executable was touched";
    // The steps before it stay done: the data folder is there.
    EXPECT_TRUE(file_exists(current.data_folder));

    RemoveDirectoryW(staging.c_str());
    if (!data_folder_was_there) remove_tree(current.data_folder);
}

}  // namespace
