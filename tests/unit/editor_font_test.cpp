#include "services/editor_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr std::uint16_t english = 0x09;
constexpr std::uint16_t japanese = 0x11;
constexpr std::uint16_t chinese = 0x04;

FamilyInstalled installed_of(std::set<std::string> families) {
    return [families](std::string_view family) { return families.count(std::string(family)) != 0; };
}

TEST(EditorFont, TheLanguagesFaceFirstThenTheFallbacksOnce) {
    const std::vector<std::string_view> latin = editor_face_candidates("Segoe UI", english);
    ASSERT_FALSE(latin.empty());
    EXPECT_EQ(latin.front(), "Segoe UI");
    EXPECT_EQ(std::count(latin.begin(), latin.end(), "Segoe UI"), 1);
    const std::vector<std::string_view> ja = editor_face_candidates("Yu Gothic UI", japanese);
    EXPECT_EQ(ja.front(), "Yu Gothic UI");
    EXPECT_NE(std::find(ja.begin(), ja.end(), "Droid Sans Fallback"), ja.end());
}

TEST(EditorFont, AMissingFaceGivesWayToAnInstalledFamilyWithTheLanguagesGlyphs) {
    struct Case {
        const char* face;
        std::uint16_t language;
        std::set<std::string> installed;
        std::string_view expected;
    };
    const Case cases[] = {
        {"Yu Gothic UI", japanese, {"Yu Gothic UI", "Segoe UI"}, "Yu Gothic UI"},
        {"Yu Gothic UI", japanese, {"Segoe UI", "DejaVu Sans", "Droid Sans Fallback"}, "Segoe UI"},
        {"Yu Gothic UI", japanese, {"DejaVu Sans", "Droid Sans Fallback"}, "Droid Sans Fallback"},
        {"Microsoft YaHei UI", chinese, {"DejaVu Sans", "Noto Sans CJK SC"}, "Noto Sans CJK SC"},
        {"Segoe UI", english, {"Liberation Sans", "DejaVu Sans"}, "DejaVu Sans"},
        {"Segoe UI", english, {}, "Segoe UI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(choose_editor_face(c.face, c.language, installed_of(c.installed)), c.expected);
    }
}

}  // namespace
