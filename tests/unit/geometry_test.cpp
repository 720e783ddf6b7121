// The rectangle's own arithmetic, the saturation of numbers into the 32-bit
// range and the scale of a DPI.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t i32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t i32_min = std::numeric_limits<std::int32_t>::min();

TEST(RectI, SizeAndEmptiness) {
    struct Case {
        const char* label;
        // The four numbers are left, top, right and bottom: {10, 20, 110, 70} is 110 - 10 = 100
        // wide and 70 - 20 = 50 high.
        RectI rect;
        std::int32_t width, height;
        bool empty;
    };
    // Swapped edges give a negative size, not zero. Over the whole range the true width is
    // 4294967295, which stops at i32_max, and swapped it is -4294967295, which stops at i32_min; a
    // wrapped subtraction would give -1 and 1 instead.
    const Case cases[] = {
        {"an ordinary rectangle", {10, 20, 110, 70}, 100, 50, false},
        {"left of the origin", {-300, -200, -100, 0}, 200, 200, false},
        {"one pixel", {5, 5, 6, 6}, 1, 1, false},
        {"all zero", {}, 0, 0, true},
        {"no width", {10, 20, 10, 70}, 0, 50, true},
        {"no height", {10, 20, 110, 20}, 100, 0, true},
        {"edges swapped across", {110, 70, 10, 20}, -100, -50, true},
        {"swapped in one direction only", {10, 70, 110, 20}, 100, -50, true},
        {"the whole 32-bit range", {i32_min, i32_min, i32_max, i32_max}, i32_max, i32_max, false},
        {"the whole range swapped", {i32_max, i32_max, i32_min, i32_min}, i32_min, i32_min, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.rect.width(), c.width);
        EXPECT_EQ(c.rect.height(), c.height);
        EXPECT_EQ(c.rect.size(), (SizeI{c.width, c.height}));
        // One side of zero or less is enough: the case with no width still reports a height of 50.
        EXPECT_EQ(c.rect.empty(), c.empty);
    }
}

TEST(RectI, ContainsIsHalfOpen) {
    const RectI box{10, 20, 30, 40};
    struct Case {
        const char* label;
        RectI rect;
        PointI point;
        bool inside;
    };
    // Left and top belong to the rectangle, right and bottom do not: in box, x runs from 10 to 29
    // and y from 20 to 39. The swapped rectangle would need x >= 30 and x < 10 at once.
    const Case cases[] = {
        {"top-left corner", box, {10, 20}, true},
        {"the last pixel inside", box, {29, 39}, true},
        {"the middle", box, {20, 30}, true},
        {"on the right edge", box, {30, 30}, false},
        {"on the bottom edge", box, {20, 40}, false},
        {"bottom-right corner", box, {30, 40}, false},
        {"just left", box, {9, 30}, false},
        {"just above", box, {20, 19}, false},
        {"negative coordinates", {-30, -40, -10, -20}, {-30, -21}, true},
        {"an empty rectangle holds not even its corner", {10, 20, 10, 20}, {10, 20}, false},
        {"a swapped rectangle holds nothing between its edges", {30, 40, 10, 20}, {20, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.rect.contains(c.point), c.inside);
    }
}

TEST(RectI, IntersectKeepsWhatBothCover) {
    const RectI box{0, 0, 100, 50};
    struct Case {
        const char* label;
        RectI a, b;
        RectI common;
    };
    // The result takes the larger left and top and the smaller right and bottom: {0, 0, 100, 50}
    // with {60, 30, 160, 80} gives {60, 30, 100, 50}. When that leaves no area the answer is the
    // all-zero rectangle: edges that touch at x = 100 give {} and not {100, 0, 100, 50}.
    const Case cases[] = {
        {"overlapping corners", box, {60, 30, 160, 80}, {60, 30, 100, 50}},
        {"one inside the other", box, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"the same rectangle", box, box, box},
        {"negative coordinates", {-50, -50, 10, 10}, {-20, -80, 40, -10}, {-20, -50, 10, -10}},
        {"edges that only touch", box, {100, 0, 200, 50}, {}},
        {"a corner that only touches", box, {100, 50, 120, 70}, {}},
        {"apart", box, {300, 300, 400, 400}, {}},
        {"with an empty rectangle", box, {20, 20, 20, 40}, {}},
        {"with a swapped rectangle", box, {80, 40, 20, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.a.intersect(c.b), c.common);
        EXPECT_EQ(c.b.intersect(c.a), c.common);
    }
}

TEST(RectI, OffsetMovesAndKeepsTheSize) {
    struct Case {
        const char* label;
        RectI rect;
        std::int32_t dx, dy;
        RectI moved;
    };
    // The edges saturate one by one, so the size is kept only away from the limits. At the upper
    // limit the left edge goes from i32_max - 10 to i32_max - 2, while the right one would pass
    // the limit by 3 and stops, which shrinks the width from 5 to 2.
    const Case cases[] = {
        {"right and down", {10, 20, 110, 70}, 5, 7, {15, 27, 115, 77}},
        {"left and up past the origin", {10, 20, 110, 70}, -60, -90, {-50, -70, 50, -20}},
        {"nowhere", {10, 20, 110, 70}, 0, 0, {10, 20, 110, 70}},
        {"an empty rectangle stays empty", {3, 4, 3, 4}, 10, 10, {13, 14, 13, 14}},
        {"an edge pushed past the range stops at it",
         {i32_max - 10, 0, i32_max - 5, 5},
         8,
         0,
         {i32_max - 2, 0, i32_max, 5}},
        {"and below it", {0, i32_min + 5, 5, i32_min + 10}, 0, -8, {0, i32_min, 5, i32_min + 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.rect.offset(c.dx, c.dy), c.moved);
    }
}

TEST(Saturate, IntegersAndFloatsIntoThe32BitRange) {
    struct Wide {
        std::int64_t value;
        std::int32_t clamped;
    };
    // The inputs sit on both limits and one step beyond them, where a plain narrowing cast would
    // wrap to the opposite end.
    const Wide wide[] = {
        {0, 0},
        {-5, -5},
        {std::int64_t{i32_max}, i32_max},
        {std::int64_t{i32_max} + 1, i32_max},
        {std::int64_t{i32_min}, i32_min},
        {std::int64_t{i32_min} - 1, i32_min},
        {std::numeric_limits<std::int64_t>::max(), i32_max},
        {std::numeric_limits<std::int64_t>::min(), i32_min},
    };
    for (const Wide& c : wide) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(clamp_to_i32(c.value), c.clamped);
    }

    struct Float {
        double value;
        std::int32_t truncated, rounded;
    };
    // Halves round away from zero, so -2.5 becomes -3, and NaN becomes 0. 2147483646.7 truncates
    // to i32_max - 1 but rounds to i32_max. The range has to be checked before the cast, since
    // converting a double that does not fit the integer type is undefined in C++.
    const Float floats[] = {
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {2.49, 2, 2},
        {-2.7, -2, -3},
        {0.0, 0, 0},
        {std::nan(""), 0, 0},
        {1e12, i32_max, i32_max},
        {-1e12, i32_min, i32_min},
        {2147483647.4, i32_max, i32_max},
        {2147483646.7, i32_max - 1, i32_max},
        {-2147483648.9, i32_min, i32_min},
        {INFINITY, i32_max, i32_max},
        {-INFINITY, i32_min, i32_min},
    };
    for (const Float& c : floats) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(truncate_to_i32(c.value), c.truncated);
        EXPECT_EQ(round_to_i32(c.value), c.rounded);
    }
}

TEST(Scale, FromDpiNeverBelowOne) {
    struct Case {
        std::uint32_t dpi;
        float scale;
    };
    // The scale is dpi / 96 with a floor of 1: 72 would give 0.75 and is held at 1, while 97 is
    // not snapped to a coarser step.
    const Case cases[] = {{0, 1.0f}, {72, 1.0f}, {96, 1.0f}, {97, 97.0f / 96}, {120, 1.25f}, {144, 1.5f}, {192, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_FLOAT_EQ(scale_from_dpi(c.dpi), c.scale);
    }
}

}  // namespace
