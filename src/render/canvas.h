#pragma once
// The drawing seam: what the panel, menu and setup painting need from the
// drawing surface. The Windows side is Direct2D/DirectWrite; the tests use a
// recording canvas with fixed text metrics.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "model/geometry.h"

// 0xRRGGBB with a separate opacity 0-1.
struct Colour {
    std::uint32_t rgb = 0;
    float opacity = 1.0f;
    bool operator==(const Colour&) const = default;
};

// The six text formats of the drawing resources.
enum class TextFormatId { Regular, Small, Semibold, Large, IconRegular, IconSmall };

// Negative values are failures (HRESULT codes on Windows); 0 is success.
using DrawStatus = std::int32_t;
inline constexpr DrawStatus draw_ok = 0;

struct TextMetrics {
    float width = 0;
    float height = 0;
    std::uint32_t line_count = 0;
};

// Tells one kind of layout from another without run-time type information:
// each kind that a canvas must reach into answers the address of a tag of its own.
using LayoutKind = const void*;

class TextLayout {
public:
    virtual ~TextLayout() = default;
    // A canvas draws only the layouts it made; this finds them among others.
    virtual LayoutKind kind() const { return nullptr; }
    virtual std::optional<TextMetrics> metrics() const = 0;
    virtual DrawStatus set_max_height(float height) = 0;
    virtual DrawStatus set_no_wrap() = 0;
    virtual DrawStatus set_strikethrough(bool on) = 0;
    // Where the layout's drawing can fall, relative to its origin: the glyphs'
    // ink with the lines' own boxes (a strike-through may reach past the ink).
    // Nothing when the layout cannot tell; then only its box bounds it.
    virtual std::optional<RectF> ink_box() const { return std::nullopt; }
    // Where each line ends, as byte offsets into the UTF-8 text laid out (the
    // last is the text's length); nothing on failure.
    virtual std::optional<std::vector<std::size_t>> line_ends() const = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fill_rounded_rect(RectF rect, float radius_x, float radius_y, Colour colour) = 0;
    virtual void draw_rounded_rect(RectF rect, float radius_x, float radius_y, float stroke, Colour colour) = 0;
    virtual void fill_rect(RectF rect, Colour colour) = 0;
    virtual void fill_ellipse(PointF centre, float radius_x, float radius_y, Colour colour) = 0;
    virtual void draw_ellipse(PointF centre, float radius_x, float radius_y, float stroke, Colour colour) = 0;
    // One line, vertically centred, clipped to the box, trimmed with an ellipsis.
    virtual DrawStatus draw_text(std::string_view text, TextFormatId format, RectF box, Colour colour,
                                 bool centred) = 0;
    virtual std::optional<float> measure_text(std::string_view text, TextFormatId format) = 0;
    // Wrapping layout; null on failure.
    virtual std::unique_ptr<TextLayout> create_text_layout(std::string_view text, TextFormatId format, float max_width,
                                                           float max_height) = 0;
    virtual void draw_text_layout(PointF origin, TextLayout& layout, Colour colour) = 0;
    // The same with nothing drawn right of clip_right (a hovered row's buttons sit there).
    virtual void draw_text_layout_clipped(PointF origin, TextLayout& layout, Colour colour, float clip_right) = 0;
};
