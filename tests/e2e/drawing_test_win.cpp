// The drawing surface under the real Direct2D and DirectWrite, off-screen:
// what the canvas draws is read back from the bitmap's pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "render/paint_surface_win.h"
#include "text/ui_text.h"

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
    text.set_text(TextId::Locale, locale);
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

// Pixels with any coverage inside and outside a pixel rectangle.
struct Coverage {
    int inside = 0, outside = 0;
};
Coverage coverage(const Pixels& pixels, int height, int left, int top, int right, int bottom) {
    Coverage c;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.at(x, y).a == 0) continue;
            (x >= left && x < right && y >= top && y < bottom ? c.inside : c.outside)++;
        }
    }
    return c;
}

constexpr TextFormatId all_formats[] = {TextFormatId::Regular, TextFormatId::Small,       TextFormatId::Semibold,
                                        TextFormatId::Large,   TextFormatId::IconRegular, TextFormatId::IconSmall};
constexpr TextFormatId text_formats[] = {TextFormatId::Regular, TextFormatId::Small, TextFormatId::Semibold,
                                         TextFormatId::Large};

// The icon glyphs of the panel and the menus, in UTF-8.
constexpr std::string_view glyphs[] = {"\uE921", "\uE922", "\uE923", "\uE72E", "\uE785", "\uE718", "\uE840",
                                       "\uE713", "\uE711", "\uE70B", "\uE8C8", "\uE73E", "\uE76C", "\uE8BB"};

TEST_F(DrawingTest, GlyphsAreDrawnInTheirBoxAndColour) {
    const Colour green{0x40C060, 1.0f};
    for (const std::string_view glyph : glyphs) {
        for (const TextFormatId format : {TextFormatId::IconRegular, TextFormatId::IconSmall}) {
            const Pixels pixels = draw(60, 40, 1.0f, [&](Canvas& canvas) {
                EXPECT_EQ(canvas.draw_text(glyph, format, {17, 7, 43, 33}, green, true), draw_ok);
            });
            ASSERT_FALSE(pixels.data.empty());
            const Coverage c = coverage(pixels, 40, 17, 7, 43, 33);
            EXPECT_GE(c.inside, 5) << testing::PrintToString(glyph);
            EXPECT_EQ(c.outside, 0) << testing::PrintToString(glyph);
            // Somewhere the glyph covers a pixel fully, in its own colour.
            bool solid = false;
            for (int y = 7; y < 33 && !solid; ++y)
                for (int x = 17; x < 43 && !solid; ++x) solid = near_pixel(pixels.at(x, y), premultiplied(green), 3);
            EXPECT_TRUE(solid) << testing::PrintToString(glyph);
        }
    }
}

TEST_F(DrawingTest, TextIsClippedToItsBoxAndABoxNarrowerThanOneDipDoesNotFail) {
    const Colour white{0xFFFFFF, 1.0f};
    const Pixels pixels = draw(200, 40, 1.0f, [&](Canvas& canvas) {
        EXPECT_EQ(canvas.draw_text("A rather long task text that cannot fit", TextFormatId::Regular, {10, 5, 90, 35},
                                   white, false),
                  draw_ok);
        EXPECT_EQ(canvas.draw_text("Clipped", TextFormatId::Regular, {150, 5, 150.5f, 35}, white, false), draw_ok);
    });
    ASSERT_FALSE(pixels.data.empty());
    const Coverage c = coverage(pixels, 40, 10, 5, 90, 35);
    EXPECT_GT(c.inside, 20);
    // Only the one-DIP column of the narrow box may show anything outside the first box.
    const Coverage narrow = coverage(pixels, 40, 150, 5, 151, 35);
    EXPECT_EQ(c.outside - narrow.inside, 0);
}

TEST_F(DrawingTest, CentredTextSitsInTheMiddleOfItsBox) {
    const Colour white{0xFFFFFF, 1.0f};
    const Pixels pixels = draw(200, 40, 1.0f, [&](Canvas& canvas) {
        canvas.draw_text("Today", TextFormatId::Small, {0, 0, 200, 40}, white, true);
    });
    ASSERT_FALSE(pixels.data.empty());
    int left = 200, right = -1, top = 40, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (pixels.at(x, y).a)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 100, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 20, 4);
}

TEST_F(DrawingTest, LayoutsWrapMeasureAndStrikeThrough) {
    const Pixels pixels = draw(200, 100, 1.0f, [&](Canvas& canvas) {
        const std::string_view text = "one two three four five six seven eight nine ten";
        auto layout = canvas.create_text_layout(text, TextFormatId::Regular, 60, 1000);
        ASSERT_TRUE(layout);
        const auto wrapped = layout->metrics();
        ASSERT_TRUE(wrapped);
        EXPECT_GT(wrapped->line_count, 2u);
        EXPECT_LE(wrapped->width, 60.5f);
        EXPECT_EQ(layout->set_max_height(20), draw_ok);
        EXPECT_EQ(layout->set_strikethrough(true), draw_ok);
        EXPECT_EQ(layout->set_no_wrap(), draw_ok);
        const auto single = layout->metrics();
        ASSERT_TRUE(single);
        EXPECT_EQ(single->line_count, 1u);
        EXPECT_GT(single->height, 0);
        // The one line is cut with the ellipsis at the width, far short of the whole text.
        EXPECT_LE(single->width, 60.5f);
        const auto measured = canvas.measure_text(text, TextFormatId::Regular);
        ASSERT_TRUE(measured);
        EXPECT_GT(*measured, 3 * 60.0f);
        canvas.draw_text_layout({5, 5}, *layout, {0xFFFFFF, 1.0f});
    });
    ASSERT_FALSE(pixels.data.empty());
    EXPECT_GT(coverage(pixels, 100, 0, 0, 200, 100).inside, 20);
}

TEST_F(DrawingTest, ALayoutCutToTwoLinesDrawsNothingBelowThem) {
    float cut = 0;
    const Pixels pixels = draw(200, 200, 1.0f, [&](Canvas& canvas) {
        auto layout = canvas.create_text_layout("one two three four five six seven eight nine ten eleven twelve",
                                                TextFormatId::Regular, 60, 1000);
        ASSERT_TRUE(layout);
        const auto wrapped = layout->metrics();
        ASSERT_TRUE(wrapped);
        ASSERT_GT(wrapped->line_count, 3u);
        // Two lines, as a task row limited to two lines sets it.
        cut = wrapped->height / static_cast<float>(wrapped->line_count) * 2 + 1;
        EXPECT_EQ(layout->set_max_height(cut), draw_ok);
        canvas.draw_text_layout({5, 5}, *layout, {0xFFFFFF, 1.0f});
    });
    ASSERT_FALSE(pixels.data.empty());
    const Coverage c = coverage(pixels, 200, 0, 0, 200, 5 + static_cast<int>(std::ceil(cut)));
    EXPECT_GT(c.inside, 20);
    EXPECT_EQ(c.outside, 0);
}

// A hovered row's text ends at its buttons: nothing of it right of the clip,
// and nothing at all when the clip lies left of where the text starts.
TEST_F(DrawingTest, AClippedLayoutDrawsNothingRightOfItsClip) {
    const Pixels pixels = draw(200, 60, 1.0f, [&](Canvas& canvas) {
        auto layout =
            canvas.create_text_layout("A task text long enough to reach the buttons", TextFormatId::Regular, 190, 1000);
        ASSERT_TRUE(layout);
        canvas.draw_text_layout_clipped({5, 5}, *layout, {0xFFFFFF, 1.0f}, 70);
        auto hidden = canvas.create_text_layout("Not shown", TextFormatId::Regular, 190, 1000);
        ASSERT_TRUE(hidden);
        canvas.draw_text_layout_clipped({100, 30}, *hidden, {0xFFFFFF, 1.0f}, 90);
    });
    ASSERT_FALSE(pixels.data.empty());
    const Coverage c = coverage(pixels, 60, 0, 0, 70, 60);
    EXPECT_GT(c.inside, 20);
    EXPECT_EQ(c.outside, 0);
}

// A column narrower than a row's margins asks for a box of less than nothing:
// the layout is still made, and shows nothing.
TEST_F(DrawingTest, ALayoutAskedForLessThanNoRoomIsMadeEmpty) {
    const Pixels pixels = draw(100, 40, 1.0f, [&](Canvas& canvas) {
        for (const float width : {0.0f, -8.0f, -1000.0f}) {
            SCOPED_TRACE(width);
            auto layout = canvas.create_text_layout("a task", TextFormatId::Regular, width, -1);
            ASSERT_TRUE(layout);
            EXPECT_TRUE(layout->metrics());
            canvas.draw_text_layout({20, 5}, *layout, {0xFFFFFF, 1.0f});
        }
    });
    ASSERT_FALSE(pixels.data.empty());
    EXPECT_EQ(coverage(pixels, 40, 0, 0, 0, 0).outside, 0);
}

// Whether one of the families that draw emoji in colour is installed.
bool colour_emoji_family_installed(IDWriteFactory* factory) {
    ComPtr<IDWriteFontCollection> collection;
    if (FAILED(factory->GetSystemFontCollection(collection.put(), FALSE))) return false;
    for (const wchar_t* family : {L"Segoe UI Emoji", L"Noto Color Emoji"}) {
        UINT32 index = 0;
        BOOL exists = FALSE;
        if (SUCCEEDED(collection->FindFamilyName(family, &index, &exists)) && exists) return true;
    }
    return false;
}

// The pixels drawn in a colour of their own: channels apart where white text was asked for.
int coloured_pixels(const Pixels& pixels, int height) {
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const Bgra p = pixels.at(x, y);
            if (p.a > 128 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60) ++count;
        }
    }
    return count;
}

// An emoji keeps its colours, in a plain text and in a task's layout, with the
// clip still in force.
TEST_F(DrawingTest, EmojiAreDrawnInTheirOwnColours) {
    if (!colour_emoji_family_installed(resources->dwrite_factory.get())) {
        GTEST_SKIP() << "no font on this system draws emoji in colour";
    }
    const std::string_view grinning = "\xF0\x9F\x98\x80";
    const Colour white{0xFFFFFF, 1.0f};
    const Pixels text = draw(60, 40, 1.0f, [&](Canvas& canvas) {
        EXPECT_EQ(canvas.draw_text(grinning, TextFormatId::Regular, {4, 4, 56, 36}, white, false), draw_ok);
    });
    ASSERT_FALSE(text.data.empty());
    EXPECT_GT(coloured_pixels(text, 40), 20);
    const Pixels layout = draw(60, 40, 1.0f, [&](Canvas& canvas) {
        auto made = canvas.create_text_layout(grinning, TextFormatId::Regular, 52, 1000);
        ASSERT_TRUE(made);
        canvas.draw_text_layout_clipped({4, 4}, *made, white, 56);
    });
    ASSERT_FALSE(layout.data.empty());
    EXPECT_GT(coloured_pixels(layout, 40), 20);
    EXPECT_EQ(coverage(layout, 40, 0, 0, 56, 40).outside, 0);
}

ComPtr<ID2D1DCRenderTarget> make_dc_target(ID2D1Factory* factory) {
    const D2D1_RENDER_TARGET_PROPERTIES properties = dc_render_target_properties();
    ComPtr<ID2D1DCRenderTarget> target;
    EXPECT_EQ(factory->CreateDCRenderTarget(&properties, target.put()), S_OK);
    return target;
}

// The references held on an interface, other than the caller's.
ULONG references(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

TEST_F(DrawingTest, ASuccessfulPaintKeepsItsRenderTargetForTheNext) {
    EXPECT_TRUE(slot.empty());
    draw(20, 20, 1.0f, [](Canvas&) {});
    ASSERT_FALSE(slot.empty());
    ID2D1DCRenderTarget* first = slot.peek();
    const Pixels pixels = draw(20, 20, 2.0f, [](Canvas& canvas) { canvas.fill_rect({0, 0, 5, 5}, {0xFFFFFF, 1}); });
    EXPECT_EQ(slot.peek(), first);
    // Rebound at the new scale: 5 DIP are 10 pixels.
    EXPECT_EQ(pixels.at(9, 9).a, 255);
    EXPECT_EQ(pixels.at(10, 10).a, 0);
}

TEST_F(DrawingTest, PuttingBackReleasesTheTargetAlreadyInTheSlot) {
    ComPtr<ID2D1DCRenderTarget> older = make_dc_target(resources->d2d_factory.get());
    ComPtr<ID2D1DCRenderTarget> newer = make_dc_target(resources->d2d_factory.get());
    ASSERT_TRUE(older && newer);
    older->AddRef();  // a reference of the test's own, to watch the slot's go
    ID2D1DCRenderTarget* watched = older.get();
    slot.put_back(std::move(older));
    EXPECT_EQ(references(watched), 2u);
    slot.put_back(std::move(newer));
    EXPECT_EQ(references(watched), 1u);
    watched->Release();
    ComPtr<ID2D1DCRenderTarget> taken = slot.take();
    EXPECT_TRUE(taken);
    EXPECT_TRUE(slot.empty());
}

TEST_F(DrawingTest, AfterAFailedEndDrawTheNextPaintDrawsWithANewTarget) {
    draw(20, 20, 1.0f, [](Canvas&) {});
    ASSERT_FALSE(slot.empty());
    // Errors that EndDraw reports: a brush of another render target, and an unbalanced clip.
    ComPtr<ID2D1DCRenderTarget> other = make_dc_target(resources->d2d_factory.get());
    ASSERT_TRUE(other);
    ComPtr<ID2D1SolidColorBrush> foreign;
    ASSERT_EQ(other->CreateSolidColorBrush({1, 0, 0, 1}, foreign.put()), S_OK);
    std::unique_ptr<Paint> paint = begin_paint(*resources, slot, 20, 20, 1.0f);
    ASSERT_TRUE(paint);
    EXPECT_TRUE(slot.empty());  // taken out for the paint
    paint->target()->FillRectangle({0, 0, 10, 10}, foreign.get());
    paint->target()->PushAxisAlignedClip({0, 0, 5, 5}, D2D1_ANTIALIAS_MODE_ALIASED);
    std::vector<std::uint32_t> ignored;
    const HRESULT ended = end_paint_to_pixels(std::move(paint), ignored);
    if (SUCCEEDED(ended))
        GTEST_SKIP() << "Wine's EndDraw reports neither a brush of another render target nor an unbalanced clip";
    EXPECT_TRUE(slot.empty());
    const Pixels pixels = draw(20, 20, 1.0f, [](Canvas& canvas) { canvas.fill_rect({0, 0, 10, 10}, {0xFFFFFF, 1}); });
    EXPECT_FALSE(slot.empty());
    EXPECT_EQ(pixels.at(5, 5).a, 255);
}

TEST_F(DrawingTest, NewResourcesAfterALanguageChangeGetANewRenderTarget) {
    draw(20, 20, 1.0f, [](Canvas&) {});
    ASSERT_FALSE(slot.empty());
    // A reference of the test's own keeps the old target (and its address) alive.
    slot.peek()->AddRef();
    const ComPtr<ID2D1DCRenderTarget> old(slot.peek());
    DrawingResourcesResult made = create_drawing_resources(test_text("de-DE", 0x07));
    ASSERT_TRUE(made.resources);
    resources = std::move(made.resources);
    const Colour white{0xFFFFFF, 1.0f};
    const Pixels pixels = draw(40, 40, 1.0f, [&](Canvas& canvas) {
        canvas.fill_rect({0, 0, 10, 10}, white);
        canvas.draw_text("\uE713", TextFormatId::IconRegular, {10, 10, 36, 36}, white, true);
    });
    ASSERT_FALSE(pixels.data.empty());
    ASSERT_FALSE(slot.empty());
    EXPECT_NE(slot.peek(), old.get());
    ComPtr<ID2D1Factory> maker;
    slot.peek()->GetFactory(maker.put());
    EXPECT_EQ(maker.get(), resources->d2d_factory.get());
    EXPECT_EQ(pixels.at(5, 5).a, 255);
    EXPECT_GT(coverage(pixels, 40, 10, 10, 36, 36).inside, 5);
}

TEST_F(DrawingTest, ABitmapOfPremultipliedPixelsIsDrawnIntoItsBox) {
    // Four flat quadrants, so that interpolation leaves their middles alone.
    constexpr int side = 8;
    std::vector<std::uint32_t> source(side * side);
    const std::uint32_t quadrant[4] = {0xFF0000FF, 0xFF00FF00, 0x80800000, 0x00000000};  // blue, green, half red, clear
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) source[y * side + x] = quadrant[(y >= side / 2) * 2 + (x >= side / 2)];
    float dpi = 0;
    const Pixels pixels = draw(64, 64, 2.0f, [&](Canvas& canvas) {
        Paint& paint = static_cast<Paint&>(canvas);
        dpi = paint.dpi();
        ComPtr<ID2D1Bitmap> bitmap = create_bitmap(paint, source.data(), side, side);
        ASSERT_TRUE(bitmap);
        draw_bitmap(paint, bitmap.get(), {0, 0, 32, 32});  // the whole surface at scale 2
    });
    ASSERT_FALSE(pixels.data.empty());
    EXPECT_EQ(dpi, 192.0f);
    EXPECT_TRUE(near_pixel(pixels.at(12, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(near_pixel(pixels.at(52, 12), {0, 255, 0, 255}));
    EXPECT_TRUE(near_pixel(pixels.at(12, 52), {0, 0, 128, 128}));
    EXPECT_TRUE(near_pixel(pixels.at(52, 52), {}, 0));
}

TEST_F(DrawingTest, AnEmptySurfaceOrABadScaleIsRefusedAndTheSlotKeepsItsTarget) {
    draw(20, 20, 1.0f, [](Canvas&) {});
    ID2D1DCRenderTarget* kept = slot.peek();
    EXPECT_FALSE(begin_paint(*resources, slot, 0, 20, 1.0f));
    EXPECT_FALSE(begin_paint(*resources, slot, 20, -1, 1.0f));
    EXPECT_FALSE(begin_paint(*resources, slot, 20, 20, 0.0f));
    EXPECT_FALSE(begin_paint(*resources, slot, 20, 20, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(slot.peek(), kept);
}

// A layered window of the test's own to present into.
class LayeredWindow {
public:
    LayeredWindow() {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof(window_class);
        window_class.lpfnWndProc = DefWindowProcW;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"TavolinDrawingTest";
        RegisterClassExW(&window_class);
        window_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"TavolinDrawingTest", L"", WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~LayeredWindow() { destroy(); }
    LayeredWindow(const LayeredWindow&) = delete;
    LayeredWindow& operator=(const LayeredWindow&) = delete;
    HWND get() const { return window_; }
    void destroy() {
        if (window_) DestroyWindow(window_);
        window_ = nullptr;
    }

private:
    HWND window_ = nullptr;
};

TEST_F(DrawingTest, PresentingPlacesAndSizesTheLayeredWindow) {
    LayeredWindow window;
    ASSERT_TRUE(window.get());
    std::unique_ptr<Paint> paint = begin_paint(*resources, slot, 120, 80, 1.0f);
    ASSERT_TRUE(paint);
    paint->fill_rounded_rect({0, 0, 120, 80}, 14, 14, {0x151515, 0.9f});
    ASSERT_EQ(end_paint_and_present(std::move(paint), window.get(), 40, 30), S_OK);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(window.get(), &rect));
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right - rect.left, 120);
    EXPECT_EQ(rect.bottom - rect.top, 80);
    EXPECT_FALSE(slot.empty());
}

TEST_F(DrawingTest, PresentingToAGoneWindowFailsButKeepsTheRenderTarget) {
    LayeredWindow window;
    const HWND gone = window.get();
    window.destroy();
    std::unique_ptr<Paint> paint = begin_paint(*resources, slot, 20, 20, 1.0f);
    ASSERT_TRUE(paint);
    EXPECT_LT(end_paint_and_present(std::move(paint), gone, 0, 0), 0);
    // The drawing itself ended well, so its target is kept.
    EXPECT_FALSE(slot.empty());
}

// The alpha of every pixel of one character drawn alone, in the regular format.
std::vector<int> ink_of(const DrawingResources& resources, std::string_view character) {
    RenderTargetSlot slot;
    std::unique_ptr<Paint> paint = begin_paint(resources, slot, 40, 40, 1.0f);
    if (!paint) return {};
    EXPECT_EQ(paint->draw_text(character, TextFormatId::Regular, {4, 4, 36, 36}, {0xFFFFFF, 1.0f}, false), draw_ok);
    std::vector<std::uint32_t> pixels;
    if (end_paint_to_pixels(std::move(paint), pixels) != S_OK) return {};
    std::vector<int> alpha;
    for (const std::uint32_t p : pixels) alpha.push_back(static_cast<int>(p >> 24));
    return alpha;
}

int ink_count(const std::vector<int>& alpha) {
    int count = 0;
    for (const int a : alpha) count += a != 0;
    return count;
}

// With English or German texts, task texts in Korean, Japanese or Chinese
// read as their own glyphs: two different characters of a script never look
// the same, and none looks like a character that no font has.
TEST(FontFallback, HangulKanaAndIdeographsDrawAsTheirOwnGlyphs) {
    for (const std::size_t language : {std::size_t{0}, std::size_t{3}}) {  // English, German
        SCOPED_TRACE(ui_text_record(language).text(TextId::LanguageName));
        DrawingResourcesResult made = create_drawing_resources(ui_text_record(language));
        ASSERT_TRUE(made.resources) << std::hex << made.error;
        // U+0378 is unassigned: whatever a font draws for it is its sign for "missing".
        const std::vector<int> missing = ink_of(*made.resources, "\u0378");
        const std::string_view pairs[][2] = {
            {"\uAC00", "\uB098"},  // Hangul 가 나
            {"\u3042", "\u304B"},  // hiragana あ か
            {"\u4E2D", "\u6587"},  // ideographs 中 文
        };
        for (const auto& pair : pairs) {
            SCOPED_TRACE(e2e::narrow(e2e::widen(pair[0])));
            const std::vector<int> first = ink_of(*made.resources, pair[0]);
            const std::vector<int> second = ink_of(*made.resources, pair[1]);
            ASSERT_FALSE(first.empty());
            EXPECT_GT(ink_count(first), 20);
            EXPECT_GT(ink_count(second), 20);
            EXPECT_TRUE(first != second) << "both characters show the same sign";
            EXPECT_TRUE(first != missing) << "the character shows as missing";
        }
    }
}

// Every language's texts lay out in every format with the family chosen for it.
class LanguageTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LanguageTest, EveryTextMeasuresWiderThanZeroInEveryFormat) {
    const UiText& text = ui_text_record(GetParam());
    DrawingResourcesResult made = create_drawing_resources(text);
    ASSERT_TRUE(made.resources) << std::hex << made.error;
    const DrawingResources& resources = *made.resources;

    // The formats of the table, all in the language's locale, trimmed by character.
    struct Expected {
        TextFormatId id;
        float size;
        DWRITE_FONT_WEIGHT weight;
        bool icon;
    };
    const Expected table[] = {{TextFormatId::Regular, 13.0f, DWRITE_FONT_WEIGHT_NORMAL, false},
                              {TextFormatId::Small, 11.5f, DWRITE_FONT_WEIGHT_NORMAL, false},
                              {TextFormatId::Semibold, 13.5f, DWRITE_FONT_WEIGHT_SEMI_BOLD, false},
                              {TextFormatId::Large, 22.0f, DWRITE_FONT_WEIGHT_SEMI_BOLD, false},
                              {TextFormatId::IconRegular, 13.0f, DWRITE_FONT_WEIGHT_NORMAL, true},
                              {TextFormatId::IconSmall, 11.0f, DWRITE_FONT_WEIGHT_NORMAL, true}};
    const std::wstring locale = e2e::widen(text.text(TextId::Locale));
    for (const Expected& e : table) {
        IDWriteTextFormat* format = resources.format(e.id);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->GetFontSize(), e.size);
        EXPECT_EQ(format->GetFontWeight(), e.weight);
        EXPECT_EQ(format->GetFontStyle(), DWRITE_FONT_STYLE_NORMAL);
        wchar_t name[100] = {};
        ASSERT_EQ(format->GetLocaleName(name, 100), S_OK);
        // Locale names compare without case (some systems hand them back in lower case).
        EXPECT_EQ(CompareStringOrdinal(name, -1, locale.c_str(), -1, TRUE), CSTR_EQUAL) << e2e::narrow(name);
        ASSERT_EQ(format->GetFontFamilyName(name, 100), S_OK);
        EXPECT_EQ(std::wstring(name), e.icon ? resources.icon_family : resources.text_family);
        DWRITE_TRIMMING trimming{};
        ComPtr<IDWriteInlineObject> sign;
        ASSERT_EQ(format->GetTrimming(&trimming, sign.put()), S_OK);
        EXPECT_EQ(trimming.granularity, DWRITE_TRIMMING_GRANULARITY_CHARACTER);
        EXPECT_TRUE(sign);
    }

    RenderTargetSlot slot;
    std::unique_ptr<Paint> paint = begin_paint(*made.resources, slot, 300, 40, 1.0f);
    ASSERT_TRUE(paint);
    for (std::size_t entry = 0; entry < ui_text_count; ++entry) {
        const std::string_view sample = text.texts[entry];
        if (sample.empty()) continue;
        for (const TextFormatId format : all_formats) {
            const auto width = paint->measure_text(sample, format);
            ASSERT_TRUE(width) << entry;
            EXPECT_GT(*width, 0) << "entry " << entry << " format " << static_cast<int>(format);
        }
    }
    for (const std::string_view glyph : glyphs) {
        for (const TextFormatId format : {TextFormatId::IconRegular, TextFormatId::IconSmall}) {
            const auto width = paint->measure_text(glyph, format);
            ASSERT_TRUE(width);
            EXPECT_GT(*width, 0);
        }
    }
    // The list title shows as ink, not as nothing.
    for (const TextFormatId format : text_formats) {
        EXPECT_EQ(paint->draw_text(text.text(TextId::Tasks), format, {0, 0, 300, 40}, {0xFFFFFF, 1.0f}, false),
                  draw_ok);
    }
    std::vector<std::uint32_t> pixels;
    ASSERT_EQ(end_paint_to_pixels(std::move(paint), pixels), S_OK);
    int ink = 0;
    for (const std::uint32_t p : pixels) ink += (p >> 24) != 0;
    EXPECT_GT(ink, 30);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageTest, ::testing::Range<std::size_t>(0, language_count));

}  // namespace
