#pragma once
// A paint kept as its list of drawing calls. The panel is first painted onto
// a recorder, which measures and lays out text with a real canvas (so the
// hit map and every layout are the real ones) but draws nothing; the record
// is then drawn onto the surface, whole or only inside the rectangles that
// changed since the last record (changed_region.h), and kept, without its
// layouts, to compare the next paint with.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "render/canvas.h"

// The room a layout's clip leaves round its box for glyph overhang (italics,
// accents above the first line); the drawing surface clips to it.
inline constexpr float layout_clip_slack = 4.0f;
// An icon glyph drawn as line shapes (no icon font installed) is not clipped
// to its box: it fills the em square of its format, placed from the box's
// left or centred in it, with its stroke and the snapping of its points to
// whole pixels round it. The largest icon format's em, and that margin:
inline constexpr float largest_icon_em = 13.0f;
inline constexpr float icon_stroke_margin = 3.0f;

enum class DrawOp : std::uint8_t { FillRoundedRect, DrawRoundedRect, FillRect, FillEllipse, DrawEllipse, Text, Layout };

// One drawing call. Two calls with the same value draw the same pixels.
struct DrawCall {
    DrawOp op = DrawOp::FillRect;
    RectF rect;    // a rectangle, or a text's box
    PointF point;  // an ellipse's centre, or a layout's origin
    float radius_x = 0, radius_y = 0, stroke = 0;
    Colour colour;
    TextFormatId format = TextFormatId::Regular;
    bool centred = false;  // Text
    std::string text;      // Text and Layout
    // Layout: the layout's box and settings when it was drawn, and its clip.
    float max_width = 0, max_height = 0;
    bool no_wrap = false, strikethrough = false;
    float clip_right = std::numeric_limits<float>::infinity();

    // Not part of the value. Device pixels: the call changes no pixel outside.
    RectI pixels;
    std::uint32_t layout = 0;  // Layout: its index in PaintRecord::layouts

    bool same_drawing(const DrawCall& other) const;
    // The same for equal values.
    std::uint64_t drawing_hash() const;
};

struct PaintRecord {
    float scale = 1;  // device pixels per DIP when recorded
    std::vector<DrawCall> calls;
    // The layouts the Layout calls draw; let go once the record is drawn
    // (forget_layouts), since comparing needs only the values.
    std::vector<std::shared_ptr<TextLayout>> layouts;

    void forget_layouts() { layouts.clear(); }
};

// The device pixels a rectangle in DIP touches, with one pixel more on every
// side for antialiasing.
RectI touched_pixels(RectF dip, float scale);

// Records every drawing call into a record; measures and lays out text with
// the canvas it is given, which draws nothing meanwhile. Drawing calls always
// succeed here: a text that cannot be drawn fails when the record is drawn.
class PaintRecorder final : public Canvas {
public:
    PaintRecorder(Canvas& measuring, PaintRecord& out, float scale);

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

private:
    void add(DrawCall call, RectF bounds);

    Canvas& measuring_;
    PaintRecord& out_;
};

// Draws the record's calls in order onto a canvas; with `only`, just the
// calls that touch those device pixels, which are then drawn exactly as in a
// whole drawing. Stops at the first call that fails, with its error.
DrawStatus draw_record(const PaintRecord& record, Canvas& canvas, std::optional<RectI> only = std::nullopt);
