#pragma once
// The Run value that starts the program with Windows: the text it holds and
// when a stored text counts as pointing at the program.
#include <cstddef>
#include <string>
#include <string_view>

// The value's name in the current user's Run key.
inline constexpr std::string_view run_value_name = "Tavolin";

// The command line stored in the value: the full path in double quotes and
// nothing else. An empty path gives two double quotes.
std::string quoted_command_line(std::string_view path_utf8);

// Whether the stored text (UTF-8) is the expected command line: the same
// bytes, except that ASCII letters match in either case (the drive letter and
// folder names are often stored in another case). Nothing else is normalised:
// a path without quotes or with an argument after them does not match.
bool run_text_matches(std::string_view stored_utf8, std::string_view expected_utf8);

// The UTF-16 units of the text the registry returned in byte_count bytes,
// its terminating zero dropped (0 when fewer than two bytes came back).
std::size_t run_text_units(std::size_t byte_count);
