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

// A text opened for editing keeps the face the row showed it in: the rows'
// family, not the language's own interface face, and an installed family
// with the language's glyphs where the rows' family is missing.
TEST(EditorFont, TheEditorTakesTheFamilyTheRowsDrawTheTextIn) {
    struct Case {
        const char* label;
        std::uint16_t language;
        std::set<std::string> installed;
        std::string_view expected;
    };
    const Case cases[] = {
        {"English on Windows", english, {"Segoe UI", "Tahoma", "DejaVu Sans"}, "Segoe UI"},
        {"Japanese with its own face", japanese, {"Yu Gothic UI", "Segoe UI"}, "Segoe UI"},
        {"Chinese with its own face", chinese, {"Microsoft YaHei UI", "Segoe UI"}, "Segoe UI"},
        {"Japanese without the rows' family", japanese, {"Yu Gothic UI", "Droid Sans Fallback"}, "Droid Sans Fallback"},
        {"Japanese under Wine", japanese, {"DejaVu Sans", "Droid Sans Fallback"}, "Droid Sans Fallback"},
        {"Chinese under Wine", chinese, {"DejaVu Sans", "Noto Sans CJK SC"}, "Noto Sans CJK SC"},
        {"English under Wine", english, {"Liberation Sans", "DejaVu Sans"}, "DejaVu Sans"},
        {"nothing installed", english, {}, "Segoe UI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(editor_face(c.language, installed_of(c.installed)), c.expected);
    }
}

}  // namespace
