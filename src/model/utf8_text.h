#pragma once
// Strict UTF-8 checks shared by the task store and the data file: no overlong
// forms, no surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <string>
#include <string_view>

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
