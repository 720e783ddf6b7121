#pragma once
// Plain geometry values shared by the settings, the drawing and the panel:
// integer points, sizes and rectangles (screen pixels or whole DIP, as the
// user says) and float ones in device-independent pixels (DIP). The Win32
// conversions live in geometry_win.h, beside the Windows headers.
#include <cstdint>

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
