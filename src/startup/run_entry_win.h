#pragma once
// The Run value in the current user's registry: read, written and deleted.
// Setup uses the same calls with the installed executable and other names.
#include <optional>
#include <string>
#include <string_view>

// The Run key under HKEY_CURRENT_USER.
inline constexpr wchar_t run_key_path[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The running executable's path in double quotes; two double quotes when the
// path cannot be had.
std::string startup_command_line();

// Whether the value exists as a string of at most 1023 characters that
// matches the expected command line (run_text_matches). Every failure reads as false.
bool run_entry_matches(std::string_view value_name, std::string_view expected_command_line);

// With a command line, writes it as the value; when that fails the user is
// warned that start-up could not be turned on, and false is returned. With
// nothing, deletes the value; a value that is not there is no failure, and
// the result is always true.
bool write_run_entry(std::string_view value_name, std::optional<std::string_view> command_line);
