#pragma once
// Console programs' arguments and output, the same on every platform.
#include <string>
#include <vector>

// The program's arguments in UTF-8, its own name first. Windows hands main
// its arguments in the ANSI code page, so there they are read again as UTF-16.
std::vector<std::string> utf8_command_line_arguments(int argc, char** argv);

// Standard output carries bytes unchanged (no LF to CR LF on Windows).
void use_binary_standard_output();
