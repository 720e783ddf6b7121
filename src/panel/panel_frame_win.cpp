#include "panel/panel_frame_win.h"

#include <algorithm>
#include <new>
#include <utility>

#include "panel/panel_geometry.h"
#include "panel/panel_view_model.h"
#include "panel/panel_window_win.h"
#include "render/changed_region.h"
#include "render/drawing_resources_win.h"
#include "render/panel_paint.h"

namespace {

HWND handle_of(WindowHandle window) { return static_cast<HWND>(window); }

// Counts the panel's paints, so that a frame presented after a later paint
// (a nested one, while it was being presented) is not kept.
std::uint64_t panel_paints = 0;

// A paint's record and the hit map it filled.
struct Recorded {
    PaintRecord record;
    PanelHitMap map;
};

PanelView view_for(const AppState& app, RectI rect) {
    const bool fills = fills_work_area(rect, monitor_of(rect).work_area);
    return make_panel_view({app.panel, rect, app.panel_scale, app.today, app.save_failed, fills, &app.store,
                            app.hotkey_in_effect, app.merged_notice});
}

PanelImageKey key_for(const AppState& app, HWND window, RectI rect) {
    return {window,
            rect.size(),
            app.panel_scale,
            app.drawing.get(),
            app.settings.theme,
            app.settings.period_days,
            app.settings.language};
}

// Lays the panel out and records its drawing; nothing is drawn yet.
std::optional<Recorded> record_panel(AppState& app, float scale, const PanelView& view) {
    // A paint that is never begun measures and lays out text, and draws nothing.
    Paint measuring(*app.drawing, *app.render_target);
    Recorded recorded;
    PaintRecorder recorder(measuring, recorded.record, scale);
    if (paint_panel(recorder, app.settings, app.store, view, recorded.map) != draw_ok) return std::nullopt;
    return recorded;
}

// Whether the panel can be painted now: a window that is not minimized, and
// the drawing resources with the render target's slot.
HWND paintable_window(AppState& app, RectI rect) {
    HWND window = handle_of(app.panel_window);
    if (window == nullptr || IsIconic(window) || !app.drawing) return nullptr;
    // The first paint makes the slot; the render target inside follows its own rules.
    if (!render_target_slot(app.render_target)) return nullptr;
    if (rect.width() <= 0 || rect.height() <= 0) return nullptr;
    return window;
}

// Draws the record over the image, tile by tile; false when any tile failed
// (the image is then spoilt).
bool draw_tiles(AppState& app, PaintSurface& image, const PaintRecord& record, const std::vector<RectI>& tiles) {
    for (const RectI& tile : tiles) {
        std::unique_ptr<Paint> paint = begin_paint_over(*app.drawing, *app.render_target, image, tile, app.panel_scale);
        if (!paint) return false;
        if (draw_record(record, *paint, tile) != draw_ok) return false;
        if (FAILED(end_paint_over(std::move(paint)))) return false;
    }
    return true;
}

// The whole panel onto a new image, from a record made for it when one is
// given (and made now when not).
std::optional<PanelFrame> paint_whole(AppState& app, HWND window, RectI rect, const PanelView& view,
                                      std::optional<Recorded> recorded) {
    const int width = rect.width();
    const int height = rect.height();
    if (!recorded) recorded = record_panel(app, app.panel_scale, view);
    PanelFrame frame{window, rect, nullptr, {}, std::nullopt, key_for(app, window, rect), std::nullopt, 0};
    auto image = std::make_unique<PaintSurface>();
    if (recorded && image->create(width, height) &&
        draw_tiles(app, *image, recorded->record, panel_tiles(rect.size()))) {
        frame.image = std::move(image);
        frame.map = std::move(recorded->map);
        recorded->record.forget_layouts();
        frame.record = std::move(recorded->record);
        return frame;
    }
    // The failed paint is dropped; a fresh one shows at least the background
    // and the header, so the panel never stays empty or keeps a stale image.
    std::unique_ptr<Paint> paint = begin_paint(*app.drawing, *app.render_target, width, height, app.panel_scale);
    if (!paint) return std::nullopt;
    paint_panel_frame(*paint, app.settings, app.store, view, frame.map);
    EndedPaint ended = end_paint(std::move(paint));
    if (FAILED(ended.result)) return std::nullopt;
    frame.image = std::move(ended.image);
    return frame;
}

// The panel's part of an image: its top-left rows, packed.
std::vector<std::uint32_t> panel_pixels(const PaintSurface& image, SizeI panel) {
    GdiFlush();
    std::vector<std::uint32_t> pixels;
    const int width = std::min(panel.width, image.width());
    const int height = std::min(panel.height, image.height());
    if (width <= 0 || height <= 0 || image.pixels() == nullptr) return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row =
            image.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width());
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

}  // namespace

std::optional<PanelFrame> paint_whole_frame(AppState& app, RectI rect) noexcept {
    app.panel_image.reset();
    const std::uint64_t number = ++panel_paints;
    HWND window = paintable_window(app, rect);
    if (window == nullptr) return std::nullopt;
    std::optional<PanelFrame> frame = paint_whole(app, window, rect, view_for(app, rect), std::nullopt);
    if (frame) frame->number = number;
    return frame;
}

std::optional<PanelFrame> paint_changed_frame(AppState& app) noexcept {
    // Out of the state while this frame is on its way: a paint nested in its
    // present finds none, and paints whole.
    OwnedOpaque<PanelImage> kept = std::exchange(app.panel_image, no_owned_opaque<PanelImage>());
    const std::uint64_t number = ++panel_paints;
    const RectI rect = app.panel_rect;
    HWND window = paintable_window(app, rect);
    if (window == nullptr) return std::nullopt;
    const PanelView view = view_for(app, rect);
    std::optional<Recorded> recorded = record_panel(app, app.panel_scale, view);
    const PanelImageKey key = key_for(app, window, rect);
    std::optional<ChangedRegion> region;
    if (recorded && kept && kept->surface && kept->key == key) {
        region = changed_region(kept->record, recorded->record, rect.size());
    }
    if (region && !region->whole && draw_tiles(app, *kept->surface, recorded->record, region->tiles)) {
        recorded->record.forget_layouts();
        PanelFrame frame{window,
                         rect,
                         std::move(kept->surface),
                         std::move(recorded->map),
                         std::move(recorded->record),
                         key,
                         std::move(region->rects),
                         number};
        return frame;
    }
    std::optional<PanelFrame> frame = paint_whole(app, window, rect, view, std::move(recorded));
    if (frame) frame->number = number;
    return frame;
}

void keep_presented_image(AppState& app, PanelFrame& frame, bool presented) noexcept {
    app.panel_image.reset();
    if (!presented || !frame.record || !frame.image || frame.number != panel_paints) return;
    auto* image = new (std::nothrow)
        PanelImage{std::move(frame.image), std::move(*frame.record), frame.key, std::move(frame.changed)};
    if (image != nullptr) app.panel_image = OwnedOpaque<PanelImage>(image, [](PanelImage* kept) { delete kept; });
}

const PanelImage* kept_panel_image(const AppState& app) noexcept { return app.panel_image.get(); }

std::vector<std::uint32_t> kept_panel_pixels(const PanelImage& image) {
    return panel_pixels(*image.surface, image.key.pixels);
}

std::optional<std::vector<std::uint32_t>> whole_panel_pixels(AppState& app) noexcept {
    const RectI rect = app.panel_rect;
    HWND window = paintable_window(app, rect);
    if (window == nullptr) return std::nullopt;
    std::optional<PanelFrame> frame = paint_whole(app, window, rect, view_for(app, rect), std::nullopt);
    if (!frame || !frame->record) return std::nullopt;  // not the real drawing
    return panel_pixels(*frame->image, rect.size());
}
