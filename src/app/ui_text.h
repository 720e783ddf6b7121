#pragma once
// The fixed catalogue of interface texts, one record per language, and the
// process-wide current language.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t ui_text_count = 83;
inline constexpr std::size_t language_count = 7;

struct UiText {
    std::array<std::string_view, ui_text_count> texts;  // UTF-8, not NUL-terminated
    std::uint16_t primary_language;                     // Windows primary language id
    std::uint8_t week_starts_sunday;                    // 1: weeks start on Sunday
    std::uint8_t year_of_first_day;                     // 1: a range caption shows its first day's year
    std::string_view text(std::size_t entry) const { return texts[entry]; }
};

// Records in the fixed order: en, es, pt, de, fr, ja, zh.
const UiText& ui_text_record(std::size_t language_index);

// The choice of language from a stored code and the display language's
// primary language id (low 10 bits of the UI language). Pure.
std::size_t choose_language(std::optional<std::string_view> stored_code, std::uint16_t display_primary_language);

// Sets the current language; reads the user's display language (Windows side).
void pick_language(std::optional<std::string_view> stored_code);
// Sets the current language from a known display language (used by pick_language and tests).
void pick_language_with_display(std::optional<std::string_view> stored_code, std::uint16_t display_primary_language);

std::size_t current_language();
const UiText& current_ui_text();
std::string_view current_text(std::size_t entry);

// UTF-8 to UTF-16 (invalid UTF-8 becomes U+FFFD); the Windows side's to_wide
// adds the terminating NUL as a std::wstring.
std::u16string utf8_to_utf16(std::string_view text);
