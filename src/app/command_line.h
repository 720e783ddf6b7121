#pragma once
// The command line and the executable's name decide the run mode.
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8_text.h"  // is_valid_utf16, which the checks here share

// Splits a command line by the Windows rules. An empty command line gives the
// program path alone.
std::vector<std::u16string> split_command_line(std::u16string_view command_line, std::u16string_view program_path);

enum class RunMode { Normal, Setup, Uninstall };

// "--uninstall" as a whole argument anywhere (the program path included) wins;
// then an executable whose name, without its last extension and in lower
// case, contains "setup"; otherwise normal mode. The comparison is on the
// UTF-16 units as given: an argument with an unpaired surrogate is never the
// switch.
[[nodiscard]] RunMode decide_run_mode(const std::vector<std::u16string>& arguments,
                                      std::u16string_view executable_path);

// The executable's file name without its last extension, as UTF-8 in lower
// case (ASCII letters folded; invalid UTF-16 becomes U+FFFD).
std::string executable_stem_lower(std::u16string_view executable_path);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);
