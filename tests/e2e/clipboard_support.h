#pragma once
// What the clipboard tests put on the clipboard: blocks of bytes, a text in
// its UTF-16 form and small pictures as device-independent bitmaps.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

using Bytes = std::vector<unsigned char>;

// The text's UTF-16 units with the terminating NUL, as CF_UNICODETEXT holds it.
Bytes utf16_bytes(const std::wstring& text);

// The header a picture is given: BITMAPINFOHEADER (CF_DIB) or BITMAPV5HEADER
// (CF_DIBV5, in sRGB for images).
enum class DibHeader { Info, V5 };

// A picture as a DIB: the header, then the rows bottom-up, each padded to
// four bytes. pixels: 0x00RRGGBB, width x height of them, the bottom row
// first; 24 or 32 bits a pixel.
Bytes dib_bytes(int width, int height, int bits_per_pixel, const std::vector<std::uint32_t>& pixels,
                DibHeader header = DibHeader::Info);

}  // namespace e2e
