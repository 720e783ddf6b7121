#pragma once
// Plain geometry values shared by the settings, the drawing and the panel:
// integer points, sizes and rectangles (screen pixels or whole DIP, as the
// user says) and float ones in device-independent pixels (DIP), and the
// scale between the two. The Win32 conversions live in geometry_win.h,
// beside the Windows headers.
#include <algorithm>
#include <cstdint>

#include "model/saturate.h"

struct PointI {
    std::int32_t x = 0, y = 0;
    bool operator==(const PointI&) const = default;
};

struct SizeI {
    std::int32_t width = 0, height = 0;
    bool operator==(const SizeI&) const = default;
};

struct RectI {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Taken in 64 bits and saturated, so that no far-apart pair of edges
    // wraps round; a rectangle whose edges are swapped has a negative size.
    std::int32_t width() const { return clamp_to_i32(std::int64_t{right} - left); }
    std::int32_t height() const { return clamp_to_i32(std::int64_t{bottom} - top); }
    SizeI size() const { return {width(), height()}; }
    // Nothing inside: no width or no height.
    bool empty() const { return right <= left || bottom <= top; }
    // Half-open: the left and top edges are inside, the right and bottom are not.
    bool contains(PointI p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    // The part inside both; the empty rectangle {0, 0, 0, 0} when they share
    // nothing (edges that only touch share nothing).
    RectI intersect(const RectI& other) const {
        const RectI common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                           std::min(bottom, other.bottom)};
        return common.empty() ? RectI{} : common;
    }
    // Moved by (dx, dy); an edge pushed past the 32-bit range stops at it.
    RectI offset(std::int32_t dx, std::int32_t dy) const {
        return {clamp_to_i32(std::int64_t{left} + dx), clamp_to_i32(std::int64_t{top} + dy),
                clamp_to_i32(std::int64_t{right} + dx), clamp_to_i32(std::int64_t{bottom} + dy)};
    }
    bool operator==(const RectI&) const = default;
};

struct PointF {
    float x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

struct SizeF {
    float width = 0, height = 0;
    bool operator==(const SizeF&) const = default;
};

struct RectF {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    // Half-open: the left and top edges are inside, the right and bottom are not.
    bool contains(PointF p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    bool operator==(const RectF&) const = default;
};

// The scale of a DPI: max(dpi, 96) / 96; the program never draws smaller than at 96 DPI.
inline float scale_from_dpi(std::uint32_t dpi) { return static_cast<float>(dpi > 96 ? dpi : 96) / 96.0f; }
