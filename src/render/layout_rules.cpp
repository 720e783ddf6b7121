#include "render/layout_rules.h"

#include <algorithm>
#include <cstdint>

bool is_stacked(const Settings& settings, float width, float height) {
    if (settings.view != ViewMode::Both) return false;
    if (settings.layout == ListLayout::Left) return false;
    if (settings.layout == ListLayout::Top) return true;
    // The sum is taken in whole DIP before it is compared.
    const std::int64_t room = static_cast<std::int64_t>(settings.list_width) + calendar_min_width;
    return height * 1.15f > width || static_cast<double>(width) < static_cast<double>(room);
}

float laid_list_width(const Settings& settings, float width) {
    const auto saved = static_cast<float>(settings.list_width);
    const float room = width - static_cast<float>(calendar_min_width);
    // Written so that a size that is not a number leaves the saved width.
    if (!(room < saved)) return saved;
    return std::min(saved, std::max(room, static_cast<float>(list_min_width)));
}

SizeI minimum_size_dip(const Settings& settings, float width, float height) {
    // Beside the calendar the list gives way down to its minimum first.
    const std::int32_t with_list = list_min_width + calendar_min_width;
    std::int32_t min_width = calendar_alone_min_width;
    if (settings.view == ViewMode::ListOnly) {
        min_width = 200;
    } else if (settings.view == ViewMode::CalendarOnly || settings.layout == ListLayout::Left) {
        min_width = with_list;
    }
    const std::int32_t min_height = is_stacked(settings, width, height) ? 440 : 280;
    return {min_width, min_height};
}
