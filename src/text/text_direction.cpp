#include "text/text_direction.h"

#include <algorithm>
#include <iterator>

#include "text/utf8_text.h"

namespace {

struct Range {
    char32_t first, last;
};

// The blocks of the right-to-left scripts: Hebrew, Arabic, Syriac, Thaana,
// N'Ko, Samaritan, Mandaic and the Arabic extensions, their presentation
// forms, and the historic scripts of the supplementary planes.
constexpr Range right_to_left_blocks[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFE}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF},
};

// Inside those blocks, what is not strong: combining marks, the Arabic and
// extended Arabic-Indic digits, number signs, separators and other neutrals.
// Sorted.
constexpr Range weak_inside_right_to_left[] = {
    {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0600, 0x0607},
    {0x0609, 0x060A}, {0x060C, 0x060C}, {0x060E, 0x061A}, {0x064B, 0x066C}, {0x0670, 0x0670}, {0x06D6, 0x06E4},
    {0x06E7, 0x06ED}, {0x06F0, 0x06F9}, {0x0711, 0x0711}, {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x07EB, 0x07F3},
    {0x07F6, 0x07F9}, {0x07FD, 0x07FD}, {0x0816, 0x082D}, {0x0859, 0x085B}, {0x0890, 0x089F}, {0x08CA, 0x08FF},
    {0xFB1E, 0xFB1E}, {0xFB29, 0xFB29}, {0xFD3E, 0xFD3F}, {0xFDFD, 0xFDFF},
};

// Outside them, what is not strong: ASCII and Latin-1 other than letters,
// combining marks, spaces, punctuation, currency and other symbols, arrows,
// shapes, CJK punctuation, variation selectors, full-width punctuation and
// digits, emoji and tags. Sorted; every other code point counts as a letter
// of a left-to-right script.
constexpr Range neutral[] = {
    {0x0000, 0x0040},   {0x005B, 0x0060},   {0x007B, 0x00A9}, {0x00AB, 0x00B4}, {0x00B6, 0x00B9}, {0x00BB, 0x00BF},
    {0x00D7, 0x00D7},   {0x00F7, 0x00F7},   {0x02B9, 0x02BA}, {0x02C2, 0x02CF}, {0x02D2, 0x02DF}, {0x02E5, 0x02ED},
    {0x02EF, 0x036F},   {0x0483, 0x0489},   {0x2000, 0x200D}, {0x2010, 0x2070}, {0x2074, 0x207E}, {0x2080, 0x208E},
    {0x20A0, 0x20FF},   {0x2190, 0x2BFF},   {0x2E00, 0x2E7F}, {0x3000, 0x3004}, {0x3008, 0x3020}, {0x302A, 0x3030},
    {0xFE00, 0xFE6F},   {0xFEFF, 0xFEFF},   {0xFF00, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF},
    {0x1F000, 0x1FAFF}, {0xE0000, 0xE0FFF},
};

template <std::size_t N>
bool in_ranges(const Range (&ranges)[N], char32_t code) {
    // The first range that does not end before the code point.
    const Range* at = std::lower_bound(std::begin(ranges), std::end(ranges), code,
                                       [](const Range& range, char32_t c) { return range.last < c; });
    return at != std::end(ranges) && at->first <= code;
}

constexpr char32_t left_to_right_mark = 0x200E;
constexpr char32_t right_to_left_mark = 0x200F;
constexpr char32_t first_isolate_opening = 0x2066;  // LRI, then RLI and FSI
constexpr char32_t last_isolate_opening = 0x2068;
constexpr char32_t isolate_end = 0x2069;  // PDI

}  // namespace

StrongDirection strong_direction(char32_t code) {
    if (code == left_to_right_mark) return StrongDirection::LeftToRight;
    if (code == right_to_left_mark) return StrongDirection::RightToLeft;
    if (in_ranges(right_to_left_blocks, code)) {
        return in_ranges(weak_inside_right_to_left, code) ? StrongDirection::None : StrongDirection::RightToLeft;
    }
    if (in_ranges(neutral, code)) return StrongDirection::None;
    return StrongDirection::LeftToRight;
}

StrongDirection first_strong_direction(std::string_view text) {
    std::size_t isolates = 0;  // how deep inside isolates the reading is
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = utf8_step(text, i);
        if (step.valid) {
            const char32_t code = utf8_scalar(text.substr(i, step.length));
            if (code >= first_isolate_opening && code <= last_isolate_opening) {
                ++isolates;
            } else if (code == isolate_end) {
                if (isolates > 0) --isolates;
            } else if (isolates == 0) {
                const StrongDirection direction = strong_direction(code);
                if (direction != StrongDirection::None) return direction;
            }
        }
        i += step.length;
    }
    return StrongDirection::None;
}
