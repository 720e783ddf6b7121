#pragma once
// The notification icon's tooltip: the program's caption and, while one is
// registered, the quick-add hotkey in effect.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/ui_text.h"

// The tip field of the notification icon record holds this many UTF-16
// units, the terminating zero included.
inline constexpr std::size_t tray_tip_capacity = 128;

// The caption alone when no hotkey is in effect (0 or out of range); else the
// caption, a line feed, the quick-add label, ": " and the hotkey's name.
std::string tray_tooltip_text(std::uint32_t hotkey_in_effect, const UiText& texts);

// The text as the record's field: cut so that it stays zero-terminated,
// without splitting a surrogate pair, and zero-filled after it.
std::array<char16_t, tray_tip_capacity> tray_tip_field(std::u16string_view text);
