#include "services/editor_font.h"

#include <algorithm>

std::vector<std::string_view> editor_face_candidates(std::string_view language_face, std::uint16_t primary_language) {
    std::vector<std::string_view> faces{language_face};
    for (const std::string_view family : text_family_candidates(primary_language)) {
        if (std::find(faces.begin(), faces.end(), family) == faces.end()) faces.push_back(family);
    }
    return faces;
}

std::string_view choose_editor_face(std::string_view language_face, std::uint16_t primary_language,
                                    const FamilyInstalled& installed) {
    const std::vector<std::string_view> faces = editor_face_candidates(language_face, primary_language);
    return choose_family(faces, installed);
}
