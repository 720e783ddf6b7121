/*
 * Checks, over a table of path pairs, when an executable counts as lying inside a package folder.
 * The comparison goes byte by byte and asks for a backslash right after the folder's name, however
 * many backslashes the package path itself ends in.
 */
#include "startup/package_path.h"

#include <gtest/gtest.h>

namespace {

TEST(PackagePath, ExecutableInsideThePackageFolder) {
    const char* package = R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe)";
    // A shared beginning is not enough: after the package path the sibling folder goes on with "2"
    // and the longer non-ASCII name with "b", where a backslash is needed. In the raw strings each
    // backslash stands for itself, so the row with several has three. The non-ASCII rows are
    // ordinary strings because a raw one would leave \xc3\xa4, the UTF-8 bytes of one letter, as
    // plain characters.
    const struct {
        const char* package;
        const char* executable;
        bool inside;
        const char* why;
    } cases[] = {
        {package, R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe\tavolin.exe)", true,
         "directly in the folder"},
        {package, R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe\app\bin\tavolin.exe)", true,
         "in a folder below"},
        {R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe\)",
         R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe\tavolin.exe)", true,
         "the package path ends in a backslash"},
        {R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe\\\)",
         R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe\tavolin.exe)", true,
         "several trailing backslashes"},
        {package, R"(c:\users\ann\appdata\local\programs\tavolin\tavolin.exe)", false,
         "the same program installed unpackaged"},
        {package, R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe2\tavolin.exe)", false,
         "a sibling folder whose name begins with the package's"},
        {package, R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe)", false, "the folder itself"},
        {package, R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbwe/tavolin.exe)", false,
         "a forward slash after the folder"},
        {package, R"(c:\program files\windowsapps\tavolin_1.0.0.0_x64__8wekyb3d8bbw)", false, "shorter"},
        {package, "", false, "no executable path"},
        {"c:\\\xc3\xa4pfel", "c:\\\xc3\xa4pfel\\tavolin.exe", true, "a non-ASCII folder name"},
        {"c:\\\xc3\xa4pfel", "c:\\\xc3\xa4pfelbaum\\tavolin.exe", false, "a longer non-ASCII folder name"},
        // The caller lower-cases both; in any other case they differ as bytes.
        {package, R"(C:\Program Files\WindowsApps\Tavolin_1.0.0.0_x64__8wekyb3d8bbwe\Tavolin.exe)", false,
         "not lower-cased"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure, since the loop reports the same line for each of them.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(executable_in_package(c.package, c.executable), c.inside);
    }
}

}  // namespace
