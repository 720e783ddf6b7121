#pragma once
// The one rule of well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF), shared by the task store, the data file, the
// editor, the clipboard and the conversion to UTF-16 for the system.
#include <cstddef>
#include <string>
#include <string_view>

// One step through UTF-8 text at an offset before its end: the length of the
// well-formed sequence that starts there; or, where none does, the length of
// the longest start of one (at least the one byte), which a reader that
// replaces ill-formed text puts one U+FFFD for.
struct Utf8Step {
    std::size_t length = 0;
    bool valid = false;
    bool operator==(const Utf8Step&) const = default;
};
Utf8Step utf8_step(std::string_view bytes, std::size_t offset);

// The scalar value of a well-formed sequence (as utf8_step found it).
char32_t utf8_scalar(std::string_view sequence);

// The length of the valid sequence that starts at bytes[offset], or 0 when
// none does.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t offset);

// The offset of the first byte that does not start a valid sequence, or npos.
std::size_t find_invalid_utf8(std::string_view bytes);

inline bool is_valid_utf8(std::string_view bytes) { return find_invalid_utf8(bytes) == std::string_view::npos; }

// The text with every invalid sequence replaced by U+FFFD.
std::string repair_utf8(std::string_view bytes);

// The byte length of the white-space character that starts at, or ends at,
// the given offset of valid UTF-8 text; 0 when there is none.
std::size_t white_space_at(std::string_view text, std::size_t offset);
std::size_t white_space_before(std::string_view text, std::size_t end);

// Whether the text is well-formed UTF-16 (no unpaired surrogate).
bool is_valid_utf16(std::u16string_view text);
