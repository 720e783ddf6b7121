#pragma once
// One paint: a memory DC with a top-down 32-bit DIB section, a Direct2D DC
// render target bound to it, and the Canvas over them. The render target is
// kept between paints in a RenderTargetSlot; everything else lives for one
// paint and is released on every path.
#include <windows.h>

#include <d2d1.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/geometry.h"
#include "platform/com_ptr_win.h"
#include "platform/gdi_objects_win.h"
#include "render/canvas.h"
#include "render/drawing_resources_win.h"
#include "render/fallback_glyphs.h"

// The render target kept between paints. A paint takes it out and puts it
// back only after EndDraw succeeded; an empty slot makes the next paint create one.
class RenderTargetSlot {
public:
    ComPtr<ID2D1DCRenderTarget> take() { return std::move(target_); }
    // Releases a target that is already there.
    void put_back(ComPtr<ID2D1DCRenderTarget> target) { target_ = std::move(target); }
    bool empty() const { return !target_; }
    ID2D1DCRenderTarget* peek() const { return target_.get(); }
    void clear() { target_.reset(); }

private:
    ComPtr<ID2D1DCRenderTarget> target_;
};

// A slot owned the way AppState holds it: opaque, with its deleter beside it.
using OwnedRenderTargetSlot = std::unique_ptr<RenderTargetSlot, void (*)(RenderTargetSlot*)>;
// The slot that owner holds, made on first use (the panel and the menu share
// one); null only when it could not be made.
RenderTargetSlot* render_target_slot(OwnedRenderTargetSlot& owner) noexcept;

// The memory DC, its DIB section and the bitmap's pixels (BGRA, premultiplied,
// top-down). Its owners release them in order on every path: the selection
// ends first, then the bitmap and the context go.
class PaintSurface {
public:
    PaintSurface() = default;
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // False when the DC or the DIB section cannot be made; nothing is left behind.
    [[nodiscard]] bool create(int width, int height);

    HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* pixels() const { return pixels_; }

private:
    UniqueMemoryDc dc_;
    UniqueGdiObject<HBITMAP> bitmap_;
    ObjectSelection selection_;  // the bitmap in the context
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

// An ended paint: the surface with the finished image when EndDraw succeeded.
struct EndedPaint {
    HRESULT result = E_FAIL;
    std::unique_ptr<PaintSurface> image;  // null unless the result succeeded
};

class Paint final : public Canvas {
public:
    Paint(const DrawingResources& resources, RenderTargetSlot& slot) : resources_(resources), slot_(slot) {}
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;
    // A paint dropped without being ended ends its drawing and discards the target.
    ~Paint() override;

    void fill_rounded_rect(RectF rect, float radius_x, float radius_y, Colour colour) override;
    void draw_rounded_rect(RectF rect, float radius_x, float radius_y, float stroke, Colour colour) override;
    void fill_rect(RectF rect, Colour colour) override;
    void fill_ellipse(PointF centre, float radius_x, float radius_y, Colour colour) override;
    void draw_ellipse(PointF centre, float radius_x, float radius_y, float stroke, Colour colour) override;
    DrawStatus draw_text(std::string_view text, TextFormatId format, RectF box, Colour colour, bool centred) override;
    std::optional<float> measure_text(std::string_view text, TextFormatId format) override;
    std::unique_ptr<TextLayout> create_text_layout(std::string_view text, TextFormatId format, float max_width,
                                                   float max_height) override;
    void draw_text_layout(PointF origin, TextLayout& layout, Colour colour) override;
    void draw_text_layout_clipped(PointF origin, TextLayout& layout, Colour colour, float clip_right) override;

    ID2D1RenderTarget* target() const { return target_.get(); }
    const PaintSurface& surface() const { return over_ != nullptr ? *over_ : *surface_; }
    // The render target's DPI (the setup window sizes its icon by it).
    float dpi() const;

private:
    friend std::unique_ptr<Paint> begin_paint(const DrawingResources&, RenderTargetSlot&, int, int, float);
    friend std::unique_ptr<Paint> begin_paint_over(const DrawingResources&, RenderTargetSlot&, PaintSurface&, RectI,
                                                   float);
    friend EndedPaint end_paint(std::unique_ptr<Paint> paint);
    friend HRESULT end_paint_over(std::unique_ptr<Paint> paint);

    ID2D1SolidColorBrush* brush_for(Colour colour);
    void draw_glyph_shape(const GlyphShape& shape, TextFormatId format, RectF box, Colour colour, bool centred);

    const DrawingResources& resources_;
    RenderTargetSlot& slot_;
    std::unique_ptr<PaintSurface> surface_ = std::make_unique<PaintSurface>();
    PaintSurface* over_ = nullptr;  // a kept image drawn over in part, instead of a surface of its own
    ComPtr<ID2D1DCRenderTarget> target_;
    ComPtr<ID2D1SolidColorBrush> brush_;
    float scale_ = 1.0f;
    bool drawing_ = false;
};

// The header of a top-down 32-bit BI_RGB image of that size, for DIB sections
// and for reading a bitmap's pixels.
BITMAPINFO top_down_bgra_info(int width, int height);

// The render target every paint draws with: software, premultiplied BGRA, bound to a DC.
D2D1_RENDER_TARGET_PROPERTIES dc_render_target_properties();

// Ready to draw (cleared to transparent), or null when any step failed.
[[nodiscard]] std::unique_ptr<Paint> begin_paint(const DrawingResources& resources, RenderTargetSlot& slot, int width,
                                                 int height, float scale);

// Ready to draw over a part of an image (device pixels, inside it): the part
// is cleared to transparent, and the drawing's coordinates stay those of the
// whole image. Null when any step failed.
[[nodiscard]] std::unique_ptr<Paint> begin_paint_over(const DrawingResources& resources, RenderTargetSlot& slot,
                                                      PaintSurface& image, RectI part, float scale);
// Ends such a paint: the image holds the part's new pixels. On failure the
// part is in an unknown state and the image must not be kept.
[[nodiscard]] HRESULT end_paint_over(std::unique_ptr<Paint> paint);

// Ends the drawing and hands over the finished image, to be presented later.
// A window whose handlers take AppState is painted with the state taken and
// presented after it is given back: presenting moves and sizes the window,
// which sends WM_MOVE and WM_SIZE at once.
[[nodiscard]] EndedPaint end_paint(std::unique_ptr<Paint> paint);

// Hands a finished image to the layered window at its screen position, with
// the image's size. The window keeps its previous image when this fails.
[[nodiscard]] HRESULT present_image(const PaintSurface& image, HWND window, int left, int top);
// The same for the image's top-left part of the place's size, which the
// window takes for that place (screen pixels): whole, or with `changed`
// (image pixels) only that part, keeping the rest of the image it has,
// which must be of that size.
[[nodiscard]] HRESULT present_image_at(const PaintSurface& image, HWND window, RectI place, const RectI* changed);

// end_paint and present_image at once, for a window whose handlers need no
// state; the surface is always released.
[[nodiscard]] HRESULT end_paint_and_present(std::unique_ptr<Paint> paint, HWND window, int left, int top);

// Ends the drawing and copies the pixels (BGRA premultiplied, top-down rows)
// instead of presenting: off-screen drawing for tests and the paint benchmark.
[[nodiscard]] HRESULT end_paint_to_pixels(std::unique_ptr<Paint> paint, std::vector<std::uint32_t>& pixels);

// A Direct2D bitmap from premultiplied BGRA pixels at 96 DPI, and its drawing
// into a box with opacity 1 and linear interpolation.
ComPtr<ID2D1Bitmap> create_bitmap(Paint& paint, const std::uint32_t* pixels, int width, int height);
void draw_bitmap(Paint& paint, ID2D1Bitmap* bitmap, RectF box);

// Colour to Direct2D's four floats.
D2D1_COLOR_F to_colour_f(Colour colour);
