#include "services/editor_font.h"

#include <vector>

std::string_view editor_face(std::uint16_t primary_language, const FamilyInstalled& installed) {
    const std::vector<std::string_view> candidates = text_family_candidates(primary_language);
    return choose_family(candidates, installed);
}
