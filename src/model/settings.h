#pragma once
// The user's choices. The data file's reader and writer map each field to its
// key in the file; nothing else knows the keys or the stored numbers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/geometry.h"

// Which parts of the panel show.
enum class ViewMode : std::uint8_t { Both, ListOnly, CalendarOnly };

// Where the undated list goes: beside the calendar or above it when the panel
// is narrow, or always one of them.
enum class ListLayout : std::uint8_t { Auto, Left, Top };

enum class Theme : std::uint8_t { Dark, Blue, Light };

// The quick-add hotkey choice.
enum class Hotkey : std::uint8_t { Off, WinAltN, CtrlShiftSpace, CtrlAltEnter };

struct Settings {
    std::optional<PointI> position;  // screen pixels
    SizeI size{1040, 460};           // DIP, each 100-20000
    std::int32_t opacity = 70;       // percent, 20-100
    bool pinned = false;
    bool locked = false;
    std::int32_t period_days = 7;         // 7, 14, 21 or 30
    std::optional<std::string> language;  // one of the seven codes
    Hotkey hotkey = Hotkey::WinAltN;
    std::int32_t list_height = 190;  // DIP, 60-10000; the list on top
    ListLayout layout = ListLayout::Auto;
    Theme theme = Theme::Dark;
    std::optional<RectI> restore_rect;  // screen pixels, left<right, top<bottom
    ViewMode view = ViewMode::Both;
    std::int32_t list_width = 230;  // DIP, 100-10000; the list on the left
    std::array<std::int32_t, 7> column_weights{100, 100, 100, 100, 100, 100, 100};
    bool operator==(const Settings&) const = default;
};
