#pragma once
// Where the editor goes and how big it is, in screen pixels, for each mode:
// the popup, the EDIT inside it, the bands above and below it, the copy
// button, and the growth with the number of lines. Pure: the window side
// reads the panel, the monitor and the line count and applies the answer.
#include <cstdint>
#include <optional>

#include "model/geometry.h"
#include "state/app_state.h"

// What a mode looks like, in DIP where it is a length.
struct EditorLook {
    bool in_place = false;  // over a row of the panel, owned by it
    bool topmost = false;   // above every other program
    float text_font = 13;
    float base_height = 28;
    float caption_band = 0;
    float hint_band = 0;
    std::int32_t text_limit = 200000;  // UTF-16 units
    bool zero_margins = false;         // the EDIT's inner margins set to 0
    bool scroll_bar = false;           // a vertical scroll bar when needed
};
EditorLook editor_look(EditorMode mode);

inline constexpr float editor_caption_font = 12.5f;  // DIP, every mode
inline constexpr std::int32_t editor_max_lines = 6;  // the in-place and quick-add editors grow to this

// DIP to pixels: rounded half away from zero, or truncated.
std::int32_t px_round(float dip, float scale);
std::int32_t px_trunc(float dip, float scale);

// The in-place popup over a row region (DIP, panel client) of the panel.
RectI in_place_rect(RectI panel, RectF region, float scale);

// Where a task row draws its text: this far right of its text region's left
// and below the row's top, in DIP; the text wraps 6 DIP before the region's
// right.
inline constexpr float row_text_left = 2;
inline constexpr float row_text_top = 4;
inline constexpr float row_text_right_gap = 6;
// The editor of a task's text, over the row's text region: its EDIT, without
// inner margins, sits this far inside the popup (pixels), so that the text
// starts on the very pixel where the row's text started and wraps where it
// wrapped; the popup reaches as far beyond the text on its left.
PointI row_edit_inset(float scale);
RectI row_edit_rect(RectI panel, RectF text_region, float scale);
// The prompt editor: centred on the panel's window, kept inside the work area.
RectI prompt_rect(RectI work_area, RectI panel_window, float scale);
// The quick-add editor at its base height: centred across the work area, a
// quarter of the way down.
RectI quick_add_rect(RectI work_area, float scale);

struct EditorBands {
    std::int32_t caption = 0;
    std::int32_t hint = 0;
    bool operator==(const EditorBands&) const = default;
};
EditorBands editor_bands(EditorMode mode, float scale);

// The EDIT as first placed, relative to the popup.
RectI edit_child_rect(EditorMode mode, SizeI popup, EditorBands bands, float scale);

// The in-place and quick-add editors fitted to their lines: the popup grows
// by a line per line up to six, upwards once it would come closer to the
// bottom limit than a quarter of its base height.
struct EditorFit {
    RectI popup;                // screen pixels
    RectI edit;                 // relative to the popup
    bool scroll_to_top = true;  // every line shows: keep the first in view
    bool operator==(const EditorFit&) const = default;
};
// stored: the popup as placed (its height is the base height); edit_width:
// the EDIT's current client width; edit_origin: where the EDIT goes in the
// popup, or nothing to centre it (across, and its first line in the base
// height below the caption band).
EditorFit fit_growing_editor(RectI stored, std::int32_t line_height, EditorBands bands, std::int32_t bottom_limit,
                             std::int32_t line_count, std::int32_t edit_width,
                             std::optional<PointI> edit_origin = std::nullopt);

// The prompt editor keeps its size; its scroll bar shows only for a text
// taller than its box.
bool prompt_needs_scroll_bar(std::int32_t line_height, std::int32_t line_count, std::int32_t client_height);

// Painting and hit testing of the popup modes, in client pixels.
RectI caption_text_rect(SizeI client, EditorBands bands, float scale);
RectI copy_button_rect(SizeI client, EditorBands bands, float scale);
std::int32_t copy_button_corner(float scale);
RectI hint_text_rect(EditorMode mode, SizeI client, EditorBands bands, float scale);
bool in_caption_band(std::int32_t client_y, EditorBands bands);

// After the popup was dragged by its caption: the stored rectangle follows
// the window's left, top and right, and its bottom moves with its top.
RectI moved_editor_rect(RectI stored, RectI window);
