#pragma once
// The panel's frames: a paint is recorded first (the layout, the hit map and
// every text layout, render/paint_record.h), then drawn onto a new image
// whole, or, over the kept image of the last presented frame, only inside
// the rectangles whose drawing changed (render/changed_region.h).
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/settings.h"
#include "render/hit_map.h"
#include "render/paint_record.h"
#include "render/paint_surface_win.h"
#include "state/app_state.h"

// What a kept image must share with the next paint to be painted over in
// part: the window, the size and scale, the drawing resources, and the
// theme, period and language (whose changes repaint the whole panel).
struct PanelImageKey {
    HWND window = nullptr;
    SizeI pixels;
    float scale = 0;
    const DrawingResources* resources = nullptr;
    Theme theme = Theme::Dark;
    std::int32_t period_days = 0;
    std::optional<std::string> language;
    bool operator==(const PanelImageKey&) const = default;
};

// The image the panel's window shows, as it was handed over, with the
// record that drew it (without its layouts) and what the last paint drew.
struct PanelImage {
    std::unique_ptr<PaintSurface> surface;
    PaintRecord record;
    PanelImageKey key;
    // The parts the paint drew again, client pixels; none: it drew the whole.
    std::optional<std::vector<RectI>> repainted;
};

// A painted panel, waiting to be handed to its window.
//
// A repaint is two steps. The frame is painted with AppState taken; it is
// presented after the state has been given back, because presenting moves
// and sizes the window, and the system sends WM_MOVE and WM_SIZE at once:
// they must find the state free to do their work.
struct PanelFrame {
    HWND window = nullptr;
    RectI rect;                           // where the image goes, screen pixels
    std::unique_ptr<PaintSurface> image;  // the finished image
    PanelHitMap map;                      // what the image shows, kept once it is presented
    // The record that drew the image, kept with it once it is presented;
    // none after a paint that fell back to the background and header (the
    // next paint is whole).
    std::optional<PaintRecord> record;
    PanelImageKey key;
    // Only these parts of the image are new (client pixels; none at all when
    // nothing changed): the window takes just those. None: the whole image.
    std::optional<std::vector<RectI>> changed;
    std::uint64_t number = 0;  // the paint's place in the count of panel paints
};

// The whole panel for a rectangle the window is to take; the kept image is
// let go. Nothing while minimized, without a window, or when the paint fails.
[[nodiscard]] std::optional<PanelFrame> paint_whole_frame(AppState& app, RectI rect) noexcept;
// The panel for its stored rectangle, drawn over the kept image where the
// drawing changed (which the kept image leaves the state for), or whole
// when no kept image fits or most of the panel changed.
[[nodiscard]] std::optional<PanelFrame> paint_changed_frame(AppState& app) noexcept;

// After a present: the frame's image and record become the kept image when
// the window took it and no paint came after it (then the window may show
// either); otherwise no image is kept.
void keep_presented_image(AppState& app, PanelFrame& frame, bool presented) noexcept;

// The image kept for the panel's window, and what its paint drew; null when none is.
const PanelImage* kept_panel_image(const AppState& app) noexcept;

// The panel's pixels in a kept image (BGRA premultiplied, top-down rows of
// the panel's width).
std::vector<std::uint32_t> kept_panel_pixels(const PanelImage& image);
// The panel painted whole now, off-screen, its pixels as above; the kept
// image and the window stay as they are. For the tests that compare a
// repaint with a whole paint, and the paint benchmark.
std::optional<std::vector<std::uint32_t>> whole_panel_pixels(AppState& app) noexcept;
