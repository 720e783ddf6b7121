#include "startup/package_path.h"

bool executable_in_package(std::string_view package_path_lower, std::string_view executable_path_lower) {
    while (!package_path_lower.empty() && package_path_lower.back() == '\\') package_path_lower.remove_suffix(1);
    // A backslash never occurs inside a longer UTF-8 sequence, so comparing
    // bytes finds the folder boundary exactly.
    if (executable_path_lower.size() <= package_path_lower.size()) return false;
    if (executable_path_lower.substr(0, package_path_lower.size()) != package_path_lower) return false;
    return executable_path_lower[package_path_lower.size()] == '\\';
}
