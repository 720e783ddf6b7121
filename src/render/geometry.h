#pragma once
// Plain geometry in device-independent pixels (DIP), client coordinates.

struct PointF {
    float x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

struct RectF {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    // Half-open: the left and top edges are inside, the right and bottom are not.
    bool contains(PointF p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    bool operator==(const RectF&) const = default;
};
