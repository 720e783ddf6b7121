#include "render/paint_surface_win.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "platform/utf_win.h"
#include "render/paint_record.h"
#include "text/text_direction.h"

namespace {

// Room around a layout's box for glyph overhang, which a recorded paint counts on.
constexpr float clip_slack = layout_clip_slack;

// Colour glyphs (emoji) in their colours; one-line boxes also clipped by the renderer.
constexpr auto clipped_colour_text =
    static_cast<D2D1_DRAW_TEXT_OPTIONS>(D2D1_DRAW_TEXT_OPTIONS_CLIP | D2D1_DRAW_TEXT_OPTIONS_ENABLE_COLOR_FONT);

D2D1_RECT_F to_rect_f(RectF rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Its address tells a layout of this surface's own (not const: never merged with another).
char dwrite_layout_tag = 0;

class DWriteLayout final : public TextLayout {
public:
    DWriteLayout(ComPtr<IDWriteTextLayout> layout, std::wstring text)
        : layout_(std::move(layout)), text_(std::move(text)), length_(static_cast<UINT32>(text_.size())) {}

    LayoutKind kind() const override { return &dwrite_layout_tag; }

    std::optional<TextMetrics> metrics() const override {
        DWRITE_TEXT_METRICS m{};
        if (FAILED(layout_->GetMetrics(&m))) return std::nullopt;
        return TextMetrics{m.width, m.height, m.lineCount};
    }
    DrawStatus set_max_height(float height) override { return layout_->SetMaxHeight(height); }
    DrawStatus set_no_wrap() override { return layout_->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP); }
    DrawStatus set_strikethrough(bool on) override { return layout_->SetStrikethrough(on, {0, length_}); }
    std::optional<RectF> ink_box() const override {
        // The ink's overhang is measured from the layout's box; the lines'
        // own box holds what the ink may not (a strike-through over spaces).
        DWRITE_OVERHANG_METRICS overhang{};
        DWRITE_TEXT_METRICS m{};
        if (FAILED(layout_->GetOverhangMetrics(&overhang)) || FAILED(layout_->GetMetrics(&m))) return std::nullopt;
        const float width = layout_->GetMaxWidth();
        const float height = layout_->GetMaxHeight();
        const RectF ink{-overhang.left, -overhang.top, width + overhang.right, height + overhang.bottom};
        const RectF lines{m.left, m.top, m.left + m.widthIncludingTrailingWhitespace, m.top + m.height};
        return RectF{std::min(ink.left, lines.left), std::min(ink.top, lines.top), std::max(ink.right, lines.right),
                     std::max(ink.bottom, lines.bottom)};
    }

    std::optional<std::vector<std::size_t>> line_ends() const override {
        UINT32 count = 0;
        layout_->GetLineMetrics(nullptr, 0, &count);
        std::vector<DWRITE_LINE_METRICS> lines(count);
        if (count == 0 || FAILED(layout_->GetLineMetrics(lines.data(), count, &count))) return std::nullopt;
        // From UTF-16 units to the bytes of the same text in UTF-8.
        std::vector<std::size_t> ends;
        std::size_t unit = 0, bytes = 0;
        for (const DWRITE_LINE_METRICS& line : lines) {
            const std::size_t end = std::min<std::size_t>(unit + line.length, text_.size());
            for (; unit < end; ++unit) {
                const wchar_t c = text_[unit];
                bytes += c < 0x80                       ? 1
                         : c < 0x800                    ? 2
                         : (c >= 0xD800 && c <= 0xDBFF) ? 4
                         : (c >= 0xDC00 && c <= 0xDFFF) ? 0
                                                        : 3;
            }
            ends.push_back(bytes);
        }
        return ends;
    }

    IDWriteTextLayout* get() const { return layout_.get(); }

private:
    ComPtr<IDWriteTextLayout> layout_;
    std::wstring text_;
    UINT32 length_;
};

// A layout of the text (UTF-8, and as the system takes it), its paragraph
// reading the way of its first strong character: a Hebrew or Arabic task
// starts at the right, with its digits where its own script puts them.
ComPtr<IDWriteTextLayout> make_layout(const DrawingResources& resources, std::string_view utf8,
                                      const std::wstring& text, TextFormatId format, float max_width,
                                      float max_height) {
    ComPtr<IDWriteTextLayout> layout;
    if (FAILED(resources.dwrite_factory->CreateTextLayout(text.c_str(), static_cast<UINT32>(text.size()),
                                                          resources.format(format), max_width, max_height,
                                                          layout.put())))
        layout.reset();
    if (layout && reads_right_to_left(utf8) &&
        FAILED(layout->SetReadingDirection(DWRITE_READING_DIRECTION_RIGHT_TO_LEFT)))
        layout.reset();
    return layout;
}

bool made_by(ID2D1Resource* resource, ID2D1Factory* factory) {
    ComPtr<ID2D1Factory> maker;
    resource->GetFactory(maker.put());
    return maker.get() == factory;
}

}  // namespace

D2D1_COLOR_F to_colour_f(Colour colour) {
    return {static_cast<float>((colour.rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((colour.rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(colour.rgb & 0xFF) / 255.0f,
            colour.opacity};
}

D2D1_RENDER_TARGET_PROPERTIES dc_render_target_properties() {
    return {D2D1_RENDER_TARGET_TYPE_SOFTWARE,
            {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED},
            0.0f,
            0.0f,
            D2D1_RENDER_TARGET_USAGE_NONE,
            D2D1_FEATURE_LEVEL_DEFAULT};
}

BITMAPINFO top_down_bgra_info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// --- PaintSurface ---

bool PaintSurface::create(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) return false;
    BITMAPINFO info = top_down_bgra_info(width, height);
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits) return false;
    selection_ = ObjectSelection(dc_.get(), bitmap_.get());
    if (!selection_.selected()) return false;
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

RenderTargetSlot* render_target_slot(OwnedRenderTargetSlot& owner) noexcept {
    if (!owner) {
        owner = OwnedRenderTargetSlot(new (std::nothrow) RenderTargetSlot, [](RenderTargetSlot* slot) { delete slot; });
    }
    return owner.get();
}

// --- Paint: beginning and ending ---

namespace {

// Takes the kept render target (or makes one) and binds it to that part of a
// DC, one drawing unit one DIP, the drawing's origin at the DC's origin
// however the part lies, and the drawing begun and cleared to transparent.
bool bind_and_begin(const DrawingResources& resources, RenderTargetSlot& slot, ComPtr<ID2D1DCRenderTarget>& target_out,
                    ComPtr<ID2D1SolidColorBrush>& brush_out, HDC dc, RectI part, float scale) {
    target_out = slot.take();
    // A target made with the factory of replaced resources (a language change)
    // must not meet this factory's objects; a new one is made.
    if (target_out && !made_by(target_out.get(), resources.d2d_factory.get())) target_out.reset();
    if (!target_out) {
        const D2D1_RENDER_TARGET_PROPERTIES properties = dc_render_target_properties();
        if (FAILED(resources.d2d_factory->CreateDCRenderTarget(&properties, target_out.put()))) return false;
    }
    ID2D1DCRenderTarget* target = target_out.get();
    target->SetDpi(96.0f * scale, 96.0f * scale);
    // The part's corner in DIP; a whole number of them, so that every shape
    // lands on the pixels it lands on in a drawing of the whole DC.
    target->SetTransform(
        D2D1_MATRIX_3X2_F{1, 0, 0, 1, -static_cast<float>(part.left) / scale, -static_cast<float>(part.top) / scale});
    const RECT bounds{part.left, part.top, part.right, part.bottom};
    if (FAILED(target->BindDC(dc, &bounds))) return false;
    // ClearType cannot be blended over a transparent background.
    target->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
    if (FAILED(target->CreateSolidColorBrush({1, 1, 1, 1}, brush_out.put()))) return false;
    target->BeginDraw();
    return true;
}

}  // namespace

std::unique_ptr<Paint> begin_paint(const DrawingResources& resources, RenderTargetSlot& slot, int width, int height,
                                   float scale) {
    if (!(scale > 0.0f)) return nullptr;  // also refuses not-a-number
    auto paint = std::make_unique<Paint>(resources, slot);
    if (!paint->surface_ || !paint->surface_->create(width, height)) return nullptr;
    paint->scale_ = scale;
    if (!bind_and_begin(resources, slot, paint->target_, paint->brush_, paint->surface_->dc(), {0, 0, width, height},
                        scale)) {
        return nullptr;
    }
    paint->drawing_ = true;
    paint->target_->Clear(nullptr);
    return paint;
}

std::unique_ptr<Paint> begin_paint_over(const DrawingResources& resources, RenderTargetSlot& slot, PaintSurface& image,
                                        RectI part, float scale) {
    if (!(scale > 0.0f)) return nullptr;
    const RectI inside = part.intersect({0, 0, image.width(), image.height()});
    if (inside != part || part.empty() || image.dc() == nullptr) return nullptr;
    auto paint = std::make_unique<Paint>(resources, slot);
    paint->surface_.reset();
    paint->over_ = &image;
    paint->scale_ = scale;
    if (!bind_and_begin(resources, slot, paint->target_, paint->brush_, image.dc(), part, scale)) {
        return nullptr;
    }
    paint->drawing_ = true;
    paint->target_->Clear(nullptr);
    return paint;
}

// Ends the drawing; the target goes back into the slot only when EndDraw succeeded.
EndedPaint end_paint(std::unique_ptr<Paint> paint) {
    if (!paint) return {E_POINTER, nullptr};
    paint->brush_.reset();
    paint->drawing_ = false;
    const HRESULT hr = paint->target_->EndDraw();
    if (FAILED(hr)) {
        paint->target_.reset();
        return {hr, nullptr};
    }
    paint->slot_.put_back(std::move(paint->target_));
    return {S_OK, std::move(paint->surface_)};
}

HRESULT end_paint_over(std::unique_ptr<Paint> paint) {
    if (!paint || paint->over_ == nullptr) return E_POINTER;
    const EndedPaint ended = end_paint(std::move(paint));
    if (FAILED(ended.result)) return ended.result;
    GdiFlush();
    return S_OK;
}

Paint::~Paint() {
    brush_.reset();
    if (drawing_ && target_) target_->EndDraw();
}

HRESULT present_image(const PaintSurface& image, HWND window, int left, int top) {
    return present_image_at(image, window, {left, top, left + image.width(), top + image.height()}, nullptr);
}

HRESULT present_image_at(const PaintSurface& image, HWND window, RectI place, const RectI* changed) {
    POINT destination{place.left, place.top};
    SIZE size{place.width(), place.height()};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL done = FALSE;
    if (changed != nullptr) {
        // Only the changed part is taken: the window keeps the rest of its image.
        const RECT dirty{changed->left, changed->top, changed->right, changed->bottom};
        UPDATELAYEREDWINDOWINFO info{};
        info.cbSize = sizeof(info);
        info.pptDst = &destination;
        info.psize = &size;
        info.hdcSrc = image.dc();
        info.pptSrc = &source;
        info.pblend = &blend;
        info.dwFlags = ULW_ALPHA;
        info.prcDirty = &dirty;
        done = UpdateLayeredWindowIndirect(window, &info);
    } else {
        done = UpdateLayeredWindow(window, nullptr, &destination, &size, image.dc(), &source, 0, &blend, ULW_ALPHA);
    }
    if (!done) {
        // A failure without an error code must still read as a failure.
        const DWORD error = GetLastError();
        return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    return S_OK;
}

HRESULT end_paint_and_present(std::unique_ptr<Paint> paint, HWND window, int left, int top) {
    const EndedPaint ended = end_paint(std::move(paint));
    if (FAILED(ended.result)) return ended.result;
    return present_image(*ended.image, window, left, top);
}

HRESULT end_paint_to_pixels(std::unique_ptr<Paint> paint, std::vector<std::uint32_t>& pixels) {
    const EndedPaint ended = end_paint(std::move(paint));
    if (FAILED(ended.result)) return ended.result;
    GdiFlush();
    const PaintSurface& surface = *ended.image;
    const std::size_t count = static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
    pixels.assign(surface.pixels(), surface.pixels() + count);
    return S_OK;
}

// --- Paint: primitives ---

ID2D1SolidColorBrush* Paint::brush_for(Colour colour) {
    brush_->SetColor(to_colour_f(colour));
    return brush_.get();
}

void Paint::fill_rounded_rect(RectF rect, float radius_x, float radius_y, Colour colour) {
    target_->FillRoundedRectangle({to_rect_f(rect), radius_x, radius_y}, brush_for(colour));
}

void Paint::draw_rounded_rect(RectF rect, float radius_x, float radius_y, float stroke, Colour colour) {
    target_->DrawRoundedRectangle({to_rect_f(rect), radius_x, radius_y}, brush_for(colour), stroke);
}

void Paint::fill_rect(RectF rect, Colour colour) { target_->FillRectangle(to_rect_f(rect), brush_for(colour)); }

void Paint::fill_ellipse(PointF centre, float radius_x, float radius_y, Colour colour) {
    target_->FillEllipse({{centre.x, centre.y}, radius_x, radius_y}, brush_for(colour));
}

void Paint::draw_ellipse(PointF centre, float radius_x, float radius_y, float stroke, Colour colour) {
    target_->DrawEllipse({{centre.x, centre.y}, radius_x, radius_y}, brush_for(colour), stroke);
}

DrawStatus Paint::draw_text(std::string_view text, TextFormatId format, RectF box, Colour colour, bool centred) {
    if (resources_.vector_glyphs && is_icon_format(format)) {
        if (const auto code = lone_code_point(text)) {
            if (const auto shape = fallback_glyph(*code)) {
                draw_glyph_shape(*shape, format, box, colour, centred);
                return draw_ok;
            }
        }
    }
    const std::wstring wide = to_wide(text);
    ComPtr<IDWriteTextLayout> layout =
        make_layout(resources_, text, wide, format, std::max(box.width(), 1.0f), std::max(box.height(), 0.0f));
    if (!layout) return E_FAIL;
    HRESULT hr = layout->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
    if (SUCCEEDED(hr)) hr = layout->SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT_CENTER);
    if (SUCCEEDED(hr) && centred) hr = layout->SetTextAlignment(DWRITE_TEXT_ALIGNMENT_CENTER);
    if (FAILED(hr)) return hr;
    // The explicit clip as well, for renderers that ignore the option.
    target_->PushAxisAlignedClip({box.left, box.top, box.left + std::max(box.width(), 1.0f), box.bottom},
                                 D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    target_->DrawTextLayout({box.left, box.top}, layout.get(), brush_for(colour), clipped_colour_text);
    target_->PopAxisAlignedClip();
    return draw_ok;
}

void Paint::draw_glyph_shape(const GlyphShape& shape, TextFormatId format, RectF box, Colour colour, bool centred) {
    // The em square of the format's size, placed as the glyph would be.
    const float em = format_size(format);
    const float left = centred ? box.left + (box.width() - em) / 2 : box.left;
    const float top = box.top + (box.height() - em) / 2;
    // Whole pixels for the stroke and every point on the pixel grid, so that a
    // small glyph stays crisp (and thin lines do not fall between pixel rows).
    const float stroke_px = std::max(1.0f, std::round(glyph_stroke_em * em * scale_));
    const float grid_offset = std::fmod(stroke_px, 2.0f) == 1.0f ? 0.5f : 0.0f;
    const auto snap = [&](float dip) { return (std::floor(dip * scale_) + grid_offset) / scale_; };
    const auto place = [&](PointF p) { return D2D1_POINT_2F{snap(left + p.x * em), snap(top + p.y * em)}; };

    // Segment by segment: one path geometry per glyph would blend crossings
    // once, but some renderers stroke multi-point figures wrongly.
    ID2D1SolidColorBrush* brush = brush_for(colour);
    for (const GlyphFigure& figure : shape.strokes) {
        const std::size_t count = figure.points.size();
        const std::size_t segments = figure.closed ? count : count - 1;
        for (std::size_t i = 0; i < segments && count >= 2; ++i) {
            target_->DrawLine(place(figure.points[i]), place(figure.points[(i + 1) % count]), brush, stroke_px / scale_,
                              resources_.glyph_stroke.get());
        }
    }
    for (const GlyphShape::Dot& dot : shape.dots) {
        const D2D1_POINT_2F centre = place(dot.centre);
        target_->FillEllipse({centre, dot.radius * em, dot.radius * em}, brush_for(colour));
    }
}

std::optional<float> Paint::measure_text(std::string_view text, TextFormatId format) {
    if (resources_.vector_glyphs && is_icon_format(format)) {
        const auto code = lone_code_point(text);
        if (code && fallback_glyph(*code)) return format_size(format);
    }
    ComPtr<IDWriteTextLayout> layout = make_layout(resources_, text, to_wide(text), format, 1000.0f, 100.0f);
    if (!layout) return std::nullopt;
    DWRITE_TEXT_METRICS metrics{};
    if (FAILED(layout->GetMetrics(&metrics))) return std::nullopt;
    return metrics.width;
}

std::unique_ptr<TextLayout> Paint::create_text_layout(std::string_view text, TextFormatId format, float max_width,
                                                      float max_height) {
    const std::wstring wide = to_wide(text);
    // DirectWrite refuses a negative box; an empty one lays out and shows nothing.
    ComPtr<IDWriteTextLayout> layout =
        make_layout(resources_, text, wide, format, std::max(max_width, 0.0f), std::max(max_height, 0.0f));
    if (!layout) return nullptr;
    return std::make_unique<DWriteLayout>(std::move(layout), std::move(wide));
}

void Paint::draw_text_layout(PointF origin, TextLayout& layout, Colour colour) {
    draw_text_layout_clipped(origin, layout, colour, std::numeric_limits<float>::infinity());
}

void Paint::draw_text_layout_clipped(PointF origin, TextLayout& layout, Colour colour, float clip_right) {
    if (layout.kind() != &dwrite_layout_tag) return;
    auto* ours = static_cast<DWriteLayout*>(&layout);
    // Lines past the layout's maximum height are trimmed by the layout itself;
    // the clip keeps them away also where a renderer draws them anyway.
    IDWriteTextLayout* text = ours->get();
    const float right = std::min(origin.x + text->GetMaxWidth() + clip_slack, clip_right);
    if (!(right > origin.x - clip_slack)) return;  // nothing of it is left to show
    target_->PushAxisAlignedClip({origin.x - clip_slack, origin.y - clip_slack, right, origin.y + text->GetMaxHeight()},
                                 D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    target_->DrawTextLayout({origin.x, origin.y}, text, brush_for(colour), D2D1_DRAW_TEXT_OPTIONS_ENABLE_COLOR_FONT);
    target_->PopAxisAlignedClip();
}

float Paint::dpi() const {
    float x = 96, y = 96;
    target_->GetDpi(&x, &y);
    return x;
}

// --- Bitmaps for the setup window ---

ComPtr<ID2D1Bitmap> create_bitmap(Paint& paint, const std::uint32_t* pixels, int width, int height) {
    ComPtr<ID2D1Bitmap> bitmap;
    const D2D1_BITMAP_PROPERTIES properties{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96.0f, 96.0f};
    const D2D1_SIZE_U size{static_cast<UINT32>(width), static_cast<UINT32>(height)};
    if (FAILED(paint.target()->CreateBitmap(size, pixels, static_cast<UINT32>(width) * 4, properties, bitmap.put())))
        bitmap.reset();
    return bitmap;
}

void draw_bitmap(Paint& paint, ID2D1Bitmap* bitmap, RectF box) {
    if (!bitmap) return;
    const D2D1_RECT_F destination = to_rect_f(box);
    paint.target()->DrawBitmap(bitmap, &destination, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
}
