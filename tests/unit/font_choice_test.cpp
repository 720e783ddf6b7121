/*
 * Checks which font family is picked for text, for characters the text family lacks and for icons,
 * given a set of installed families. The tests state that set themselves through installed_of,
 * whose predicate goes to the functions under test. For text, the list from text_family_candidates
 * goes into choose_family; for fallback, the mappings from substitute_fallback go through
 * fallback_for, which resolves a single code point. bench_fonts is a shared set without the named
 * family, which is what makes substitute mappings appear.
 */
#include "render/font_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The set moves into the closure, so the predicate owns its names and outlives the argument. The
// view is turned into a std::string because this set's contains takes its key type, not a view.
FamilyInstalled installed_of(std::set<std::string> families) {
    return [families = std::move(families)](std::string_view family) { return families.contains(std::string(family)); };
}

// Windows primary language identifiers, with no sublanguage bits: the identifier 0x0409 for US
// English reduces to 0x09.
constexpr std::uint16_t english = 0x09, german = 0x07, japanese = 0x11, chinese = 0x04;

TEST(FontChoice, TheNamedFamilyIsAlwaysTriedFirst) {
    for (const std::uint16_t language : {english, german, japanese, chinese}) {
        const auto candidates = text_family_candidates(language);
        // front() on an empty vector is undefined, so an empty list has to end the test here.
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(candidates.front(), ui_font_family) << language;
        // A Latin and a CJK substitute are installed too, so the named family has to win by its
        // place in the list and not for want of a rival.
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
        // For Japanese text the bench set gives WenQuanYi Micro Hei although both IPA families are
        // installed; with that one gone, IPAGothic still comes before Droid Sans Fallback.
        EXPECT_EQ(choose_family(text_family_candidates(c.language), c.installed), c.expected) << c.language;
    }
    EXPECT_EQ(choose_family(text_family_candidates(english), installed_of({"Liberation Sans"})), "Liberation Sans");
}

TEST(FontChoice, NothingInstalledKeepsTheNamedFamily) {
    EXPECT_EQ(choose_family(text_family_candidates(japanese), installed_of({})), ui_font_family);
    // An installed family that is not among the candidates is not picked up: the empty list gives
    // the named family in spite of DejaVu Sans.
    EXPECT_EQ(choose_family({}, installed_of({"DejaVu Sans"})), ui_font_family);
}

// The first family of the first mapping whose ranges hold the code point.
std::optional<std::string_view> fallback_for(const std::vector<FallbackMapping>& mappings, char32_t code) {
    for (const FallbackMapping& mapping : mappings) {
        for (const CodeRange& range : mapping.ranges) {
            // Both ends belong to the range. front() relies on a mapping naming at least one
            // family.
            if (code >= range.first && code <= range.last) return mapping.families.front();
        }
    }
    return std::nullopt;
}

const std::set<std::string> bench_fonts{"DejaVu Sans", "Liberation Sans", "Droid Sans Fallback",
                                        "IPAPGothic",  "IPAGothic",       "WenQuanYi Micro Hei"};

TEST(FontFallback, MixedScriptsFindAnInstalledFamilyThatHasThem) {
    struct Case {
        std::uint16_t language;
        char32_t code;
        std::optional<std::string_view> family;
    };
    // One code point can resolve differently by language: U+4E2D goes to WenQuanYi Micro Hei for
    // English and to IPAPGothic for Japanese, with the same fonts installed.
    const Case cases[] = {
        {english, U'\uAC00', "WenQuanYi Micro Hei"},  // Hangul: the Japanese families have none
        {german, U'\uAC00', "WenQuanYi Micro Hei"},
        {english, U'\u3042', "IPAPGothic"},  // kana are drawn by a Japanese family
        {english, U'\u4E2D', "WenQuanYi Micro Hei"},
        {japanese, U'\u4E2D', "IPAPGothic"},  // ideographs in the Japanese forms for Japanese
        {chinese, U'\u4E2D', "WenQuanYi Micro Hei"},
        {german, U'\u3001', "WenQuanYi Micro Hei"},       // CJK punctuation
        {english, U'\uFF21', "WenQuanYi Micro Hei"},      // a full-width letter
        {english, U'\U00020000', "WenQuanYi Micro Hei"},  // beyond the basic plane
        {japanese, U'\u05D0', "DejaVu Sans"},             // Hebrew, which the CJK text family lacks
        {chinese, U'\u0416', "DejaVu Sans"},
        {english, U'A', std::nullopt},  // Latin stays with the text family
        {japanese, U'\u00E9', std::nullopt},
    };
    for (const Case& c : cases) {
        // std::hex comes after the language, so Japanese with U+4E2D reads "17 U+4e2d".
        SCOPED_TRACE(testing::Message() << c.language << " U+" << std::hex << static_cast<std::uint32_t>(c.code));
        EXPECT_EQ(fallback_for(substitute_fallback(c.language, installed_of(bench_fonts)), c.code), c.family);
    }
}

TEST(FontFallback, OnlyInstalledFamiliesAreNamed) {
    const auto only_droid = substitute_fallback(english, installed_of({"Droid Sans Fallback"}));
    ASSERT_FALSE(only_droid.empty());
    for (const FallbackMapping& mapping : only_droid) {
        // Compares the whole list, so a missing family behind the first one fails as well.
        EXPECT_EQ(mapping.families, std::vector<std::string_view>{"Droid Sans Fallback"});
    }
    EXPECT_EQ(fallback_for(only_droid, U'\u05D0'), std::nullopt);  // no family for the other alphabets
    EXPECT_EQ(fallback_for(only_droid, U'\uAC00'), "Droid Sans Fallback");
    EXPECT_TRUE(substitute_fallback(english, installed_of({})).empty());
}

TEST(FontFallback, TheSystemsOwnFallbackServesWhereTheNamedFamilyIsInstalled) {
    std::set<std::string> with_segoe = bench_fonts;
    with_segoe.insert("Segoe UI");
    for (const std::uint16_t language : {english, german, japanese, chinese}) {
        EXPECT_TRUE(substitute_fallback(language, installed_of(with_segoe)).empty()) << language;
    }
}

TEST(FontFallback, EachCharacterHasOneMapping) {
    const auto mappings = substitute_fallback(english, installed_of(bench_fonts));
    std::vector<CodeRange> all;
    for (const FallbackMapping& mapping : mappings) {
        for (const CodeRange& range : mapping.ranges) {
            EXPECT_LE(range.first, range.last);
            all.push_back(range);
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // The ends are inclusive, so ranges that share one code point overlap: 1-5 and 5-9
            // fail, 1-5 and 6-9 pass. Ranges inside one mapping are compared too.
            EXPECT_TRUE(all[i].last < all[j].first || all[j].last < all[i].first)
                << std::hex << static_cast<std::uint32_t>(all[i].first) << " and "
                << static_cast<std::uint32_t>(all[j].first);
        }
    }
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
        // The second argument is the text family, which is returned with vector_glyphs set when
        // neither icon family is installed.
        const IconFamilyChoice choice = choose_icon_family(installed_of(c.installed), "DejaVu Sans");
        EXPECT_EQ(choice.family, c.family);
        EXPECT_EQ(choice.vector_glyphs, c.vector_glyphs);
    }
}

}  // namespace
