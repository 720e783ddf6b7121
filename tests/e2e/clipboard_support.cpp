#include "clipboard_support.h"

#include <cstddef>
#include <cstring>

namespace e2e {

Bytes utf16_bytes(const std::wstring& text) {
    Bytes bytes((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return bytes;
}

Bytes dib_bytes(int width, int height, int bits_per_pixel, const std::vector<std::uint32_t>& pixels, DibHeader header) {
    const std::size_t pixel_size = static_cast<std::size_t>(bits_per_pixel / 8);
    const std::size_t row_size = (static_cast<std::size_t>(width) * pixel_size + 3) / 4 * 4;
    const std::size_t image_size = row_size * static_cast<std::size_t>(height);
    const std::size_t header_size = header == DibHeader::V5 ? sizeof(BITMAPV5HEADER) : sizeof(BITMAPINFOHEADER);
    Bytes dib(header_size + image_size, 0);
    // A version 5 header begins with the fields of the first one, so one
    // filled out serves both, cut to its size.
    BITMAPV5HEADER fields{};
    fields.bV5Size = static_cast<DWORD>(header_size);
    fields.bV5Width = width;
    fields.bV5Height = height;
    fields.bV5Planes = 1;
    fields.bV5BitCount = static_cast<WORD>(bits_per_pixel);
    fields.bV5Compression = BI_RGB;
    fields.bV5SizeImage = static_cast<DWORD>(image_size);
    if (header == DibHeader::V5) {
        fields.bV5CSType = 0x73524742;  // LCS_sRGB, whose header macro is a multi-character constant
        fields.bV5Intent = LCS_GM_IMAGES;
    }
    std::memcpy(dib.data(), &fields, header_size);
    // Each pixel blue, green, red (and a fourth byte at 32 bits), as the format stores it.
    for (int y = 0; y < height; ++y) {
        unsigned char* row = dib.data() + header_size + row_size * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t index =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const std::uint32_t rgb = index < pixels.size() ? pixels[index] : 0;
            unsigned char* pixel = row + static_cast<std::size_t>(x) * pixel_size;
            pixel[0] = static_cast<unsigned char>(rgb & 0xFF);
            pixel[1] = static_cast<unsigned char>((rgb >> 8) & 0xFF);
            pixel[2] = static_cast<unsigned char>((rgb >> 16) & 0xFF);
        }
    }
    return dib;
}

}  // namespace e2e
