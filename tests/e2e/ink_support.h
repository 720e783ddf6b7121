#pragma once
// Where text was drawn in a screenshot: the pixels of a box that stand out
// from its background, as spans of columns and rows, and the runs of columns
// that the widest gaps part (words, or a word and a number).
#include <windows.h>

#include <optional>
#include <vector>

#include "screen_support.h"

namespace e2e {

// Columns (or rows) first to last, both included, relative to the shot.
struct InkSpan {
    int first = 0, last = 0;
    int width() const { return last - first + 1; }
};

// The colour most pixels of the box have: the background behind a text.
Rgb commonest_colour(const ScreenShot& shot, const RECT& box);

// Whether each column of the box (from box.left) holds a pixel farther than
// the threshold from the background.
std::vector<bool> ink_columns(const ScreenShot& shot, const RECT& box, Rgb background, int threshold = 80);

// The columns (or rows) of the box that hold ink, from the first to the
// last; nothing when none does.
std::optional<InkSpan> ink_span(const ScreenShot& shot, const RECT& box, Rgb background, int threshold = 80);
std::optional<InkSpan> ink_rows(const ScreenShot& shot, const RECT& box, Rgb background, int threshold = 80);

// The ink of the box parted at its widest gap of empty columns, in shot
// columns: left part and right part. Nothing when the ink has no gap.
struct InkParts {
    InkSpan left, right;
};
std::optional<InkParts> split_at_widest_gap(const ScreenShot& shot, const RECT& box, Rgb background,
                                            int threshold = 80);

}  // namespace e2e
