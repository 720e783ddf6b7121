#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include "platform/console.h"
#include "platform/system_memory_win.h"
#include "platform/utf_win.h"

std::vector<std::string> utf8_command_line_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    int count = 0;
    const LocalMemory<wchar_t*> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide) {
        // Out of memory: the code-page arguments are better than none.
        for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
        return args;
    }
    for (int i = 0; i < count; ++i) args.push_back(to_utf8(wide.get()[i]));
    return args;
}

void use_binary_standard_output() { _setmode(_fileno(stdout), _O_BINARY); }
