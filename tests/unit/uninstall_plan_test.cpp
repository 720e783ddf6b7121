/*
 * Checks the decisions and wording of uninstalling through three functions that take all they need
 * as arguments, so no test installs or deletes anything. uninstall_case picks the case from two
 * paths and an existence flag, uninstall_message turns an outcome into the closing text, and
 * is_removed_exe_name recognises the names given to removed executables. Each test walks a table
 * of inputs and expected results, and the tests share no changing state.
 */
#include "setup/uninstall_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const std::u16string installed = u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe";

TEST(UninstallPlan, TheCaseFollowsWhereTheRunningCopyAndTheInstallationAre) {
    const struct {
        const char* name;
        std::optional<std::u16string_view> installed;
        // Kept apart from the path, because a known path does not prove an installation: the same
        // download gives OtherCopy when this is true and NothingInstalled when it is false.
        bool installed_exists;
        // Empty when the running path is unknown. With an installation present that must give
        // OtherCopy, since a match cannot be shown.
        std::optional<std::u16string_view> running;
        UninstallCase expected;
    } cases[] = {
        {"the installed copy", installed, true, installed, UninstallCase::InstalledCopy},
        {"the installed copy in other letter case", installed, true,
         u"c:\\users\\a\\appdata\\local\\programs\\tavolin\\TAVOLIN.EXE", UninstallCase::InstalledCopy},
        {"a download", installed, true, u"C:\\Users\\A\\Downloads\\Tavolin.exe", UninstallCase::OtherCopy},
        {"a copy beside the installed one", installed, true,
         u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin-Setup.exe", UninstallCase::OtherCopy},
        {"a copy of unknown path", installed, true, std::nullopt, UninstallCase::OtherCopy},
        {"a download with nothing installed", installed, false, u"C:\\Users\\A\\Downloads\\Tavolin.exe",
         UninstallCase::NothingInstalled},
        {"no profile folder", std::nullopt, false, u"C:\\Users\\A\\Downloads\\Tavolin.exe",
         UninstallCase::NothingInstalled},
        {"no profile folder and unknown path", std::nullopt, false, std::nullopt, UninstallCase::NothingInstalled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(uninstall_case(c.installed, c.installed_exists, c.running), c.expected);
    }
}

TEST(UninstallPlan, TheClosingMessageSaysWhatHappenedInEachLanguage) {
    for (std::size_t language = 0; language < language_count; ++language) {
        const UiText& text = ui_text_record(language);
        SCOPED_TRACE(text.text(TextId::LanguageCode));
        const struct {
            UninstallOutcome outcome;
            // Built from the same language record that is passed in, so the test pins how the
            // parts are joined, not the wording. Removed ignores the path and the error,
            // ExecutableLeft adds only the path, and InstallationKept adds both.
            std::string expected;
        } cases[] = {
            {UninstallOutcome::Removed, std::string(text.text(TextId::AppRemoved))},
            {UninstallOutcome::ExecutableLeft,
             std::string(text.text(TextId::AppDisabledDeleteFile)) + "\n\nC:\\P\\Tavolin.exe"},
            {UninstallOutcome::InstallationKept, std::string(text.text(TextId::AppStillInstalled)) +
                                                     "\n\nC:\\P\\Tavolin.exe: Access is denied. (os error 5)"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(uninstall_message(text, c.outcome, "C:\\P\\Tavolin.exe", "Access is denied. (os error 5)"),
                      c.expected);
        }
        // The kept installation is never announced as removed.
        EXPECT_NE(text.text(TextId::AppStillInstalled), text.text(TextId::AppRemoved));
    }
}

TEST(UninstallPlan, OnlyTheNamesThatUninstallingGivesCountAsRemovedExecutables) {
    const struct {
        std::u16string_view name;
        // True needs the exact prefix, one to ten digits and a final ".tmp", all in matching
        // letter case, unlike the path comparison above. 4294967295, the largest unsigned 32-bit
        // value, has ten digits and passes; 12345678901 has eleven and fails.
        bool removed;
    } cases[] = {
        {u"Tavolin-removed-4242.tmp", true},
        {u"Tavolin-removed-7.tmp", true},
        {u"Tavolin-removed-4294967295.tmp", true},
        {u"Tavolin-removed-.tmp", false},
        {u"Tavolin-removed-12345678901.tmp", false},
        {u"Tavolin-removed-12a.tmp", false},
        {u"Tavolin-removed-12.tmp.txt", false},
        {u"Tavolin-removed-12.TMP", false},
        {u"tavolin-removed-12.tmp", false},
        {u"Tavolin-removed-12", false},
        {u"Tavolin.exe", false},
        {u"Tavolin-removed-", false},
        {u"Other-removed-12.tmp", false},
        {u"", false},
    };
    for (const auto& c : cases) {
        // Narrowing each UTF-16 unit to a char loses nothing here, as the names in the table are
        // all ASCII.
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(is_removed_exe_name(c.name), c.removed);
    }
}

}  // namespace
