#include "render/font_choice.h"

namespace {
constexpr std::uint16_t lang_chinese = 0x04;
constexpr std::uint16_t lang_japanese = 0x11;
}  // namespace

std::vector<std::string_view> text_family_candidates(std::uint16_t primary_language) {
    // Without family fallback one family must carry both the CJK texts and the
    // Latin letters, digits and arrows of dates, chips and task texts; the last CJK choice has
    // no Latin letters and is only better than boxes for every character.
    if (primary_language == lang_japanese)
        return {ui_font_family, "WenQuanYi Micro Hei", "Noto Sans CJK JP", "IPAPGothic",
                "IPAGothic",    "Droid Sans Fallback", "DejaVu Sans"};
    if (primary_language == lang_chinese)
        return {ui_font_family, "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Droid Sans Fallback", "DejaVu Sans"};
    return {ui_font_family, "DejaVu Sans", "Liberation Sans", "Noto Sans", "Droid Sans Fallback"};
}

std::vector<FallbackMapping> substitute_fallback(std::uint16_t primary_language, const FamilyInstalled& installed) {
    if (installed(ui_font_family)) return {};
    const std::vector<CodeRange> hangul{
        {0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7AF}, {0xD7B0, 0xD7FF}};
    const std::vector<CodeRange> kana{{0x3040, 0x309F}, {0x30A0, 0x30FF}, {0x31F0, 0x31FF}, {0xFF65, 0xFF9F}};
    // Radicals, CJK punctuation and symbols, bopomofo, strokes, enclosed and
    // compatibility forms, the ideographs, and the full-width forms.
    const std::vector<CodeRange> cjk{{0x2E80, 0x2FFF}, {0x3000, 0x303F}, {0x3100, 0x312F}, {0x3190, 0x31EF},
                                     {0x3200, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF},
                                     {0xFE30, 0xFE4F}, {0xFF00, 0xFF64}, {0xFFA0, 0xFFEF}, {0x20000, 0x3134F}};
    // Greek, Cyrillic, Hebrew, Arabic and the other alphabets, punctuation,
    // arrows and symbols: what a CJK substitute may lack. Latin stays with the text family.
    const std::vector<CodeRange> other{{0x0370, 0x10FF}, {0x1200, 0x2BFF}, {0x1F000, 0x1FAFF}};

    const std::vector<std::string_view> japanese{"Noto Sans CJK JP", "IPAPGothic", "IPAGothic", "WenQuanYi Micro Hei",
                                                 "Droid Sans Fallback"};
    const std::vector<std::string_view> chinese{"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Droid Sans Fallback",
                                                "IPAPGothic", "IPAGothic"};
    const std::vector<FallbackMapping> all{
        {hangul, {"Noto Sans CJK KR", "WenQuanYi Micro Hei", "Droid Sans Fallback"}},
        {kana, japanese},
        {cjk, primary_language == lang_japanese ? japanese : chinese},
        {other, {"DejaVu Sans", "Liberation Sans", "Noto Sans"}},
    };
    std::vector<FallbackMapping> mappings;
    for (const FallbackMapping& mapping : all) {
        FallbackMapping kept{mapping.ranges, {}};
        for (const std::string_view family : mapping.families) {
            if (installed(family)) kept.families.push_back(family);
        }
        if (!kept.families.empty()) mappings.push_back(std::move(kept));
    }
    return mappings;
}

std::string_view choose_family(std::span<const std::string_view> candidates, const FamilyInstalled& installed) {
    if (candidates.empty()) return ui_font_family;
    for (const std::string_view family : candidates) {
        if (installed(family)) return family;
    }
    return candidates.front();
}

IconFamilyChoice choose_icon_family(const FamilyInstalled& installed, std::string_view text_family) {
    if (installed(fluent_icon_family)) return {fluent_icon_family, false};
    if (installed(mdl2_icon_family)) return {mdl2_icon_family, false};
    return {text_family, true};
}
