#pragma once
// The part of a task's text that a view laid out at a glance (a row, the drag
// card) hands to the text layout. A row shows a few lines at most, and the
// system's layout of a text of tens of thousands of characters is slow at
// best and fails outright at worst, so only the start is laid out; the store,
// the data file and the editor keep the whole text.
#include <cstddef>
#include <string_view>

// More than the widest panel's four lines can hold.
inline constexpr std::size_t max_shown_characters = 4000;

// The text up to max_shown_characters characters (Unicode scalar values).
// The cut falls between two characters, never inside a UTF-8 sequence, and
// so never inside a surrogate pair of the text converted to UTF-16; it steps
// back before a base character whose combining marks or joiners would be cut
// off it. A shorter text is given whole.
std::string_view shown_text(std::string_view text);
