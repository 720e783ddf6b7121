#pragma once
// Whether the running executable lies inside the package's folder: the test
// that tells a packaged start from the same executable run unpackaged.
#include <string_view>

// Both paths in UTF-8, already lower-cased (the caller lower-cases them with
// the system's full Unicode rules). The package path may end in backslashes;
// the executable counts as inside when its path begins with the package
// path and a backslash follows.
bool executable_in_package(std::string_view package_path_lower, std::string_view executable_path_lower);
