#pragma once
// Which way a paragraph reads: from its first strong character, as the edit
// control and the browsers' automatic direction decide it. Digits, spaces,
// punctuation, symbols and combining marks are not strong and take no part;
// nor does what stands between an isolate's opening mark and its end (U+2066
// to U+2068 ... U+2069). A text without a strong character reads left to
// right, the direction of every interface language.
#include <string_view>

enum class StrongDirection { None, LeftToRight, RightToLeft };

// The strong direction of one code point, or None where it has none.
StrongDirection strong_direction(char32_t code);

// The direction of the first strong character of UTF-8 text; ill-formed
// sequences are passed over like neutral characters.
StrongDirection first_strong_direction(std::string_view text);

inline bool reads_right_to_left(std::string_view text) {
    return first_strong_direction(text) == StrongDirection::RightToLeft;
}
