#pragma once
// Whether the program runs as a packaged application: it has a package
// identity and its executable lies inside the package's folder.
#include <string>
#include <string_view>

bool is_packaged();

// The path test of is_packaged with both paths given: each is lower-cased with
// the system's full Unicode rules, then compared.
bool package_contains_executable(std::wstring_view package_path, std::wstring_view executable_path);

// The text lower-cased by the system's locale-independent rules; the text
// unchanged if the system cannot do it.
std::wstring lower_case_text(std::wstring_view text);
