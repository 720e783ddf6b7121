#include "platform/console.h"

// On Windows these live in console_win.cpp.
#if !defined(_WIN32)

std::vector<std::string> utf8_command_line_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

void use_binary_standard_output() {}

#endif
