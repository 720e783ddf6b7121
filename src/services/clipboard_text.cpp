#include "services/clipboard_text.h"

#include <cstdint>

#include "text/utf8_text.h"

namespace {

void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr std::uint32_t replacement_character = 0xFFFD;
bool is_high_surrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string with_crlf_line_breaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR that starts a CR LF pair goes; its LF brings the pair back.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string text_of_unicode_block(std::span<const unsigned char> block) {
    const std::size_t units = block.size() / 2;
    const auto unit_at = [&](std::size_t k) {
        return static_cast<std::uint32_t>(block[2 * k]) | (static_cast<std::uint32_t>(block[2 * k + 1]) << 8);
    };
    std::string out;
    out.reserve(units);
    for (std::size_t k = 0; k < units; ++k) {
        const std::uint32_t unit = unit_at(k);
        if (unit == 0) break;
        if (is_high_surrogate(unit) && k + 1 < units && is_low_surrogate(unit_at(k + 1))) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unit_at(k + 1) - 0xDC00));
            ++k;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            append_utf8(out, replacement_character);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

std::string prepare_grabbed_text(std::string_view text) {
    std::size_t start = 0;
    while (const std::size_t length = white_space_at(text, start)) start += length;
    std::size_t end = text.size();
    while (end > start) {
        const std::size_t length = white_space_before(text, end);
        if (length == 0 || end - length < start) break;
        end -= length;
    }
    return with_crlf_line_breaks(text.substr(start, end - start));
}
