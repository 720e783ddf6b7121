/*
 * Turns drawing calls into plain CanvasCall values that a test can compare, search or print.
 * Layouts come from create_text_layout as RecordingLayout objects; the caller may change them, and
 * drawing one copies its current LayoutState into the log, so later changes leave earlier entries
 * alone. measure_text and the layout metrics use the same advances, so a measured width agrees
 * with a laid-out line. A text call that fails adds nothing to the drawing log but still counts
 * towards the index of the next call of its kind.
 */
#pragma once
// A canvas for tests: deterministic text metrics (a fixed advance per code
// point and a fixed line height per format, wrapping by whole characters at
// the layout's width) and a log of every drawing call. Failures can be
// injected into the n-th text call.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"

namespace test_canvas {

// Each format has its own advance, so text measured in the wrong format gives a wrong width: five
// characters are 35 wide in Regular and 40 in Semibold. The return after the switch covers values
// outside the enumeration.
inline float advance(TextFormatId format) {
    switch (format) {
        case TextFormatId::Regular:
            return 7;
        case TextFormatId::Small:
            return 6;
        case TextFormatId::Semibold:
            return 8;
        case TextFormatId::Large:
            return 12;
        case TextFormatId::IconRegular:
            return 13;
        case TextFormatId::IconSmall:
            return 11;
    }
    return 7;
}

// Unlike the advances, these are not all distinct: the icon formats share the heights of Regular
// and Small, so an icon beside such text does not make its line taller.
inline float line_height(TextFormatId format) {
    switch (format) {
        case TextFormatId::Regular:
            return 16;
        case TextFormatId::Small:
            return 14;
        case TextFormatId::Semibold:
            return 18;
        case TextFormatId::Large:
            return 28;
        case TextFormatId::IconRegular:
            return 16;
        case TextFormatId::IconSmall:
            return 14;
    }
    return 16;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For C3 A9, one accented
// letter, C3 counts and A9 does not, which gives 1.
inline std::size_t code_points(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Width of a one-line text.
inline float text_width(std::string_view text, TextFormatId format) {
    return static_cast<float>(code_points(text)) * advance(format);
}

}  // namespace test_canvas

// DrawTextLayout stands for both the plain and the clipped layout call; clip_right in the record
// tells them apart.
enum class CanvasOp { FillRoundedRect, DrawRoundedRect, FillRect, FillEllipse, DrawEllipse, DrawText, DrawTextLayout };

inline const char* canvas_op_name(CanvasOp op) {
    switch (op) {
        case CanvasOp::FillRoundedRect:
            return "fill_rounded_rect";
        case CanvasOp::DrawRoundedRect:
            return "draw_rounded_rect";
        case CanvasOp::FillRect:
            return "fill_rect";
        case CanvasOp::FillEllipse:
            return "fill_ellipse";
        case CanvasOp::DrawEllipse:
            return "draw_ellipse";
        case CanvasOp::DrawText:
            return "draw_text";
        case CanvasOp::DrawTextLayout:
            return "draw_text_layout";
    }
    return "?";
}

// The state of a layout as it was when drawn.
struct LayoutState {
    std::string text;
    TextFormatId format = TextFormatId::Regular;
    float max_width = 0;
    float max_height = 0;
    bool no_wrap = false;
    bool strikethrough = false;
    // Compares every member, so a field added here takes part in the tests' comparisons at once.
    // Floats must match exactly.
    bool operator==(const LayoutState&) const = default;
};

// One record serves all operations. Fields an operation does not use keep their defaults, so two
// calls with the same arguments compare equal as whole records.
struct CanvasCall {
    CanvasOp op = CanvasOp::FillRect;
    RectF rect;    // rectangles and text boxes
    PointF point;  // ellipse centre or layout origin
    float radius_x = 0, radius_y = 0, stroke = 0;
    Colour colour;
    std::string text;  // draw_text
    TextFormatId format = TextFormatId::Regular;
    bool centred = false;
    LayoutState layout;                                         // draw_text_layout
    // Infinity means not clipped, and it compares equal to itself, as a NaN would not.
    float clip_right = std::numeric_limits<float>::infinity();  // draw_text_layout_clipped
    bool operator==(const CanvasCall&) const = default;
};

// Lets GoogleTest print a readable call when a comparison fails. It is a short form: equality also
// looks at fields left out here, such as radius_y and format.
inline std::ostream& operator<<(std::ostream& out, const CanvasCall& call) {
    // std::hex stays set on a stream, so std::dec follows the colour to keep later integers
    // decimal.
    out << canvas_op_name(call.op) << " rect(" << call.rect.left << "," << call.rect.top << "," << call.rect.right
        << "," << call.rect.bottom << ") pt(" << call.point.x << "," << call.point.y << ") r" << call.radius_x << " s"
        << call.stroke << " #" << std::hex << call.colour.rgb << std::dec << "@" << call.colour.opacity;
    if (!call.text.empty()) out << " \"" << call.text << "\"";
    if (!call.layout.text.empty()) out << " layout\"" << call.layout.text << "\" h" << call.layout.max_height;
    if (std::isfinite(call.clip_right)) out << " clip " << call.clip_right;
    return out;
}

// Nothing is cached: metrics, ink box and line ends are worked out from state_ on each call, so a
// setter takes effect at once.
class RecordingLayout final : public TextLayout {
public:
    explicit RecordingLayout(LayoutState state) : state_(std::move(state)) {}

    // A width of 50 in Regular gives floor(50 / 7) = 7. The minimum of 1 keeps a box narrower than
    // one character from causing a division by zero in metrics().
    std::size_t characters_per_line() const {
        return std::max<std::size_t>(
            1, static_cast<std::size_t>(std::floor(state_.max_width / test_canvas::advance(state_.format))));
    }
    // Twenty characters of Regular at width 50 take (20 + 6) / 7 = 3 lines, so 49 wide and 48
    // high. Empty text still has one line, of width 0. Without wrapping the width may exceed
    // max_width, and max_height plays no part.
    std::optional<TextMetrics> metrics() const override {
        const std::size_t n = test_canvas::code_points(state_.text);
        const std::size_t per_line = characters_per_line();
        std::size_t lines = 1;
        if (!state_.no_wrap && n > per_line) lines = (n + per_line - 1) / per_line;
        const std::size_t widest = lines > 1 ? per_line : n;
        return TextMetrics{static_cast<float>(widest) * test_canvas::advance(state_.format),
                           static_cast<float>(lines) * test_canvas::line_height(state_.format),
                           static_cast<std::uint32_t>(lines)};
    }
    DrawStatus set_max_height(float height) override {
        state_.max_height = height;
        return draw_ok;
    }
    // There is no way back to wrapping for this layout.
    DrawStatus set_no_wrap() override {
        state_.no_wrap = true;
        return draw_ok;
    }
    DrawStatus set_strikethrough(bool on) override {
        state_.strikethrough = on;
        return draw_ok;
    }
    // The lines as the metrics give them, cut at the maximum height.
    std::optional<RectF> ink_box() const override {
        const std::optional<TextMetrics> m = metrics();
        if (!m) return std::nullopt;
        // The three lines of 48 with a maximum height of 40 give a box that ends at 40.
        return RectF{0, 0, m->width, std::min(m->height, state_.max_height)};
    }

    // By whole characters, as the metrics wrap.
    std::optional<std::vector<std::size_t>> line_ends() const override {
        // Without wrapping the limit is never reached, so the only end is that of the text.
        const std::size_t per_line = state_.no_wrap ? std::numeric_limits<std::size_t>::max() : characters_per_line();
        std::vector<std::size_t> ends;
        std::size_t in_line = 0;
        for (std::size_t at = 0; at < state_.text.size(); ++at) {
            const bool starts_character = (static_cast<unsigned char>(state_.text[at]) & 0xC0) != 0x80;
            // The break falls before the character that no longer fits, and never inside a
            // multi-byte one. Ends are byte offsets: 20 ASCII characters at 7 per line give 7, 14
            // and 20.
            if (starts_character && in_line == per_line) {
                ends.push_back(at);
                in_line = 0;
            }
            if (starts_character) ++in_line;
        }
        // Added even for empty text, so there are as many ends as metrics() counts lines. Fourteen
        // characters give 7 and 14, with no empty line after them.
        ends.push_back(state_.text.size());
        return ends;
    }
    const LayoutState& state() const { return state_; }

private:
    LayoutState state_;
};

class RecordingCanvas final : public Canvas {
public:
    std::vector<CanvasCall> calls;
    std::vector<LayoutState> created_layouts;  // as created, before changes
    // Also the index that fail_measure_at is compared with, so failed measurements count too.
    std::size_t measure_count = 0;

    // The n-th (0-based) call of that kind fails; -1 never.
    long fail_layout_at = -1;
    // Indices count from the canvas's creation, not from when the field is set: after one
    // draw_text call, 0 can no longer match.
    long fail_draw_text_at = -1;
    long fail_measure_at = -1;
    // Every text call fails: drawing, measuring and laying out.
    bool fail_every_text = false;

    // Shape calls have no result to fail with, so they are logged even when fail_every_text is
    // set.
    void fill_rounded_rect(RectF rect, float radius_x, float radius_y, Colour colour) override {
        CanvasCall call;
        call.op = CanvasOp::FillRoundedRect;
        call.rect = rect;
        call.radius_x = radius_x;
        call.radius_y = radius_y;
        call.colour = colour;
        calls.push_back(call);
    }
    void draw_rounded_rect(RectF rect, float radius_x, float radius_y, float stroke, Colour colour) override {
        CanvasCall call;
        call.op = CanvasOp::DrawRoundedRect;
        call.rect = rect;
        call.radius_x = radius_x;
        call.radius_y = radius_y;
        call.stroke = stroke;
        call.colour = colour;
        calls.push_back(call);
    }
    void fill_rect(RectF rect, Colour colour) override {
        CanvasCall call;
        call.op = CanvasOp::FillRect;
        call.rect = rect;
        call.colour = colour;
        calls.push_back(call);
    }
    void fill_ellipse(PointF centre, float radius_x, float radius_y, Colour colour) override {
        CanvasCall call;
        call.op = CanvasOp::FillEllipse;
        call.point = centre;
        call.radius_x = radius_x;
        call.radius_y = radius_y;
        call.colour = colour;
        calls.push_back(call);
    }
    void draw_ellipse(PointF centre, float radius_x, float radius_y, float stroke, Colour colour) override {
        CanvasCall call;
        call.op = CanvasOp::DrawEllipse;
        call.point = centre;
        call.radius_x = radius_x;
        call.radius_y = radius_y;
        call.stroke = stroke;
        call.colour = colour;
        calls.push_back(call);
    }
    DrawStatus draw_text(std::string_view text, TextFormatId format, RectF box, Colour colour, bool centred) override {
        // The counter comes first in the condition, so it advances on every call, whichever test
        // decides.
        if (draw_text_count_++ == fail_draw_text_at || fail_every_text) return -2;
        CanvasCall call;
        call.op = CanvasOp::DrawText;
        call.rect = box;
        call.colour = colour;
        call.text = std::string(text);
        call.format = format;
        call.centred = centred;
        calls.push_back(call);
        return draw_ok;
    }
    std::optional<float> measure_text(std::string_view text, TextFormatId format) override {
        if (static_cast<long>(measure_count++) == fail_measure_at || fail_every_text) return std::nullopt;
        return test_canvas::text_width(text, format);
    }
    std::unique_ptr<TextLayout> create_text_layout(std::string_view text, TextFormatId format, float max_width,
                                                   float max_height) override {
        // As DirectWrite does, a negative box is refused.
        if (static_cast<long>(created_layouts.size()) == fail_layout_at || fail_every_text || max_width < 0 ||
            max_height < 0) {
            // An empty entry keeps the size equal to the number of attempts, which is the index
            // fail_layout_at refers to. Clearing the vector restarts that count.
            created_layouts.push_back({});
            return nullptr;
        }
        LayoutState state{std::string(text), format, max_width, max_height, false, false};
        // Logged before the state is moved into the layout; the other way round would log a
        // moved-from text.
        created_layouts.push_back(state);
        return std::make_unique<RecordingLayout>(std::move(state));
    }
    void draw_text_layout(PointF origin, TextLayout& layout, Colour colour) override {
        draw_text_layout_clipped(origin, layout, colour, std::numeric_limits<float>::infinity());
    }
    void draw_text_layout_clipped(PointF origin, TextLayout& layout, Colour colour, float clip_right) override {
        CanvasCall call;
        call.op = CanvasOp::DrawTextLayout;
        call.point = origin;
        call.colour = colour;
        // The cast is unchecked, so only layouts made by a RecordingCanvas may be passed. The
        // state is copied as it is at this moment.
        call.layout = static_cast<RecordingLayout&>(layout).state();
        call.clip_right = clip_right;
        calls.push_back(call);
    }

    // Calls that drew this text (draw_text or a layout).
    std::vector<CanvasCall> calls_with_text(std::string_view text) const {
        std::vector<CanvasCall> found;
        for (const CanvasCall& call : calls) {
            // Matches the whole text, not a part. An empty search text matches every call logged
            // by the methods above, since each leaves at least one of the two texts empty.
            if (call.text == text || call.layout.text == text) found.push_back(call);
        }
        return found;
    }
    // The pointer leads into calls, so the next drawing call may invalidate it; null when nothing
    // matches.
    const CanvasCall* first_text(std::string_view text) const {
        for (const CanvasCall& call : calls) {
            if (call.text == text || call.layout.text == text) return &call;
        }
        return nullptr;
    }

private:
    long draw_text_count_ = 0;
};
