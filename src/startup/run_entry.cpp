#include "startup/run_entry.h"

namespace {
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string quoted_command_line(std::string_view path_utf8) {
    std::string line;
    line.reserve(path_utf8.size() + 2);
    line += '"';
    line += path_utf8;
    line += '"';
    return line;
}

bool run_text_matches(std::string_view stored_utf8, std::string_view expected_utf8) {
    if (stored_utf8.size() != expected_utf8.size()) return false;
    for (std::size_t i = 0; i < stored_utf8.size(); ++i) {
        if (ascii_lower(stored_utf8[i]) != ascii_lower(expected_utf8[i])) return false;
    }
    return true;
}

std::size_t run_text_units(std::size_t byte_count) { return byte_count < 2 ? 0 : byte_count / 2 - 1; }
