#include "render/layout_rules.h"

#include <cstdint>

#include "model/saturate.h"

bool is_stacked(const Settings& settings, float width, float height) {
    if (settings.view != ViewMode::Both) return false;
    if (settings.layout == ListLayout::Left) return false;
    if (settings.layout == ListLayout::Top) return true;
    // The sum is taken in whole DIP before it is compared.
    const std::int64_t room = static_cast<std::int64_t>(settings.list_width) + calendar_min_width;
    return height * 1.15f > width || static_cast<double>(width) < static_cast<double>(room);
}

SizeI minimum_size_dip(const Settings& settings, float width, float height) {
    const std::int32_t with_list = clamp_to_i32(static_cast<std::int64_t>(settings.list_width) + calendar_min_width);
    std::int32_t min_width = 510;
    if (settings.view == ViewMode::ListOnly) {
        min_width = 200;
    } else if (settings.view == ViewMode::CalendarOnly || settings.layout == ListLayout::Left) {
        min_width = with_list;
    }
    const std::int32_t min_height = is_stacked(settings, width, height) ? 440 : 280;
    return {min_width, min_height};
}
