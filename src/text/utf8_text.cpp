/*
 * Judges UTF-8 in one place, by the lead byte's class and the range of the bytes after it, and
 * builds the length lookup, the search for bad bytes and the repair on that step. The lookup folds
 * the step's result into one number, where 0 means ill-formed. The white-space matchers compare
 * raw bytes and do no validation of their own. The UTF-16 check stands apart from the rest.
 */
#include "text/utf8_text.h"

#include <cstdint>
#include <cstring>

Utf8Step utf8_step(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) return {1, true};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's allowed range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {1, false};  // a continuation byte, C0, C1 or F5 and above
    }
    // Only the second byte has a range that depends on the lead. On failure the count covers the
    // bytes that still fitted: E2 82 41 gives {2, false}, which leaves 41 to be read as a
    // character of its own.
    for (std::size_t taken = 1; taken < length; ++taken) {
        if (i + taken >= bytes.size()) return {taken, false};
        const auto next = static_cast<unsigned char>(bytes[i + taken]);
        if (next < (taken == 1 ? low : 0x80) || next > (taken == 1 ? high : 0xBF)) return {taken, false};
    }
    return {length, true};
}

char32_t utf8_scalar(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead;
    // The lead keeps 7 - length bits of the value: 5, 4 or 3.
    char32_t value = lead & (0x7Fu >> sequence.size());
    // For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
    for (std::size_t k = 1; k < sequence.size(); ++k)
        value = (value << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3Fu);
    return value;
}

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t i) {
    const Utf8Step step = utf8_step(bytes, i);
    return step.valid ? step.length : 0;
}

std::size_t find_invalid_utf8(std::string_view bytes) {
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        // Runs of ASCII are the common case: test eight bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // The mask picks the top bit of all eight bytes alike, so byte order does not matter.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= size) break;
        // The word test may stop up to seven bytes before the non-ASCII byte, or because fewer
        // than eight bytes remain.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8_sequence_length(bytes, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string repair_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 8);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = utf8_sequence_length(bytes, i);
        if (length == 0) {
            // The replacement takes three bytes for one, so the result can outgrow the reserve;
            // the string then reallocates.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.data() + i, length);
            i += length;
        }
    }
    return out;
}

std::size_t white_space_at(std::string_view text, std::size_t offset) {
    // The offset must not exceed the size, or this unsigned subtraction wraps round. An offset
    // equal to the size gives 0.
    const std::size_t left = text.size() - offset;
    if (left == 0) return 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[offset + k]); };
    const unsigned char lead = byte(0);
    if ((lead >= 0x09 && lead <= 0x0D) || lead == 0x20) return 1;
    if (lead == 0xC2 && left >= 2) return byte(1) == 0x85 || byte(1) == 0xA0 ? 2 : 0;
    if (left < 3) return 0;
    const unsigned char second = byte(1), third = byte(2);
    switch (lead) {
        case 0xE1:  // U+1680
            return second == 0x9A && third == 0x80 ? 3 : 0;
        case 0xE2:  // U+2000-U+200A, U+2028, U+2029, U+202F, U+205F
            if (second == 0x80)
                return (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
            return second == 0x81 && third == 0x9F ? 3 : 0;
        case 0xE3:  // U+3000
            return second == 0x80 && third == 0x80 ? 3 : 0;
        default:
            return 0;
    }
}

std::size_t white_space_before(std::string_view text, std::size_t end) {
    // In valid UTF-8 a lead byte is never a continuation, so a match of a
    // whole white-space sequence right before end is that character.
    for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
        const std::size_t start = end - length;
        // Steps back over continuation bytes to the lead. For E3 80 80 with end 3, lengths 1 and 2
        // are skipped and length 3 matches; with end 2 the match of 3 differs from length 2 and
        // gives 0.
        if ((static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) continue;
        return white_space_at(text, start) == length ? length : 0;
    }
    return 0;
}

bool is_valid_utf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            // Skips the low half of the pair, so a low surrogate that the loop itself meets is
            // unpaired.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}
