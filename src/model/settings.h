#pragma once
// The user's choices; one field per key of the data file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct PointI {
    std::int32_t x = 0, y = 0;
    bool operator==(const PointI&) const = default;
};
struct SizeI {
    std::int32_t width = 0, height = 0;
    bool operator==(const SizeI&) const = default;
};
struct RectI {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RectI&) const = default;
};

struct Settings {
    std::optional<PointI> pos;  // screen pixels
    SizeI size{1040, 460};      // DIP, each 100-20000
    std::int32_t opacity = 70;  // percent, 20-100
    bool pin = false;
    bool lock = false;
    std::int32_t period = 7;          // 7, 14, 21 or 30
    std::optional<std::string> lang;  // one of the seven codes
    std::uint32_t hotkey = 1;         // 0-3, 0 off
    std::int32_t listh = 190;         // DIP, 60-10000
    std::uint32_t layout = 0;         // 0 auto, 1 left, 2 top
    std::uint32_t theme = 0;          // 0 dark, 1 blue, 2 light
    std::optional<RectI> back;        // screen pixels, left<right, top<bottom
    std::uint8_t view = 0;            // 0 both, 1 calendar hidden, 2 list hidden
    std::int32_t list = 230;          // DIP, 100-10000
    std::array<std::int32_t, 7> cols{100, 100, 100, 100, 100, 100, 100};
    bool operator==(const Settings&) const = default;
};
