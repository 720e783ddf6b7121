#pragma once
// Text on its way to and from the clipboard: the line breaks other programs
// expect there, the Unicode text block read back, and the grabbed text made
// ready for the quick-add editor.
#include <span>
#include <string>
#include <string_view>

// Every line break becomes CR LF: CR LF and a lone LF alike. A lone CR stays.
std::string with_crlf_line_breaks(std::string_view text);

// The text of a CF_UNICODETEXT block: UTF-16LE units up to the first zero unit
// (or the end of the block, an odd last byte ignored), as UTF-8 with every
// unpaired surrogate replaced by U+FFFD.
std::string text_of_unicode_block(std::span<const unsigned char> block);

// The grabbed text as the editor shows it: Unicode white space trimmed at both
// ends, then every line break made CR LF.
std::string prepare_grabbed_text(std::string_view text);
