/*
 * Scales icon sizes 16 and 32 from a 96 DPI minimum; 144 gives 24 and 48.
 */
#include "services/app_icon_size.h"

namespace {
std::int32_t scaled(std::int32_t size, std::uint32_t dpi) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(size) * dpi / 96);
}
}  // namespace

AppIconSizes app_icon_sizes(std::uint32_t dpi) {
    if (dpi < 96) dpi = 96;
    return {scaled(16, dpi), scaled(32, dpi)};
}
