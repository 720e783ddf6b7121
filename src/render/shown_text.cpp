#include "render/shown_text.h"

#include "text/utf8_text.h"

namespace {

// At most this many characters are given back to keep a base with its marks;
// a text made of nothing but marks is then cut where it is.
constexpr std::size_t max_step_back = 32;

// Characters that belong to the one before them: combining marks of the
// common blocks, the joiners, variation selectors, emoji skin tones and tags.
bool attaches_to_previous(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05C7) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x0900 && c <= 0x0903) ||
           (c >= 0x093A && c <= 0x094F) || (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           c == 0x200C || c == 0x200D || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0x3099 && c <= 0x309A) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool is_continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Whether the character that starts at offset attaches to the one before it
// (or to a joiner before it: the character after a zero-width joiner belongs
// to the same cluster).
bool keeps_with_previous(std::string_view text, std::size_t offset, std::size_t previous) {
    const Utf8Step step = utf8_step(text, offset);
    if (step.valid && attaches_to_previous(utf8_scalar(text.substr(offset, step.length)))) return true;
    const Utf8Step before = utf8_step(text, previous);
    return before.valid && utf8_scalar(text.substr(previous, before.length)) == 0x200D;
}

std::size_t previous_start(std::string_view text, std::size_t offset) {
    std::size_t start = offset - 1;
    while (start > 0 && offset - start < 4 && is_continuation_byte(text[start])) --start;
    return start;
}

}  // namespace

std::string_view shown_text(std::string_view text) {
    std::size_t cut = 0;
    for (std::size_t count = 0; count < max_shown_characters; ++count) {
        if (cut >= text.size()) return text;
        cut += utf8_step(text, cut).length;
    }
    if (cut >= text.size()) return text;
    for (std::size_t steps = 0; steps < max_step_back && cut > 0; ++steps) {
        const std::size_t previous = previous_start(text, cut);
        if (!keeps_with_previous(text, cut, previous)) break;
        cut = previous;
    }
    return text.substr(0, cut);
}
