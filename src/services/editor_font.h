#pragma once
// The editor's face: the language's interface face, or an installed family
// with the language's glyphs where that face is missing (an editor in a face
// the system lacks shows boxes for Japanese and Chinese). Pure: the window
// side says which families are installed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/font_choice.h"

// The faces to try in order: the language's own face first, then the
// families the panel's text falls back to for the language.
std::vector<std::string_view> editor_face_candidates(std::string_view language_face, std::uint16_t primary_language);

// The first installed candidate; the language's face when none is.
std::string_view choose_editor_face(std::string_view language_face, std::uint16_t primary_language,
                                    const FamilyInstalled& installed);
