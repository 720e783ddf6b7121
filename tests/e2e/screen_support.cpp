/*
 * Copies a rectangle of the screen into a plain pixel array through a memory bitmap, and answers
 * questions about its colours. Capturing comes first: it fills the array and both sizes together
 * at its end, so a shot with width 0 is the one sign of failure that the edge probing and the file
 * writing test for. Counting, comparing and probing read pixels through one bounds-checked
 * accessor, while blending changes the array in place and the bitmap writer turns it into file
 * bytes.
 */
#include "screen_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/gdi_objects_win.h"

namespace e2e {

ScreenShot ScreenShot::capture(const RECT& area) {
    ScreenShot shot;
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return shot;
    // Their owners release the screen DC, the memory DC and the bitmap on
    // every path, the selection first.
    const UniqueScreenDc screen(GetDC(nullptr));
    if (!screen) return shot;
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height asks for top-down rows, so pixel x, y lies at index y * width + x, as the
    // rest of the class expects.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueGdiObject<HBITMAP> bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || !bits) return shot;
    const ObjectSelection selection(memory.get(), bitmap.get());
    if (!selection.selected()) return shot;
    if (!BitBlt(memory.get(), 0, 0, w, h, screen.get(), area.left, area.top, SRCCOPY)) return shot;
    // GDI may batch drawing calls, so the copy has to be finished before the bitmap's memory is
    // read directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The memory behind bits belongs to the bitmap and goes with it on return, so the shot keeps
    // its own copy.
    shot.pixels_.assign(pixels, pixels + static_cast<std::size_t>(w) * h);
    // The top byte of a 32-bit BI_RGB pixel carries no colour; clearing it keeps the 0x00RRGGBB
    // form.
    for (std::uint32_t& p : shot.pixels_) p &= 0xFFFFFF;
    shot.width_ = w;
    shot.height_ = h;
    return shot;
}

Rgb ScreenShot::at(int x, int y) const {
    // Outside the shot each channel is -1000, at least 1000 away from a real colour, so a normal
    // tolerance never matches it.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1000, -1000, -1000};
    return rgb_of(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

int ScreenShot::count_near(const RECT& box, Rgb colour, int tolerance) const {
    int count = 0;
    // The box is cut to the shot, with right and bottom exclusive; a box wholly outside counts 0.
    for (int y = std::max<int>(box.top, 0); y < std::min<int>(box.bottom, height_); ++y) {
        for (int x = std::max<int>(box.left, 0); x < std::min<int>(box.right, width_); ++x) {
            if (colour_distance(at(x, y), colour) <= tolerance) ++count;
        }
    }
    return count;
}

int ScreenShot::count_matching(const ScreenShot& other, const RECT& box, int tolerance) const {
    int count = 0;
    for (int y = std::max<int>(box.top, 0); y < std::min<int>(box.bottom, height_); ++y) {
        for (int x = std::max<int>(box.left, 0); x < std::min<int>(box.right, width_); ++x) {
            // Only this shot limits the loops. Where the other one is smaller, its out-of-range
            // colour makes the pixel count as different.
            if (colour_distance(at(x, y), other.at(x, y)) <= tolerance) ++count;
        }
    }
    return count;
}

// The source needs at least width * height pixels. Parts that fall outside the shot are skipped,
// so x and y may be negative.
void ScreenShot::blend_premultiplied(int x, int y, const std::vector<std::uint32_t>& pixels, int width, int height) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int tx = x + column;
            const int ty = y + row;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const std::uint32_t source = pixels[static_cast<std::size_t>(row) * width + column];
            const std::uint32_t alpha = source >> 24;
            std::uint32_t& target = pixels_[static_cast<std::size_t>(ty) * width_ + tx];
            std::uint32_t result = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t over = (source >> shift) & 0xFF;
                const std::uint32_t under = (target >> shift) & 0xFF;
                // Adding 127 rounds the division to nearest: over 100 with alpha 128 on under 200
                // gives 100 + 25527 / 255 = 200. The cap stops a colour larger than its alpha from
                // spilling into the next channel.
                result |= std::min<std::uint32_t>(255, over + (under * (255 - alpha) + 127) / 255) << shift;
            }
            target = result;
        }
    }
}

bool ScreenShot::save_bmp(const std::wstring& path) const {
    if (width_ == 0) return false;
    // Rows in a .bmp are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
    const int row = (width_ * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(row) * height_;
    header.biSize = sizeof(header);
    header.biWidth = width_;
    header.biHeight = height_;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::vector<char> bytes(file.bfSize, 0);
    std::copy_n(reinterpret_cast<const char*>(&file), sizeof(file), bytes.begin());
    std::copy_n(reinterpret_cast<const char*>(&header), sizeof(header), bytes.begin() + sizeof(file));
    for (int y = 0; y < height_; ++y) {
        // The positive height in the header means bottom-up rows, so row 0 of the shot goes last
        // in the file.
        char* out = bytes.data() + file.bfOffBits + static_cast<std::size_t>(height_ - 1 - y) * row;
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
            out[x * 3 + 0] = static_cast<char>(p & 0xFF);
            out[x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
            out[x * 3 + 2] = static_cast<char>((p >> 16) & 0xFF);
        }
    }
    std::ofstream stream(std::filesystem::path(path), std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream);
}

int colour_distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

Rgb rgb_of(std::uint32_t rgb) {
    return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

Rgb blend(std::uint32_t rgb, float opacity, Rgb under) {
    const Rgb over = rgb_of(rgb);
    const auto mix = [opacity](int top, int bottom) {
        // For example, 255 at opacity 0.4 over 100 gives 102 + 60 = 162.
        return static_cast<int>(std::lround(top * opacity + bottom * (1.0f - opacity)));
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}

std::vector<EdgeProbe> probe_edges(const RECT& popup) {
    // The margin must exceed the 2 pixels probed outwards, or the outside colour would come from
    // beyond the shot.
    constexpr int room = 3;
    const ScreenShot shot =
        ScreenShot::capture({popup.left - room, popup.top - room, popup.right + room, popup.bottom + room});
    if (shot.width() == 0) return {};
    const int w = popup.right - popup.left;
    const int h = popup.bottom - popup.top;
    // x, y of the outermost pixel in the shot, and the step inwards.
    struct Place {
        const char* side;
        int x, y, dx, dy;
    };
    // For a 200 x 100 popup the left probe starts at 3, 53 and the right one at 202, 53; the left
    // one then reads x = 5 inside and x = 1 outside.
    const Place places[] = {
        {"left", room, room + h / 2, 1, 0},
        {"right", room + w - 1, room + h / 2, -1, 0},
        {"top", room + w * 3 / 4, room, 0, 1},
        {"bottom", room + w * 3 / 4, room + h - 1, 0, -1},
    };
    std::vector<EdgeProbe> probes;
    for (const Place& p : places) {
        probes.push_back({p.side, shot.at(p.x, p.y), shot.at(p.x + 2 * p.dx, p.y + 2 * p.dy),
                          shot.at(p.x - 2 * p.dx, p.y - 2 * p.dy)});
    }
    return probes;
}

std::wstring screenshot_folder() {
    const wchar_t* folder = _wgetenv(L"TAVOLIN_SHOTS");
    return folder ? std::wstring(folder) : std::wstring();
}

void save_shot(const ScreenShot& shot, const std::wstring& name) {
    const std::wstring folder = screenshot_folder();
    // The result of the write is ignored, so a picture that can't be saved doesn't fail the
    // caller.
    if (!folder.empty() && shot.width() > 0) shot.save_bmp(folder + L"\\" + name + L".bmp");
}

}  // namespace e2e
