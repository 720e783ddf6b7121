#pragma once
#include "render/canvas.h"

// A text layout, its metrics or a measurement could not be made (E_FAIL).
inline constexpr DrawStatus draw_layout_failed = static_cast<DrawStatus>(0x80004005u);
