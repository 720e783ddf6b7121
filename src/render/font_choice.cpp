#include "render/font_choice.h"

namespace {
constexpr std::uint16_t lang_chinese = 0x04;
constexpr std::uint16_t lang_japanese = 0x11;
}  // namespace

std::vector<std::string_view> text_family_candidates(std::uint16_t primary_language) {
    if (primary_language == lang_japanese || primary_language == lang_chinese) {
        const std::string_view cjk = primary_language == lang_japanese ? "Noto Sans CJK JP" : "Noto Sans CJK SC";
        return {ui_font_family, "Droid Sans Fallback", cjk, "WenQuanYi Micro Hei", "DejaVu Sans", "Liberation Sans"};
    }
    return {ui_font_family, "DejaVu Sans", "Liberation Sans", "Noto Sans", "Droid Sans Fallback"};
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
