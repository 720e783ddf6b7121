/*
 * Turns saved settings into panel rectangles and back: DIP sizes become pixels through the scale
 * and are held to a monitor's work area. To fit a panel, the caller finds the monitor nearest to
 * fitted_reference and passes its work area to fitted_rect; set_size_from_rect goes the other way
 * and stores a rectangle as settings. The fitting and restoring sums run in 64 bits and are
 * clamped at the end, so extreme coordinates don't wrap around.
 */
#include "panel/panel_geometry.h"

#include <algorithm>

SizeF dip_size(RectI rect, float scale) {
    const double w = static_cast<double>(rect.right) - rect.left;
    const double h = static_cast<double>(rect.bottom) - rect.top;
    return {static_cast<float>(w / scale), static_cast<float>(h / scale)};
}

// The minimum is capped by the work area's size, so on a small screen it can't exceed the maximum
// answered with it. A work area starting at x = 60 on a monitor starting at 0 gives a
// max_position.x of 60.
MinMaxSizes panel_min_max(const Settings& settings, float scale, float width, float height, RectI monitor,
                          RectI work_area) {
    MinMaxSizes sizes;
    sizes.max_size = {work_area.width(), work_area.height()};
    sizes.max_position = {work_area.left - monitor.left, work_area.top - monitor.top};
    const SizeI minimum = minimum_size_dip(settings, width, height);
    sizes.min_track_size = {
        std::min(truncate_to_i32(static_cast<double>(minimum.width) * scale), sizes.max_size.x),
        std::min(truncate_to_i32(static_cast<double>(minimum.height) * scale), sizes.max_size.y),
    };
    return sizes;
}

namespace {

struct PixelSize {
    std::int32_t width, height;
};

// The 12 DIP added to the list's width here are the same 12 that set_size_from_rect takes off; the
// two must change together, or a list-only panel would change width with each save.
PixelSize fitted_pixel_size(const Settings& settings, float scale) {
    const double width_dip =
        settings.view == ViewMode::ListOnly ? static_cast<double>(settings.list_width) + 12 : settings.size.width;
    return {round_to_i32(width_dip * scale), round_to_i32(static_cast<double>(settings.size.height) * scale)};
}

}  // namespace

RectI fitted_reference(const Settings& settings, float scale) {
    if (!settings.position) return {0, 0, 1, 1};
    const PixelSize size = fitted_pixel_size(settings, scale);
    // A saved position near the end of the range must not wrap around.
    return {settings.position->x, settings.position->y, clamp_to_i32(std::int64_t{settings.position->x} + size.width),
            clamp_to_i32(std::int64_t{settings.position->y} + size.height)};
}

RectI fitted_rect(const Settings& settings, float scale, RectI work_area) {
    const PixelSize size = fitted_pixel_size(settings, scale);
    const std::int64_t wl = work_area.left, wt = work_area.top, wr = work_area.right, wb = work_area.bottom;
    const std::int64_t margin = settings.position ? 0 : round_to_i32(24.0 * scale);

    const std::int64_t width = std::min<std::int64_t>(size.width, wr - wl);
    // Without a position the start lies far to the right, so the next line picks the right edge
    // less the margin: 1040 pixels wide in a work area from 0 to 1920 at scale 1 gives 1920 - 1040
    // - 24 = 856.
    const std::int64_t x0 = settings.position ? settings.position->x : 0x1FFFFFFF;
    std::int64_t left = std::min(x0, wr - width - margin);
    // Comes last so that the left edge wins: an unplaced panel 1910 wide in the same work area
    // would start at -14 and is moved to 0.
    left = std::max(left, wl);

    const std::int64_t height = std::min<std::int64_t>(size.height, wb - wt);
    const std::int64_t y0 = settings.position ? settings.position->y : 0;
    std::int64_t top = std::max(y0, wt + margin);
    top = std::min(top, wb - height);
    top = std::max(top, wt);

    return {clamp_to_i32(left), clamp_to_i32(top), clamp_to_i32(left + width), clamp_to_i32(top + height)};
}

void set_size_from_rect(Settings& settings, RectI rect, float scale) {
    const std::int32_t width = round_to_i32((static_cast<double>(rect.right) - rect.left) / scale);
    const std::int32_t height = round_to_i32((static_cast<double>(rect.bottom) - rect.top) / scale);
    settings.position = PointI{rect.left, rect.top};
    settings.size.height = height;
    if (settings.view == ViewMode::ListOnly) {
        // The list-only panel is the list: its width follows, and the saved
        // (full) width moves by the same amount so the calendar keeps its share.
        const std::int32_t new_list = clamp_to_i32(std::int64_t{width} - 12);
        // With a saved list of 300 and a full width of 1040, a list-only panel dragged to 412
        // gives a list of 400, a change of 100 and a full width of 1140.
        const std::int64_t change = std::int64_t{new_list} - settings.list_width;
        settings.list_width = new_list;
        settings.size.width = clamp_to_i32(settings.size.width + change);
    } else {
        settings.size.width = width;
    }
}

// Only sizes are compared, not positions, and a larger panel counts too. For a work area 1920
// wide, 1912 passes and 1911 doesn't.
bool fills_work_area(RectI panel, RectI work_area) {
    const std::int64_t w = std::int64_t{panel.right} - panel.left;
    const std::int64_t h = std::int64_t{panel.bottom} - panel.top;
    return w >= std::int64_t{work_area.right} - work_area.left - 8 &&
           h >= std::int64_t{work_area.bottom} - work_area.top - 8;
}

std::optional<RectI> restore_rect(const Settings& settings, RectI panel, float scale, RectI work_area) {
    std::int64_t left, top, right, bottom;
    if (settings.restore_rect) {
        left = settings.restore_rect->left;
        top = settings.restore_rect->top;
        right = settings.restore_rect->right;
        bottom = settings.restore_rect->bottom;
    } else {
        if (!fills_work_area(panel, work_area)) return std::nullopt;
        const std::int64_t work_width = std::int64_t{work_area.right} - work_area.left;
        const std::int64_t work_height = std::int64_t{work_area.bottom} - work_area.top;
        // At scale 2 in a 1920 x 1040 work area, 2080 x 920 is cut to 1536 x 832.
        const std::int64_t width = std::min<std::int64_t>(round_to_i32(1040.0 * scale), work_width * 4 / 5);
        const std::int64_t height = std::min<std::int64_t>(round_to_i32(460.0 * scale), work_height * 4 / 5);
        left = (std::int64_t{work_area.left} + work_area.right - width) / 2;
        top = (std::int64_t{work_area.top} + work_area.bottom - height) / 2;
        right = left + width;
        bottom = top + height;
    }
    // Applies to a saved back rectangle as well: only its left, top and bottom are used then.
    if (settings.view == ViewMode::ListOnly) right = left + (std::int64_t{panel.right} - panel.left);
    return RectI{clamp_to_i32(left), clamp_to_i32(top), clamp_to_i32(right), clamp_to_i32(bottom)};
}

RectI restore_rect_at_pointer(RectI restore, RectI panel, HeaderDrag drag) {
    const std::int64_t width = std::int64_t{restore.right} - restore.left;
    const std::int64_t height = std::int64_t{restore.bottom} - restore.top;
    const std::int64_t panel_width = std::int64_t{panel.right} - panel.left;
    const std::int64_t divisor = panel_width < 2 ? 1 : panel_width;
    // Multiplied before dividing, to keep the fraction in whole numbers: pressed at 960 of a 1920
    // panel, a 1040 wide rectangle puts 520 left of the pointer. The divisor above is at least 1,
    // so an empty panel doesn't divide by zero.
    const std::int64_t left =
        std::int64_t{drag.pointer.x} - (std::int64_t{drag.pressed.x} - panel.left) * width / divisor;
    const std::int64_t top = std::int64_t{drag.pointer.y} - (std::int64_t{drag.pressed.y} - panel.top);
    return {clamp_to_i32(left), clamp_to_i32(top), clamp_to_i32(left + width), clamp_to_i32(top + height)};
}
