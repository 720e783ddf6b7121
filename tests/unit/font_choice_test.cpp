#include "render/font_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

FamilyInstalled installed_of(std::set<std::string> families) {
    return [families = std::move(families)](std::string_view family) { return families.contains(std::string(family)); };
}

constexpr std::uint16_t english = 0x09, german = 0x07, japanese = 0x11, chinese = 0x04;

TEST(FontChoice, TheNamedFamilyIsAlwaysTriedFirst) {
    for (const std::uint16_t language : {english, german, japanese, chinese}) {
        const auto candidates = text_family_candidates(language);
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(candidates.front(), ui_font_family) << language;
        EXPECT_EQ(choose_family(candidates, installed_of({"Segoe UI", "DejaVu Sans", "Droid Sans Fallback"})),
                  ui_font_family);
    }
}

TEST(FontChoice, MissingFamilyFallsBackByLanguage) {
    const FamilyInstalled bench = installed_of(
        {"DejaVu Sans", "Liberation Sans", "Droid Sans Fallback", "IPAPGothic", "IPAGothic", "WenQuanYi Micro Hei"});
    const FamilyInstalled cjk_without_latin = installed_of({"DejaVu Sans", "Droid Sans Fallback"});
    const FamilyInstalled japanese_only = installed_of({"IPAGothic", "Droid Sans Fallback"});
    struct Case {
        std::uint16_t language;
        const FamilyInstalled& installed;
        std::string_view expected;
    };
    // Japanese and Chinese need a family with CJK and Latin glyphs; one with CJK
    // glyphs alone still beats a Latin family.
    for (const Case& c :
         {Case{english, bench, "DejaVu Sans"}, Case{german, bench, "DejaVu Sans"},
          Case{japanese, bench, "WenQuanYi Micro Hei"}, Case{chinese, bench, "WenQuanYi Micro Hei"},
          Case{japanese, japanese_only, "IPAGothic"}, Case{japanese, cjk_without_latin, "Droid Sans Fallback"},
          Case{chinese, cjk_without_latin, "Droid Sans Fallback"}}) {
        EXPECT_EQ(choose_family(text_family_candidates(c.language), c.installed), c.expected) << c.language;
    }
    EXPECT_EQ(choose_family(text_family_candidates(english), installed_of({"Liberation Sans"})), "Liberation Sans");
}

TEST(FontChoice, NothingInstalledKeepsTheNamedFamily) {
    EXPECT_EQ(choose_family(text_family_candidates(japanese), installed_of({})), ui_font_family);
    EXPECT_EQ(choose_family({}, installed_of({"DejaVu Sans"})), ui_font_family);
}

TEST(FontChoice, IconFamilyPrefersFluentThenMdl2ThenShapes) {
    struct Case {
        std::set<std::string> installed;
        std::string_view family;
        bool vector_glyphs;
    };
    const Case cases[] = {
        {{"Segoe Fluent Icons", "Segoe MDL2 Assets"}, fluent_icon_family, false},
        {{"Segoe Fluent Icons"}, fluent_icon_family, false},
        {{"Segoe MDL2 Assets"}, mdl2_icon_family, false},
        {{"DejaVu Sans"}, "DejaVu Sans", true},
    };
    for (const Case& c : cases) {
        const IconFamilyChoice choice = choose_icon_family(installed_of(c.installed), "DejaVu Sans");
        EXPECT_EQ(choice.family, c.family);
        EXPECT_EQ(choice.vector_glyphs, c.vector_glyphs);
    }
}

}  // namespace
