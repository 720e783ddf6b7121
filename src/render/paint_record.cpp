/*
 * Turns a paint into a list of plain values that can be compared, hashed and replayed. The
 * recorder fills in a DrawCall per drawing call, works out a DIP box that holds what it may draw,
 * and add() turns that box into device pixels. Text layouts are made by the measuring canvas and
 * wrapped, so that their text and settings can be copied into the call while the record shares the
 * real layout. draw_record later walks the calls in paint order, picks the real layouts by index
 * and hands everything to a canvas; it must run before forget_layouts.
 */
#include "render/paint_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/draw_failure.h"

namespace {

// Its address tells a layout of the recorder's own (not const: never merged with another).
char recorded_layout_tag = 0;

// A layout handed to the painter: the real one, shared with the record so
// that it outlives the painter's use, and what it was made and set to.
class RecordedLayout final : public TextLayout {
public:
    // The inner layout must not be null, since the methods use it unchecked; create_text_layout
    // returns early in that case.
    RecordedLayout(std::shared_ptr<TextLayout> inner, std::string text, TextFormatId format, float max_width,
                   float max_height)
        : inner_(std::move(inner)),
          text_(std::move(text)),
          format_(format),
          max_width_(max_width),
          max_height_(max_height) {}

    // Comparing this address is what makes the cast in draw_text_layout_clipped valid without
    // run-time type information.
    LayoutKind kind() const override { return &recorded_layout_tag; }
    std::optional<TextMetrics> metrics() const override { return inner_->metrics(); }
    DrawStatus set_max_height(float height) override {
        // The new height is noted only once the real layout has taken it. After a refused change
        // the call's value still describes what will be drawn; the two setters below keep the same
        // rule.
        const DrawStatus status = inner_->set_max_height(height);
        if (status >= 0) max_height_ = height;
        return status;
    }
    DrawStatus set_no_wrap() override {
        const DrawStatus status = inner_->set_no_wrap();
        if (status >= 0) no_wrap_ = true;
        return status;
    }
    DrawStatus set_strikethrough(bool on) override {
        const DrawStatus status = inner_->set_strikethrough(on);
        if (status >= 0) strikethrough_ = on;
        return status;
    }
    std::optional<RectF> ink_box() const override { return inner_->ink_box(); }
    std::optional<std::vector<std::size_t>> line_ends() const override { return inner_->line_ends(); }

    // The call's value for this layout drawn at an origin.
    void describe(DrawCall& call) const {
        // A snapshot at the moment of drawing, while the record shares the layout itself. Settings
        // have to be made before the draw call: a later change would show up in the replay but not
        // in the compared value.
        call.text = text_;
        call.format = format_;
        call.max_width = max_width_;
        call.max_height = max_height_;
        call.no_wrap = no_wrap_;
        call.strikethrough = strikethrough_;
    }
    const std::shared_ptr<TextLayout>& inner() const { return inner_; }

private:
    std::shared_ptr<TextLayout> inner_;
    std::string text_;
    TextFormatId format_;
    float max_width_;
    float max_height_;
    bool no_wrap_ = false;
    bool strikethrough_ = false;
};

// Swaps edges that are the wrong way round: left 10 and right 4 become left 4 and right 10.
RectF ordered(RectF r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

RectF inflated(RectF r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool is_icon(TextFormatId format) { return format == TextFormatId::IconRegular || format == TextFormatId::IconSmall; }

// An FNV-1a step for each byte. The running hash goes in and comes out, so calls can be chained,
// and the order of the fields affects the result.
std::uint64_t mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::uint64_t mix_float(std::uint64_t hash, float value) {
    // -0 and 0 draw alike and compare equal; they must hash alike too.
    if (value == 0.0f) value = 0.0f;
    std::uint32_t bits = 0;
    // Copies the bit pattern, because reading a float through an integer pointer is undefined.
    std::memcpy(&bits, &value, sizeof bits);
    return mix(hash, &bits, sizeof bits);
}

}  // namespace

// Leaves out pixels and layout: the index depends on how many layouts were recorded before, so the
// same drawing may have another one in the next record. A call holding a NaN differs even from
// itself and so counts as changed.
bool DrawCall::same_drawing(const DrawCall& o) const {
    return op == o.op && rect == o.rect && point == o.point && radius_x == o.radius_x && radius_y == o.radius_y &&
           stroke == o.stroke && colour == o.colour && format == o.format && centred == o.centred && text == o.text &&
           max_width == o.max_width && max_height == o.max_height && no_wrap == o.no_wrap &&
           strikethrough == o.strikethrough && clip_right == o.clip_right;
}

// Must stay in step with same_drawing: a field hashed here but not compared there would give equal
// calls different hashes. The text has no length mixed in, which is unambiguous because it comes
// last.
std::uint64_t DrawCall::drawing_hash() const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto op_byte = static_cast<std::uint8_t>(op);
    hash = mix(hash, &op_byte, 1);
    for (float value : {rect.left, rect.top, rect.right, rect.bottom, point.x, point.y, radius_x, radius_y, stroke,
                        colour.opacity, max_width, max_height, clip_right}) {
        hash = mix_float(hash, value);
    }
    hash = mix(hash, &colour.rgb, sizeof colour.rgb);
    const std::uint8_t flags[] = {static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(centred),
                                  static_cast<std::uint8_t>(no_wrap), static_cast<std::uint8_t>(strikethrough)};
    hash = mix(hash, flags, sizeof flags);
    return mix(hash, text.data(), text.size());
}

// At scale 1.5 a left edge of 10 lands on 15 and gives 14; a right edge of 20.5 lands on 30.75,
// rounds up to 31 and gives 32.
RectI touched_pixels(RectF dip, float scale) {
    const RectF r = ordered(dip);
    // Far beyond any panel: kept inside 32 bits, and a non-number reaches everywhere.
    constexpr float limit = 1.0e9f;
    // The clamp comes before the conversion to integers below, since converting a float outside
    // the 32-bit range is undefined.
    const auto edge = [&](float value, bool low) {
        if (std::isnan(value)) return low ? -limit : limit;
        return std::clamp(low ? std::floor(value * scale) - 1 : std::ceil(value * scale) + 1, -limit, limit);
    };
    return {static_cast<std::int32_t>(edge(r.left, true)), static_cast<std::int32_t>(edge(r.top, true)),
            static_cast<std::int32_t>(edge(r.right, false)), static_cast<std::int32_t>(edge(r.bottom, false))};
}

// Both references are kept, so the canvas and the record must outlive the recorder. The scale is
// set here because add() reads it for each call. Calls already in the record stay, and new ones go
// after them.
PaintRecorder::PaintRecorder(Canvas& measuring, PaintRecord& out, float scale) : measuring_(measuring), out_(out) {
    out_.scale = scale;
}

// The bounds are in DIP and must cover all that the call can draw: a replay limited to some pixels
// skips the call when its box misses them, so a box too small leaves stale pixels behind.
void PaintRecorder::add(DrawCall call, RectF bounds) {
    call.pixels = touched_pixels(bounds, out_.scale);
    out_.calls.push_back(std::move(call));
}

void PaintRecorder::fill_rounded_rect(RectF rect, float radius_x, float radius_y, Colour colour) {
    DrawCall call;
    call.op = DrawOp::FillRoundedRect;
    call.rect = rect;
    call.radius_x = radius_x;
    call.radius_y = radius_y;
    call.colour = colour;
    add(std::move(call), rect);
}

void PaintRecorder::draw_rounded_rect(RectF rect, float radius_x, float radius_y, float stroke, Colour colour) {
    DrawCall call;
    call.op = DrawOp::DrawRoundedRect;
    call.rect = rect;
    call.radius_x = radius_x;
    call.radius_y = radius_y;
    call.stroke = stroke;
    call.colour = colour;
    // The stroke is centred on the outline.
    add(std::move(call), inflated(ordered(rect), std::abs(stroke) / 2));
}

void PaintRecorder::fill_rect(RectF rect, Colour colour) {
    DrawCall call;
    call.op = DrawOp::FillRect;
    call.rect = rect;
    call.colour = colour;
    add(std::move(call), rect);
}

void PaintRecorder::fill_ellipse(PointF centre, float radius_x, float radius_y, Colour colour) {
    DrawCall call;
    call.op = DrawOp::FillEllipse;
    call.point = centre;
    call.radius_x = radius_x;
    call.radius_y = radius_y;
    call.colour = colour;
    const float rx = std::abs(radius_x), ry = std::abs(radius_y);
    add(std::move(call), {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry});
}

void PaintRecorder::draw_ellipse(PointF centre, float radius_x, float radius_y, float stroke, Colour colour) {
    DrawCall call;
    call.op = DrawOp::DrawEllipse;
    call.point = centre;
    call.radius_x = radius_x;
    call.radius_y = radius_y;
    call.stroke = stroke;
    call.colour = colour;
    // Magnitudes are added so that the stroke widens the box even for a negative radius: -5 with a
    // stroke of 2 reaches 6, where a plain sum would give -4.
    const float rx = std::abs(radius_x) + std::abs(stroke) / 2, ry = std::abs(radius_y) + std::abs(stroke) / 2;
    add(std::move(call), {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry});
}

DrawStatus PaintRecorder::draw_text(std::string_view text, TextFormatId format, RectF box, Colour colour,
                                    bool centred) {
    DrawCall call;
    call.op = DrawOp::Text;
    call.rect = box;
    call.colour = colour;
    call.format = format;
    call.centred = centred;
    // The record outlives the caller's view, so it keeps its own copy.
    call.text = std::string(text);
    // A text is clipped to its box, at least one DIP wide; an icon glyph drawn
    // as shapes is not, and may stand out of a box smaller than its em.
    RectF bounds = ordered(box);
    bounds.right = std::max(bounds.right, bounds.left + 1);
    if (is_icon(format)) {
        // How far the em exceeds the box. The height is shared between top and bottom in both
        // cases, the width only when centred. A 10 by 10 box lacks 3 each way: centred, it grows
        // by 1.5 plus the margin of 3 on all sides; otherwise by 3 on the left and 6 on the right.
        const float across = std::max(largest_icon_em - bounds.width(), 0.0f);
        const float down = std::max(largest_icon_em - bounds.height(), 0.0f) / 2;
        bounds = {bounds.left - (centred ? across / 2 : 0) - icon_stroke_margin, bounds.top - down - icon_stroke_margin,
                  bounds.right + (centred ? across / 2 : across) + icon_stroke_margin,
                  bounds.bottom + down + icon_stroke_margin};
    }
    add(std::move(call), bounds);
    return draw_ok;
}

std::optional<float> PaintRecorder::measure_text(std::string_view text, TextFormatId format) {
    return measuring_.measure_text(text, format);
}

std::unique_ptr<TextLayout> PaintRecorder::create_text_layout(std::string_view text, TextFormatId format,
                                                              float max_width, float max_height) {
    std::unique_ptr<TextLayout> inner = measuring_.create_text_layout(text, format, max_width, max_height);
    if (!inner) return nullptr;
    // The painter owns the wrapper alone and may drop it right after drawing; the shared inner
    // layout lives on in the record.
    return std::make_unique<RecordedLayout>(std::shared_ptr<TextLayout>(std::move(inner)), std::string(text), format,
                                            max_width, max_height);
}

void PaintRecorder::draw_text_layout(PointF origin, TextLayout& layout, Colour colour) {
    // An infinite clip leaves the bounds as they are and equals the default clip_right, so a call
    // made either way has the same value.
    draw_text_layout_clipped(origin, layout, colour, std::numeric_limits<float>::infinity());
}

void PaintRecorder::draw_text_layout_clipped(PointF origin, TextLayout& layout, Colour colour, float clip_right) {
    if (layout.kind() != &recorded_layout_tag) return;  // not made here: the surface would not draw it either
    // Valid only after the check above; a foreign layout leaves no call in the record.
    auto* recorded = static_cast<RecordedLayout*>(&layout);
    DrawCall call;
    call.op = DrawOp::Layout;
    call.point = origin;
    call.colour = colour;
    call.clip_right = clip_right;
    recorded->describe(call);
    // The surface clips a layout to its box with some slack; inside that, to
    // where its lines and glyphs fall when the layout can tell.
    // (A negative box is laid out as an empty one.)
    RectF bounds{origin.x - layout_clip_slack, origin.y - layout_clip_slack,
                 std::min(origin.x + std::max(call.max_width, 0.0f) + layout_clip_slack, clip_right),
                 origin.y + std::max(call.max_height, 0.0f)};
    // The ink box is relative to the origin, and the two boxes are intersected, so it can narrow
    // the bounds but not widen them. Continuing the example, ink of 0, 2, 120, 18 leaves 100, 52,
    // 220, 68.
    if (const std::optional<RectF> ink = recorded->ink_box()) {
        const RectF box = ordered(*ink);
        bounds = {std::max(bounds.left, origin.x + box.left), std::max(bounds.top, origin.y + box.top),
                  std::min(bounds.right, origin.x + box.right), std::min(bounds.bottom, origin.y + box.bottom)};
    }
    // An empty intersection can come out reversed, and touched_pixels would order it into a real
    // area, so it shrinks to a point at the origin. The test is negated so that a NaN edge ends up
    // here too.
    if (!(bounds.right > bounds.left && bounds.bottom > bounds.top)) bounds = {origin.x, origin.y, origin.x, origin.y};
    // Taken before the push, so it is the index of the entry added next. A layout drawn twice gets
    // two entries sharing one object.
    call.layout = static_cast<std::uint32_t>(out_.layouts.size());
    out_.layouts.push_back(recorded->inner());
    add(std::move(call), bounds);
}

DrawStatus draw_record(const PaintRecord& record, Canvas& canvas, std::optional<RectI> only) {
    for (const DrawCall& call : record.calls) {
        // Calls that pass are drawn whole, not cut to these pixels; any clipping has to be set on
        // the canvas beforehand.
        if (only && only->intersect(call.pixels).empty()) continue;
        switch (call.op) {
            case DrawOp::FillRoundedRect:
                canvas.fill_rounded_rect(call.rect, call.radius_x, call.radius_y, call.colour);
                break;
            case DrawOp::DrawRoundedRect:
                canvas.draw_rounded_rect(call.rect, call.radius_x, call.radius_y, call.stroke, call.colour);
                break;
            case DrawOp::FillRect:
                canvas.fill_rect(call.rect, call.colour);
                break;
            case DrawOp::FillEllipse:
                canvas.fill_ellipse(call.point, call.radius_x, call.radius_y, call.colour);
                break;
            case DrawOp::DrawEllipse:
                canvas.draw_ellipse(call.point, call.radius_x, call.radius_y, call.stroke, call.colour);
                break;
            case DrawOp::Text:
                // A negative status is a failure. What was drawn before it stays on the canvas,
                // and the later calls are not tried.
                if (const DrawStatus status =
                        canvas.draw_text(call.text, call.format, call.rect, call.colour, call.centred);
                    status < 0) {
                    return status;
                }
                break;
            // After forget_layouts the list is empty and even index 0 is out of range, so the
            // first Layout call reached ends the drawing with an error. Calls skipped by the pixel
            // test do not get this far.
            case DrawOp::Layout:
                // A record without its layouts can be compared, not drawn.
                if (call.layout >= record.layouts.size() || !record.layouts[call.layout]) return draw_layout_failed;
                // Serves unclipped layouts as well, whose clip_right is infinite.
                canvas.draw_text_layout_clipped(call.point, *record.layouts[call.layout], call.colour, call.clip_right);
                break;
        }
    }
    return draw_ok;
}
