// The command-line splitting against the system's own splitter, on lines
// where the documented rules leave no room (doubled quotes inside a quoted
// stretch are left out: older system versions treat them differently).
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "platform/system_memory_win.h"

namespace {
std::vector<std::u16string> system_split(const std::wstring& line) {
    int count = 0;
    const LocalMemory<LPWSTR> arguments(CommandLineToArgvW(line.c_str(), &count));
    std::vector<std::u16string> result;
    for (int i = 0; arguments && i < count; ++i) {
        const std::wstring argument = arguments.get()[i];
        result.emplace_back(argument.begin(), argument.end());
    }
    return result;
}
}  // namespace

TEST(CommandLine, AgreesWithTheSystemSplitter) {
    const wchar_t* lines[] = {
        L"Tavolin.exe",
        L"\"C:\\Program Files\\Tavolin\\Tavolin.exe\" --uninstall",
        L"C:\\dir\\Tavolin.exe  one\ttwo   three",
        L"a.exe \"one two\" three",
        L"a.exe \"\" x",
        L"a.exe ab\"c d\"e",
        L"a.exe \"a b",
        L"a.exe C:\\x\\\\y\\",
        L"a.exe a\\\\\"b c\"",
        L"a.exe a\\\\\\\"b c",
        L"a.exe \\\"x\\\"",
        L"a.exe \"a \\\" b\"",
        L"a.exe \"x\\\\\\\\\" y",
        L"\"C:\\dir\\\" x",
    };
    for (const wchar_t* line : lines) {
        const std::wstring text = line;
        EXPECT_EQ(split_command_line(std::u16string(text.begin(), text.end()), u"unused"), system_split(text))
            << std::string(text.begin(), text.end());
    }
}
