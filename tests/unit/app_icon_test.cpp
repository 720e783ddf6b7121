// The committed tavolin.ico is what the generator draws, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../resources/tavolin_icon_art.h"

namespace {

// Climbs from this source file through unit and tests to the project's root, so moving the file to
// another depth breaks the path.
std::filesystem::path committed_icon() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources" / "tavolin.ico";
}

// Icon files store the low byte first: 0x20 0x00 reads as 32. The caller must make sure that both
// bytes exist.
unsigned read16(const tavolin_icon::Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8u); }
std::uint32_t read32(const tavolin_icon::Bytes& b, std::size_t at) {
    return read16(b, at) | (static_cast<std::uint32_t>(read16(b, at + 2)) << 16);
}

// PNG stores the high byte first, unlike the icon directory: 00 00 01 00 reads as 256. The casts
// come before the shifts because a byte of 0x80 or more, shifted by 24, would not fit in an int.
std::uint32_t big32(const tavolin_icon::Bytes& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

TEST(AppIcon, CommittedIconMatchesTheGenerator) {
    std::ifstream file(committed_icon(), std::ios::binary);
    ASSERT_TRUE(file) << committed_icon() << " (regenerate with resources/make_icon.cpp)";
    const tavolin_icon::Bytes committed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const tavolin_icon::Bytes generated = tavolin_icon::icon_file();
    EXPECT_EQ(committed.size(), generated.size());
    // Compared as a bool so that a mismatch prints this advice and not the bytes of both files.
    EXPECT_TRUE(committed == generated) << "tavolin.ico is out of date: run resources/make_icon.cpp";
}

TEST(AppIcon, DirectoryListsEverySizeAt32BitsWithinTheFile) {
    const tavolin_icon::Bytes ico = tavolin_icon::icon_file();
    ASSERT_GE(ico.size(), 6u);
    // An icon file begins with a reserved 0 and the type 1, followed by the number of images.
    EXPECT_EQ(read16(ico, 0), 0u);
    EXPECT_EQ(read16(ico, 2), 1u);
    ASSERT_EQ(read16(ico, 4), tavolin_icon::sizes.size());
    // The first image follows the 6-byte header and the 16-byte entries directly: three entries
    // would put it at 54.
    std::uint32_t expected_offset = static_cast<std::uint32_t>(6 + 16 * tavolin_icon::sizes.size());
    for (std::size_t i = 0; i < tavolin_icon::sizes.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int size = tavolin_icon::sizes[i];
        // Width and height have one byte each, so 256 is written as 0.
        EXPECT_EQ(ico[entry], size == 256 ? 0 : size);
        EXPECT_EQ(ico[entry + 1], size == 256 ? 0 : size);
        EXPECT_EQ(read16(ico, entry + 6), 32u);
        const std::uint32_t length = read32(ico, entry + 8), offset = read32(ico, entry + 12);
        EXPECT_EQ(offset, expected_offset);
        ASSERT_LE(static_cast<std::size_t>(offset) + length, ico.size());
        // Every image is a PNG whose header gives the entry's size.
        ASSERT_GE(length, 24u) << size;
        const tavolin_icon::Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), ico.begin() + offset)) << size;
        // The width comes after the 8-byte signature and the chunk's 4-byte length and 4-byte
        // type, at 16, and the height at 20. That is why 24 bytes were required above.
        EXPECT_EQ(big32(ico, offset + 16), static_cast<std::uint32_t>(size));
        EXPECT_EQ(big32(ico, offset + 20), static_cast<std::uint32_t>(size));
        // Each image must start where the one before it ended, and the last must end with the
        // file, so gaps and overlaps both fail.
        expected_offset = offset + length;
    }
    EXPECT_EQ(expected_offset, ico.size());
}

TEST(AppIcon, SmallSizesAreCrispAndEverySizeFillsItsSquare) {
    for (const int size : tavolin_icon::sizes) {
        const tavolin_icon::Image image = tavolin_icon::draw(size);
        int partial = 0, opaque = 0;
        for (const tavolin_icon::Rgba& p : image.pixels) {
            // Fully transparent pixels count in neither total.
            partial += p.a != 0 && p.a != 255;
            opaque += p.a == 255;
        }
        // The limits are percentages in whole numbers. At size 16 the total is 256, so at most 20
        // pixels may be blended and at least 154 must be opaque.
        const int total = size * size;
        // Only the rounded corners and ring ends are blended.
        EXPECT_LE(partial * 100, total * 8) << size;
        EXPECT_GE(opaque * 100, total * 60) << size;
    }
}

// Reads back the fixed-code deflate stream that the PNG writer makes.
class Inflater {
public:
    // Keeps a reference, so data must outlive the reader. start is the byte where the deflate
    // stream begins.
    explicit Inflater(const tavolin_icon::Bytes& data, std::size_t start) : data_(data), at_(start) {}
    // Appends the decoded bytes to out, which also serves as the window that copies read from.
    // Symbols below 256 are bytes, 256 ends the block, and higher ones start a copy from earlier
    // output.
    bool inflate(tavolin_icon::Bytes& out) {
        if (bits(1) != 1 || bits(2) != 1) return false;  // one last block with fixed codes
        static constexpr int length_base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int length_extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr int distance_base[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr int distance_extra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        while (!failed_) {
            const int symbol = literal();
            if (symbol < 256) {
                out.push_back(static_cast<std::uint8_t>(symbol));
            } else if (symbol == 256) {
                return true;
            } else {
                const int code = symbol - 257;
                // The fixed code can also yield symbols 286 and 287, which lie past the end of the
                // length tables.
                if (code >= 29) return false;
                // Symbol 265 gives code 8: base 11 plus one extra bit, so a length of 11 or 12.
                const int length = length_base[code] + static_cast<int>(bits(length_extra[code]));
                const int dcode = static_cast<int>(huffman(5));
                // Five bits reach 31, but the distance tables end at 29.
                if (dcode >= 30) return false;
                const int distance = distance_base[dcode] + static_cast<int>(bits(distance_extra[dcode]));
                if (distance > static_cast<int>(out.size())) return false;
                // Copies byte by byte because the length may exceed the distance: distance 1 and
                // length 5 repeat the last byte five times.
                for (int i = 0; i < length; ++i) out.push_back(out[out.size() - static_cast<std::size_t>(distance)]);
            }
        }
        return false;
    }

private:
    // Plain numbers arrive lowest bit first: 1, 1, 0 gives 3. A count of 0 reads nothing and gives
    // 0.
    std::uint32_t bits(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bit()) << i;
        return value;
    }
    // Huffman codes arrive highest bit first: the same 1, 1, 0 gives 6.
    std::uint32_t huffman(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 1) | bit();
        return value;
    }
    // Tries the shortest codes first. Seven bits up to 0x17 are symbols 256 to 279; eight bits
    // from 0x30 are 0 to 143 and from 0xC0 are 280 to 287; the rest take nine bits, from 0x190,
    // for 144 to 255. So 0x31 is symbol 1 and 0x190 is symbol 144.
    int literal() {
        std::uint32_t code = huffman(7);
        if (code <= 0x17) return static_cast<int>(code) + 256;
        code = (code << 1) | bit();
        if (code >= 0x30 && code <= 0xBF) return static_cast<int>(code - 0x30);
        if (code >= 0xC0 && code <= 0xC7) return static_cast<int>(code - 0xC0 + 280);
        code = (code << 1) | bit();
        return static_cast<int>(code - 0x190 + 144);
    }
    unsigned bit() {
        if (at_ >= data_.size()) {
            failed_ = true;
            return 0;
        }
        // used_ counts the bits already taken from the current byte, 0 to 7, starting at the
        // lowest.
        const unsigned value = (data_[at_] >> used_) & 1u;
        if (++used_ == 8) used_ = 0, ++at_;
        return value;
    }
    const tavolin_icon::Bytes& data_;
    std::size_t at_;
    int used_ = 0;
    bool failed_ = false;
};

TEST(AppIcon, PngChunksAreSoundAndItsPixelsReadBack) {
    for (const int size : tavolin_icon::sizes) {
        const tavolin_icon::Image image = tavolin_icon::draw(size);
        const tavolin_icon::Bytes png = tavolin_icon::encode_png(image);
        std::size_t at = 8;
        std::vector<std::string> types;
        tavolin_icon::Bytes idat;
        // A chunk has 12 bytes around its data: length, type and checksum. An empty one takes just
        // those 12.
        while (at + 12 <= png.size()) {
            const std::uint32_t length = big32(png, at);
            ASSERT_LE(at + 12 + length, png.size());
            // The checksum covers the type and the data but not the length field, hence the start
            // at 4 and the 4 bytes more.
            EXPECT_EQ(tavolin_icon::crc32(png.data() + at + 4, length + 4), big32(png, at + 8 + length));
            types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
            if (types.back() == "IDAT")
                idat.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                            png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
            at += 12 + length;
        }
        EXPECT_EQ(at, png.size());
        // Since exactly one IDAT is required, the bytes kept above are the whole compressed
        // stream.
        EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

        // Two bytes of zlib header before the deflate stream, which is why reading starts at 2,
        // and four of checksum after it.
        ASSERT_GE(idat.size(), 6u);
        tavolin_icon::Bytes raw;
        ASSERT_TRUE(Inflater(idat, 2).inflate(raw)) << size;
        // Each row is a filter byte and four bytes per pixel: size 16 gives 16 * 65 = 1040.
        ASSERT_EQ(raw.size(), static_cast<std::size_t>(size) * (1 + 4 * static_cast<std::size_t>(size)));
        // Adler-32 over the uncompressed bytes, stored high byte first at the end. A single zero
        // byte would give 1 for both sums, so 0x00010001.
        std::uint32_t a = 1, b = 0;
        for (const std::uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
        EXPECT_EQ(big32(idat, idat.size() - 4), (b << 16) | a);
        for (int y = 0; y < size; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * (1 + 4 * static_cast<std::size_t>(size));
            // Filter 0 leaves a row's bytes as they are, so they can be compared with the pixels
            // directly.
            ASSERT_EQ(raw[row], 0);
            for (int x = 0; x < size; ++x) {
                const tavolin_icon::Rgba& p = image.pixels[static_cast<std::size_t>(y * size + x)];
                const std::size_t i = row + 1 + 4 * static_cast<std::size_t>(x);
                ASSERT_TRUE(raw[i] == p.r && raw[i + 1] == p.g && raw[i + 2] == p.b && raw[i + 3] == p.a)
                    << size << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
