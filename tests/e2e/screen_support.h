#pragma once
// Reading what is on the screen: a rectangle of the desktop copied from the
// screen's device context, its pixels, and a bitmap file of it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A copy of part of the screen, in screen pixels.
class ScreenShot {
public:
    // Empty (width 0) when the copy failed.
    static ScreenShot capture(const RECT& area);

    int width() const { return width_; }
    int height() const { return height_; }
    // x, y relative to the captured rectangle.
    Rgb at(int x, int y) const;
    // Writes a 24-bit bottom-up .bmp file; true on success.
    bool save_bmp(const std::wstring& path) const;
    // How many pixels of the box (relative coordinates) are within tolerance of the colour.
    int count_near(const RECT& box, Rgb colour, int tolerance) const;
    // How many pixels of the box (relative coordinates) are within tolerance of the other shot's.
    int count_matching(const ScreenShot& other, const RECT& box, int tolerance) const;
    // Lays a layered window's bitmap (premultiplied BGRA, top-down rows) over
    // the shot with its top-left at x, y, blended as the window manager of
    // Windows does: colour + (1 - alpha) x what lies under it.
    void blend_premultiplied(int x, int y, const std::vector<std::uint32_t>& pixels, int width, int height);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, top-down rows
};

// The largest difference of the three channels.
int colour_distance(Rgb a, Rgb b);

// Opaque colour c at opacity a over the opaque colour under it.
Rgb blend(std::uint32_t rgb, float opacity, Rgb under);
Rgb rgb_of(std::uint32_t rgb);

// A popup's edge as the screen shows it at one place: its outermost pixel,
// the one two pixels inside and the one two pixels outside. The places are
// the middle of the left and right sides and three quarters across the top
// and bottom, clear of the texts that start at the left.
struct EdgeProbe {
    const char* side = "";
    Rgb edge, inside, outside;
};
std::vector<EdgeProbe> probe_edges(const RECT& popup);

// Where screenshots are written: the folder named by TAVOLIN_SHOTS, or nothing.
std::wstring screenshot_folder();
// Writes the shot as name.bmp into that folder when one is named and the
// shot is not empty.
void save_shot(const ScreenShot& shot, const std::wstring& name);

}  // namespace e2e
