#include "app/command_line.h"

namespace {
bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The program path ends at the first blank outside quotes; quotes only
// toggle, and backslashes are plain characters.
std::size_t read_program_path(std::u16string_view line, std::u16string& out) {
    bool quoted = false;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (is_blank(c) && !quoted) {
            break;
        } else {
            out.push_back(c);
        }
    }
    return i;
}
}  // namespace

std::vector<std::u16string> split_command_line(std::u16string_view line, std::u16string_view program_path) {
    if (line.empty()) return {std::u16string(program_path)};
    std::vector<std::u16string> arguments(1);
    std::size_t i = read_program_path(line, arguments[0]);

    std::u16string current;
    bool in_argument = false;  // an argument has started (also an empty quoted one)
    bool quoted = false;
    while (i < line.size()) {
        const char16_t c = line[i];
        if (is_blank(c) && !quoted) {
            if (in_argument) arguments.push_back(std::move(current));
            current.clear();
            in_argument = false;
            ++i;
            continue;
        }
        in_argument = true;
        if (c == u'\\') {
            std::size_t run = 0;
            while (i < line.size() && line[i] == u'\\') {
                ++run;
                ++i;
            }
            if (i < line.size() && line[i] == u'"') {
                current.append(run / 2, u'\\');
                if (run % 2 == 1) {
                    current.push_back(u'"');
                    ++i;
                }
                // An even run leaves the quote to act below.
            } else {
                current.append(run, u'\\');
            }
            continue;
        }
        if (c == u'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                // Two quotes inside a quoted stretch: one literal quote, still quoted.
                current.push_back(u'"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current.push_back(c);
        ++i;
    }
    if (in_argument) arguments.push_back(std::move(current));
    return arguments;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string executable_stem_lower(std::u16string_view executable_path) {
    const std::size_t slash = executable_path.find_last_of(u"\\/");
    std::u16string_view name = slash == std::u16string_view::npos ? executable_path : executable_path.substr(slash + 1);
    if (name != u"..") {
        const std::size_t dot = name.find_last_of(u'.');
        if (dot != std::u16string_view::npos) name = name.substr(0, dot);
    }
    std::string stem = utf16_to_utf8(name);
    for (char& c : stem) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return stem;
}

RunMode decide_run_mode(const std::vector<std::u16string>& arguments, std::u16string_view executable_path) {
    for (const std::u16string& argument : arguments) {
        if (argument == u"--uninstall") return RunMode::Uninstall;
    }
    if (executable_stem_lower(executable_path).find("setup") != std::string::npos) return RunMode::Setup;
    return RunMode::Normal;
}
