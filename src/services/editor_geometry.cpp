/*
 * Computes the pixel rectangles of the editor popup, its EDIT and its painted bands from DIP
 * constants and a scale. On opening, a mode's look gives the bands, one of the popup functions
 * gives the base rectangle, and edit_child_rect places the EDIT. For every mode but the prompt,
 * fit_growing_editor then recomputes popup and EDIT from that base rectangle and the line count.
 * Nothing is kept between calls, so the caller stores the rectangle and bands and passes them
 * back.
 */
#include "services/editor_geometry.h"

#include <algorithm>

#include "model/saturate.h"

namespace {

std::int32_t popup_width(RectI work_area, float scale) { return std::min(px_round(560, scale), work_area.width()); }

}  // namespace

// The values fill EditorLook by position, so reordering its fields changes what they mean here.
// Closed shares NewTask's in-place look.
EditorLook editor_look(EditorMode mode) {
    switch (mode) {
        case EditorMode::EditPrompt:
            return {false, false, 14, 420, 44, 48, 200000, true, true};
        case EditorMode::QuickAdd:
            return {false, true, 17, 44, 34, 34, 200000, true, false};
        case EditorMode::EditText:
            return {true, false, 13, 28, 0, 0, 500, true, false};
        case EditorMode::NewTask:
        case EditorMode::Closed:
            break;
    }
    return {true, false, 13, 28, 0, 0, 200000, false, false};
}

std::int32_t px_round(float dip, float scale) {
    // A double holds the product of two floats exactly, so the rounding sees the true half.
    return round_to_i32(static_cast<double>(dip) * static_cast<double>(scale));
}

std::int32_t px_trunc(float dip, float scale) {
    return truncate_to_i32(static_cast<double>(dip) * static_cast<double>(scale));
}

RectI in_place_rect(RectI panel, RectF region, float scale) {
    const std::int32_t left = panel.left + px_round(region.left, scale);
    const std::int32_t top = panel.top + px_round(region.top, scale);
    return {left, top, left + px_round(region.width(), scale), top + px_round(28, scale)};
}

PointI row_edit_inset(float scale) { return {px_round(row_text_right_gap, scale), px_round(row_text_top, scale)}; }

RectI row_edit_rect(RectI panel, RectF text_region, float scale) {
    const PointI inset = row_edit_inset(scale);
    // The text position is rounded as one sum and the inset taken off afterwards, so adding the
    // inset back lands on the same pixel. At scale 1.5 with a region left of 10, the text is at
    // 18, the popup at 9 and the EDIT 9 inside it.
    const std::int32_t left = panel.left + px_round(text_region.left + row_text_left, scale) - inset.x;
    const std::int32_t top = panel.top + px_round(text_region.top + row_text_top, scale) - inset.y;
    const std::int32_t right = panel.left + px_round(text_region.right, scale);
    // A very narrow region still leaves room for both insets, so the EDIT's width cannot go
    // negative.
    return {left, top, std::max(right, left + 2 * inset.x), top + px_round(28, scale)};
}

RectI prompt_rect(RectI work_area, RectI panel_window, float scale) {
    const std::int32_t w = popup_width(work_area, scale);
    const std::int32_t h = std::min(px_round(420, scale), work_area.height());
    const std::int32_t left =
        std::max(work_area.left, std::min((panel_window.left + panel_window.right - w) / 2, work_area.right - w));
    const std::int32_t top =
        std::max(work_area.top, std::min((panel_window.top + panel_window.bottom - h) / 2, work_area.bottom - h));
    return {left, top, left + w, top + h};
}

RectI quick_add_rect(RectI work_area, float scale) {
    const std::int32_t w = popup_width(work_area, scale);
    // The base height leaves out the bands; fit_growing_editor adds them.
    const std::int32_t h = px_round(44, scale);
    const std::int32_t left = (work_area.left + work_area.right - w) / 2;
    const std::int32_t top = work_area.top + work_area.height() / 4;
    return {left, top, left + w, top + h};
}

EditorBands editor_bands(EditorMode mode, float scale) {
    const EditorLook look = editor_look(mode);
    return {px_round(look.caption_band, scale), px_round(look.hint_band, scale)};
}

RectI edit_child_rect(EditorMode mode, SizeI popup, EditorBands bands, float scale) {
    const bool in_place = editor_look(mode).in_place;
    if (mode == EditorMode::EditText) {
        const PointI inset = row_edit_inset(scale);
        return {inset.x, inset.y, popup.width - inset.x, inset.y + popup.height};
    }
    const std::int32_t m = px_trunc(in_place ? 8 : 16, scale);
    if (mode == EditorMode::EditPrompt) {
        // Half a margin on the right leaves room for the scroll bar.
        return {m, bands.caption, popup.width - m / 2, popup.height - bands.hint};
    }
    // The width matters here, as it decides the wrapping; fit_growing_editor replaces the height
    // before the popup is shown.
    return {m, bands.caption, popup.width - m, bands.caption + popup.height};
}

EditorFit fit_growing_editor(RectI stored, std::int32_t line_height, EditorBands bands, std::int32_t bottom_limit,
                             std::int32_t line_count, std::int32_t edit_width, std::optional<PointI> edit_origin) {
    const std::int32_t w = stored.width();
    const std::int32_t h = stored.height();
    const std::int32_t n = std::clamp(line_count, 1, editor_max_lines);
    // Quick add at scale 1 with three lines of 20 gives 34 + 44 + 34 + 40 = 152. Starting from the
    // base height each time lets the popup shrink again when lines go.
    const std::int32_t height = bands.hint + h + bands.caption + line_height * (n - 1);
    const std::int32_t top = std::min(stored.top, bottom_limit - h / 4 - height);
    EditorFit fit;
    fit.popup = {stored.left, top, stored.left + w, top + height};
    const std::int32_t x = edit_origin ? edit_origin->x : (w - edit_width) / 2;
    const std::int32_t y = edit_origin ? edit_origin->y : (h - line_height) / 2 + bands.caption;
    fit.edit = {x, y, x + edit_width, y + n * line_height};
    // From six lines on the EDIT scrolls within them.
    fit.scroll_to_top = line_count < editor_max_lines;
    return fit;
}

bool prompt_needs_scroll_bar(std::int32_t line_height, std::int32_t line_count, std::int32_t client_height) {
    // The product is taken in 64 bits so that it cannot overflow; a text exactly as tall as the
    // box needs no bar.
    return static_cast<std::int64_t>(line_height) * line_count > client_height;
}

RectI caption_text_rect(SizeI client, EditorBands bands, float scale) {
    const std::int32_t margin = px_trunc(16, scale);
    return {margin, 0, client.width - margin, bands.caption};
}

RectI copy_button_rect(SizeI client, EditorBands bands, float scale) {
    const std::int32_t height = px_round(30, scale);
    // Centred in the hint band: a client height of 420 with a band of 48 gives 372 + 9 = 381.
    // Painting and hit testing both use this rectangle.
    const std::int32_t top = client.height - bands.hint + (bands.hint - height) / 2;
    return {client.width - px_round(184, scale), top, client.width - px_round(16, scale), top + height};
}

std::int32_t copy_button_corner(float scale) { return px_trunc(14, scale); }

RectI hint_text_rect(EditorMode mode, SizeI client, EditorBands bands, float scale) {
    const std::int32_t margin = px_trunc(16, scale);
    const std::int32_t right =
        mode == EditorMode::EditPrompt ? copy_button_rect(client, bands, scale).left - margin : client.width - margin;
    return {margin, client.height - bands.hint, right, client.height};
}

// A band of 0 contains no point, so the in-place editors cannot be dragged.
bool in_caption_band(std::int32_t client_y, EditorBands bands) { return client_y >= 0 && client_y < bands.caption; }

RectI moved_editor_rect(RectI stored, RectI window) {
    // The window may have grown by bands and lines, so its height is not taken over; stored must
    // keep the base height that fitting starts from.
    return {window.left, window.top, window.right, stored.bottom + (window.top - stored.top)};
}
