#pragma once
// Where the panel goes and how large it may be: pure rules over the settings,
// the scale and a monitor's rectangles (screen pixels). The Windows side reads
// the monitor and applies the answers.
#include <cstdint>
#include <optional>

#include "model/geometry.h"
#include "model/saturate.h"
#include "model/settings.h"
#include "render/layout_rules.h"

// The panel's size in DIP from its pixel rectangle.
SizeF dip_size(RectI rect, float scale);

// What WM_GETMINMAXINFO answers for the separate-window panel.
struct MinMaxSizes {
    PointI max_size;
    PointI max_position;  // relative to the monitor
    PointI min_track_size;
    bool operator==(const MinMaxSizes&) const = default;
};
MinMaxSizes panel_min_max(const Settings& settings, float scale, float width, float height, RectI monitor,
                          RectI work_area);

// The rectangle whose nearest monitor decides where the panel is fitted:
// the saved position at the saved size, or (0, 0, 1, 1) without a position.
RectI fitted_reference(const Settings& settings, float scale);

// The panel rectangle from the saved position and size, pulled entirely into
// the work area (the one of the monitor nearest to fitted_reference). Without
// a saved position: the top-right corner, 24 DIP in from the right and top.
RectI fitted_rect(const Settings& settings, float scale, RectI work_area);

// The saved size (DIP) and position from the panel rectangle.
void set_size_from_rect(Settings& settings, RectI rect, float scale);

// The maximize button shows the restore glyph: the panel is within 8 pixels
// of the work area's size in both directions.
bool fills_work_area(RectI panel, RectI work_area);

// The rectangle a full-size panel goes back to (screen pixels): the back
// rectangle when one is saved; otherwise, for a panel that fills the work
// area, a centred 1040 x 460 DIP rectangle of at most four fifths of it in
// each direction; otherwise none. The list-only panel keeps its width.
std::optional<RectI> restore_rect(const Settings& settings, RectI panel, float scale, RectI work_area);

// A header drag of a full-size panel: where it was pressed and where the
// pointer is now (screen pixels).
struct HeaderDrag {
    PointI pressed;
    PointI pointer;
    bool operator==(const HeaderDrag&) const = default;
};

// The restore rectangle for a header drag: the spot pressed goes with the
// pointer, across at the same fraction of the panel's width, down as far
// below the top as it was. However far the pointer has gone before the
// program sees the drag start, the header is under it, and the move loop
// goes on from there.
RectI restore_rect_at_pointer(RectI restore, RectI panel, HeaderDrag drag);
