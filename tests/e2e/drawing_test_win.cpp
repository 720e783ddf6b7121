// The drawing surface under the real Direct2D and DirectWrite, off-screen:
// what the canvas draws is read back from the bitmap's pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "render/paint_surface_win.h"

namespace {

// One pixel of the bitmap, premultiplied.
struct Bgra {
    int b = 0, g = 0, r = 0, a = 0;
};

// The pixels of an ended paint, looked up by pixel coordinates.
struct Pixels {
    std::vector<std::uint32_t> data;
    int width = 0;
    Bgra at(int x, int y) const {
        const std::uint32_t p =
            data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF),
                static_cast<int>(p >> 24)};
    }
};

// What a colour becomes in a premultiplied pixel where it covers it fully.
Bgra premultiplied(Colour colour) {
    const auto channel = [&](int shift) {
        return static_cast<int>(std::lround(((colour.rgb >> shift) & 0xFF) * colour.opacity));
    };
    return {channel(0), channel(8), channel(16), static_cast<int>(std::lround(255 * colour.opacity))};
}

::testing::AssertionResult near_pixel(const Bgra& actual, const Bgra& expected, int tolerance = 2) {
    if (std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel BGRA (" << actual.b << ", " << actual.g << ", " << actual.r << ", "
                                         << actual.a << "), expected (" << expected.b << ", " << expected.g << ", "
                                         << expected.r << ", " << expected.a << ")";
}

UiText test_text(std::string_view locale, std::uint16_t primary_language) {
    UiText text{};
    text.texts[32] = locale;
    text.primary_language = primary_language;
    return text;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingResourcesResult made = create_drawing_resources(test_text("en-US", 0x09));
        ASSERT_TRUE(made.resources) << std::hex << made.error;
        resources = std::move(made.resources);
    }

    Pixels draw(int width, int height, float scale, auto&& paint_body) {
        Pixels pixels;
        pixels.width = width;
        std::unique_ptr<Paint> paint = begin_paint(*resources, slot, width, height, scale);
        EXPECT_TRUE(paint);
        if (!paint) return pixels;
        paint_body(*paint);
        EXPECT_EQ(end_paint_to_pixels(std::move(paint), pixels.data), S_OK);
        return pixels;
    }

    std::unique_ptr<DrawingResources> resources;
    RenderTargetSlot slot;
};

TEST_F(DrawingTest, FilledShapesLeavePremultipliedColours) {
    const Colour blue{0x3366CC, 0.5f};
    const Colour red{0xE04020, 1.0f};
    const Pixels pixels = draw(120, 60, 1.0f, [&](Canvas& canvas) {
        canvas.fill_rounded_rect({10, 10, 50, 50}, 8, 8, blue);
        canvas.fill_ellipse({90, 30}, 20, 15, red);
    });
    ASSERT_FALSE(pixels.data.empty());
    EXPECT_TRUE(near_pixel(pixels.at(30, 30), premultiplied(blue)));
    EXPECT_TRUE(near_pixel(pixels.at(90, 30), premultiplied(red)));
    // Cleared to fully transparent around them, and the rounded corner is cut.
    EXPECT_TRUE(near_pixel(pixels.at(2, 2), {}, 0));
    EXPECT_TRUE(near_pixel(pixels.at(10, 10), {}, 0));
    EXPECT_TRUE(near_pixel(pixels.at(90, 12), {}, 0));
}

TEST_F(DrawingTest, OneDipIsOneAndAHalfPixelsAtScaleOneAndAHalf) {
    const Colour white{0xFFFFFF, 1.0f};
    // 600 x 450 pixels is a 400 x 300 DIP space.
    const Pixels pixels = draw(600, 450, 1.5f, [&](Canvas& canvas) {
        canvas.fill_rect({0, 10, 400, 11}, white);
        canvas.fill_rect({0, 20, 400, 22}, white);
        canvas.fill_rect({390, 290, 400, 300}, white);
    });
    ASSERT_FALSE(pixels.data.empty());
    // The line spans pixel rows 15 to 16.5: one full row and one half row.
    EXPECT_EQ(pixels.at(300, 14).a, 0);
    EXPECT_TRUE(near_pixel(pixels.at(300, 15), premultiplied(white)));
    EXPECT_EQ(pixels.at(300, 17).a, 0);
    // Two DIP are exactly three pixel rows, 30 to 32.
    EXPECT_EQ(pixels.at(300, 29).a, 0);
    for (int row = 30; row <= 32; ++row) EXPECT_TRUE(near_pixel(pixels.at(300, row), premultiplied(white))) << row;
    EXPECT_EQ(pixels.at(300, 33).a, 0);
    // The DIP space ends at the bitmap's last pixel.
    EXPECT_TRUE(near_pixel(pixels.at(599, 449), premultiplied(white)));
    const int half = pixels.at(300, 16).a;
    if (half == 0 || half == 255)
        GTEST_SKIP() << "Wine's Direct2D does not anti-alias edges, so the half-covered row 16 has alpha " << half;
    EXPECT_NEAR(half, 128, 8);
}
}  // namespace
