#pragma once
// The editor's face: the family the panel's rows draw task texts in, so that
// a text opened for editing keeps its look (and, where the named family is
// missing, an installed family with the language's glyphs: an editor in a
// face the system lacks shows boxes for Japanese and Chinese). Pure: the
// window side says which families are installed.
#include <cstdint>
#include <string_view>

#include "render/font_choice.h"

// The rows' choice for the language, given by its Windows primary language id.
std::string_view editor_face(std::uint16_t primary_language, const FamilyInstalled& installed);
