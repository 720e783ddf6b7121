#pragma once
// The sizes at which the shell asks for the program icon: the small icon (the
// notification area, the window's caption) and the large one (task switching),
// 16 and 32 pixels at 96 DPI, growing with the DPI.
#include <cstdint>

struct AppIconSizes {
    std::int32_t small = 16;
    std::int32_t large = 32;
    bool operator==(const AppIconSizes&) const = default;
};

// The sizes at a DPI (below 96 counts as 96), in whole pixels rounded down.
AppIconSizes app_icon_sizes(std::uint32_t dpi);
