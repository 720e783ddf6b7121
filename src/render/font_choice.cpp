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
