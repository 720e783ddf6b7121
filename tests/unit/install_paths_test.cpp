/*
 * Pins down the exact strings and numbers that the setup helpers derive from a base folder, an
 * application name, a byte count or an error code. The helpers build on one another: the
 * executable path lies inside the install folder, the uninstall command wraps that path, and a
 * described error goes into the text that names its target. Inputs are literals and results are
 * compared directly, so no test here sets up folders, registry keys or running processes.
 */
#include "setup/install_paths.h"

#include <gtest/gtest.h>

namespace {

// Has no trailing separator, so the helpers must add one before "Programs"; the first test also
// passes the form that ends in one.
const std::u16string local = u"C:\\Users\\A\\AppData\\Local";

TEST(InstallPaths, FoldersAndFilesOfEachName) {
    const struct {
        std::u16string_view name;
        std::u16string folder;
        std::u16string exe;
    } cases[] = {
        {u"Tavolin", u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin",
         u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe"},
        {u"Vellumstack", u"C:\\Users\\A\\AppData\\Local\\Programs\\Vellumstack",
         u"C:\\Users\\A\\AppData\\Local\\Programs\\Vellumstack\\Vellumstack.exe"},
    };
    // The name is used twice in the executable path, as the last folder and as the file's stem.
    for (const auto& c : cases) {
        EXPECT_EQ(install_folder_in(local, c.name), c.folder);
        EXPECT_EQ(installed_exe_in(local, c.name), c.exe);
    }
    // A known folder given with a trailing separator gets no second one.
    EXPECT_EQ(installed_exe_in(u"C:\\Users\\A\\AppData\\Local\\", u"Tavolin"),
              u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe");
    // The shortcut lies directly in the given folder, with no "Programs" level between.
    EXPECT_EQ(shortcut_in(u"C:\\Users\\A\\Desktop", u"Vellumstack"), u"C:\\Users\\A\\Desktop\\Vellumstack.lnk");
}

TEST(InstallPaths, UninstallKeyOfEachName) {
    // The path names no root key, so whoever opens it must supply one.
    EXPECT_EQ(uninstall_key_path(u"Tavolin"), u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavolin");
    EXPECT_EQ(uninstall_key_path(u"Vellumstack"),
              u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellumstack");
}

TEST(InstallPaths, UninstallStringQuotesTheInstalledExecutable) {
    // The quotes enclose the path alone and are there even though this path has no space; a user
    // folder with a space would otherwise split the command line.
    EXPECT_EQ(uninstall_command(installed_exe_in(local, u"Tavolin")),
              u"\"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe\" --uninstall");
}

TEST(InstallPaths, EstimatedSizeIsWholeKibibytes) {
    const struct {
        std::uint64_t bytes;
        std::uint32_t kib;
    } cases[] = {{0, 0}, {1023, 0}, {1024, 1}, {918016, 896}, {918015, 896}, {1ull << 50, 0xFFFFFFFFu}};
    // Sizes round down: 918016 bytes are 896.5 KiB and give 896. 2^50 bytes are 2^40 KiB, too many
    // for 32 bits, and give the largest value instead of wrapping to 0.
    for (const auto& c : cases) EXPECT_EQ(estimated_size_kib(c.bytes), c.kib) << c.bytes;
}

TEST(InstallPaths, StagingFileReplacesTheExtension) {
    const struct {
        std::u16string_view target;
        std::u16string_view staging;
    } cases[] = {
        {u"C:\\P\\Tavolin\\Tavolin.exe", u"C:\\P\\Tavolin\\Tavolin.new"},
        {u"C:\\P.old\\Tavolin", u"C:\\P.old\\Tavolin.new"},  // a dot in a folder is no extension
        {u"C:\\P\\a.b.exe", u"C:\\P\\a.b.new"},
    };
    // Only the last dot of the file name counts, so "a.b.exe" keeps "a.b"; a name without an
    // extension gets ".new" appended.
    for (const auto& c : cases) EXPECT_EQ(staging_path(c.target), c.staging);
}

TEST(InstallPaths, RemovedExecutableNameCarriesTheProcessId) {
    EXPECT_EQ(removed_exe_path(u"C:\\Users\\A\\AppData\\Local\\Temp\\", 4242),
              u"C:\\Users\\A\\AppData\\Local\\Temp\\Tavolin-removed-4242.tmp");
    // Without a trailing separator one is added, so both forms of the folder give a single one.
    EXPECT_EQ(removed_exe_path(u"C:\\Temp", 7), u"C:\\Temp\\Tavolin-removed-7.tmp");
}

TEST(InstallPaths, SamePathIgnoresOnlyAsciiCase) {
    const std::u16string installed = u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe";
    const struct {
        std::u16string running;
        bool same;
        const char* why;
    } cases[] = {
        {installed, true, "the same path"},
        {u"c:\\users\\a\\appdata\\local\\programs\\tavolin\\TAVOLIN.EXE", true, "ASCII letters in other cases"},
        {u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.ex", false, "one unit shorter"},
        {u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe ", false, "one unit longer"},
        {u"C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin/Tavolin.exe", false, "another separator"},
        {u"C:\\Users\\A\\Downloads\\Tavolin-Setup.exe", false, "another copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(same_path_ignoring_ascii_case(installed, c.running), c.same);
        // The swapped order catches a comparison that runs over one path's length only and would
        // accept a mere prefix.
        EXPECT_EQ(same_path_ignoring_ascii_case(c.running, installed), c.same);
    }
    // Only ASCII letters fold: an umlaut in the other case is another name.
    EXPECT_FALSE(same_path_ignoring_ascii_case(u"C:\\\u00C4\\T.exe", u"C:\\\u00E4\\T.exe"));
    EXPECT_TRUE(same_path_ignoring_ascii_case(u"C:\\\u00C4\\T.exe", u"c:\\\u00C4\\t.EXE"));
}

TEST(InstallPaths, StatusTextsNameTheTargetAndTheError) {
    // The line break that ends the system's message is dropped before the code is appended.
    const std::string description = error_description(5, "Access is denied.\r\n");
    EXPECT_EQ(description, "Access is denied. (os error 5)");
    EXPECT_EQ(target_error_text("C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe", description),
              "C:\\Users\\A\\AppData\\Local\\Programs\\Tavolin\\Tavolin.exe: Access is denied. (os error 5)");
    // Inside a message, CR and LF each become a space, hence the two spaces expected.
    EXPECT_EQ(error_description(32, "The process cannot access the file\r\nbecause it is being used."),
              "The process cannot access the file  because it is being used. (os error 32)");
}

}  // namespace
