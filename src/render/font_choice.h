#pragma once
// Which installed family draws the text where a named family is missing.
// The named family is always tried first, so a system that has it uses it.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

inline constexpr std::string_view ui_font_family = "Segoe UI";
inline constexpr std::string_view fluent_icon_family = "Segoe Fluent Icons";
inline constexpr std::string_view mdl2_icon_family = "Segoe MDL2 Assets";

using FamilyInstalled = std::function<bool(std::string_view family)>;

// The text families to try, in order, for a language given by its Windows
// primary language id: Japanese and Chinese get families with CJK glyphs first.
std::vector<std::string_view> text_family_candidates(std::uint16_t primary_language);

// The first installed candidate; the first candidate when none is installed.
std::string_view choose_family(std::span<const std::string_view> candidates, const FamilyInstalled& installed);

// Code points first to last, both included.
struct CodeRange {
    char32_t first, last;
};

// Characters of these ranges that the text family lacks are drawn with the
// first installed family of the list.
struct FallbackMapping {
    std::vector<CodeRange> ranges;
    std::vector<std::string_view> families;
};

// Where the named text family is missing, the substitute chosen for it has
// no Hangul, kana or CJK ideographs (or, for Japanese and Chinese, few other
// scripts), and not every system finds those in other families by itself:
// the mappings, in order of priority, to installed families that carry them.
// Mappings whose families are all missing are left out, and so are the
// missing families of the others. Empty while the named family is installed.
std::vector<FallbackMapping> substitute_fallback(std::uint16_t primary_language, const FamilyInstalled& installed);

struct IconFamilyChoice {
    std::string_view family;
    // Neither icon family exists: the glyphs are drawn as shapes instead.
    bool vector_glyphs = false;
};

// Fluent Icons when installed, else MDL2 Assets; when neither exists the icon
// formats use the text family (so their layouts still work) and draw shapes.
IconFamilyChoice choose_icon_family(const FamilyInstalled& installed, std::string_view text_family);
