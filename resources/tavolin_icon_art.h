#pragma once
// The program icon: a calendar card with two binding rings, a red header and
// a grid of days with today marked. Every size is drawn on its own with its
// edges on whole pixels, so that the small sizes stay crisp; 4 x 4 samples per
// pixel smooth the rounded corners. Integer arithmetic only, so the bytes are
// the same on every machine (the committed tavolin.ico is checked against them).
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavolin_icon {

inline constexpr std::array<int, 9> sizes = {256, 128, 64, 48, 40, 32, 24, 20, 16};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Straight (not premultiplied) colours, rows top-down.
struct Image {
    int size = 0;
    std::vector<Rgba> pixels;
};

namespace detail {

constexpr int samples = 4;  // per pixel and axis

constexpr Rgba ring_colour{0x4A, 0x4F, 0x57, 0xFF};
constexpr Rgba border_colour{0xA9, 0xB0, 0xBB, 0xFF};
constexpr Rgba header_colour{0xE5, 0x48, 0x3B, 0xFF};
constexpr Rgba body_colour{0xFB, 0xFB, 0xFA, 0xFF};
constexpr Rgba day_colour{0xC6, 0xCE, 0xD9, 0xFF};
constexpr Rgba today_colour{0x2F, 0x7B, 0xF5, 0xFF};

// A rectangle with rounded corners in sample units; half-open.
struct Rounded {
    int left, top, right, bottom, radius;
    bool contains(int x, int y) const {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        // Distance from the corner circle's centre, measured at the sample's middle (x2 units).
        const int cx = x < left + radius ? left + radius : (x >= right - radius ? right - radius : -1);
        const int cy = y < top + radius ? top + radius : (y >= bottom - radius ? bottom - radius : -1);
        if (cx < 0 || cy < 0) return true;
        const long long dx = 2LL * x + 1 - 2LL * cx, dy = 2LL * y + 1 - 2LL * cy;
        return dx * dx + dy * dy <= 4LL * radius * radius;
    }
};

// Where everything lies for one size, in whole pixels.
struct Plan {
    int size;
    Rounded card, inner;
    std::vector<Rounded> rings, days;
    int header_bottom;
    int today;  // index into days
};

inline int at_least(int value, int minimum) { return value < minimum ? minimum : value; }

inline Plan plan_for(int s) {
    const int k = samples;
    const int margin = at_least(s / 16, 1);
    const int ring_over = at_least(s / 16, 1);
    const int border = s >= 24 ? at_least(s / 48, 1) : 0;
    const int radius = at_least(s / 8, 2);
    const int card_left = margin, card_right = s - margin;
    const int card_top = margin + ring_over, card_bottom = s - margin;
    const int header_bottom = card_top + at_least((card_bottom - card_top) * 3 / 10, 3);

    Plan plan{s, {}, {}, {}, {}, header_bottom * k, 0};
    plan.card = {card_left * k, card_top * k, card_right * k, card_bottom * k, radius * k};
    plan.inner = {(card_left + border) * k, (card_top + border) * k, (card_right - border) * k,
                  (card_bottom - border) * k, (radius - border) * k};

    // Two rings over the header's top edge, at a third and two thirds.
    const int ring_width = at_least(s / 16, 1);
    const int card_width = card_right - card_left;
    for (const int share : {1, 2}) {
        const int centre = card_left + card_width * share / 3;
        const int left = centre - ring_width / 2;
        plan.rings.push_back({left * k, margin * k, (left + ring_width) * k,
                              (card_top + (header_bottom - card_top) / 2 + 1) * k, ring_width * k / 2});
    }

    // The days: a grid inside the body with even gaps.
    const int columns = s >= 32 ? 4 : 3, rows = s >= 32 ? 3 : 2;
    const int gap = at_least(s / 32, 1);
    const int pad = at_least(s / 12, 1);
    const int area_left = card_left + border + pad, area_right = card_right - border - pad;
    const int area_top = header_bottom + pad, area_bottom = card_bottom - border - pad;
    const int cell_w = (area_right - area_left - gap * (columns - 1)) / columns;
    const int cell_h = (area_bottom - area_top - gap * (rows - 1)) / rows;
    // Centre the grid in what integer cells leave over.
    const int spare_x = area_right - area_left - (cell_w * columns + gap * (columns - 1));
    const int spare_y = area_bottom - area_top - (cell_h * rows + gap * (rows - 1));
    const int cell_radius = s >= 48 ? at_least(s / 64, 1) : 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = area_left + spare_x / 2 + column * (cell_w + gap);
            const int y = area_top + spare_y / 2 + row * (cell_h + gap);
            plan.days.push_back({x * k, y * k, (x + cell_w) * k, (y + cell_h) * k, cell_radius * k});
        }
    }
    plan.today = columns + 1 < static_cast<int>(plan.days.size()) && rows > 2 ? columns + 1 : 1;
    return plan;
}

inline Rgba sample(const Plan& plan, int x, int y) {
    for (const Rounded& ring : plan.rings)
        if (ring.contains(x, y)) return ring_colour;
    if (!plan.card.contains(x, y)) return {};
    if (!plan.inner.contains(x, y)) return border_colour;
    if (y < plan.header_bottom) return header_colour;
    for (std::size_t i = 0; i < plan.days.size(); ++i)
        if (plan.days[i].contains(x, y)) return static_cast<int>(i) == plan.today ? today_colour : day_colour;
    return body_colour;
}

}  // namespace detail

inline Image draw(int size) {
    using namespace detail;
    const Plan plan = plan_for(size);
    Image image{size, std::vector<Rgba>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size))};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Average the samples premultiplied, then return to straight alpha.
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Rgba c = sample(plan, px * samples + sx, py * samples + sy);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            Rgba& out = image.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(size) +
                                     static_cast<std::size_t>(px)];
            if (a == 0) continue;
            out = {static_cast<std::uint8_t>((r + a / 2) / a), static_cast<std::uint8_t>((g + a / 2) / a),
                   static_cast<std::uint8_t>((b + a / 2) / a),
                   static_cast<std::uint8_t>((a + samples * samples / 2) / (samples * samples))};
        }
    }
    return image;
}

// --- Writing: little-endian helpers, PNG and the .ico ---

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline void put32_big(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Deflate with the fixed Huffman codes: the flat colours of the artwork
// compress well without code tables of their own. The matches are found
// through chains of earlier places with the same next three bytes, as far
// back as the format reaches, and a match is put off by one byte when the
// next place starts a longer one.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) {
            if (used_ == 0) out_.push_back(0);
            out_.back() = static_cast<std::uint8_t>(out_.back() | (((value >> i) & 1u) << used_));
            used_ = (used_ + 1) % 8;
        }
    }
    void huffman(std::uint32_t code, int count) {  // most significant bit first
        for (int i = count - 1; i >= 0; --i) bits((code >> i) & 1u, 1);
    }

private:
    Bytes& out_;
    int used_ = 0;
};

inline void fixed_literal(BitWriter& w, unsigned symbol) {
    if (symbol < 144)
        w.huffman(0x30 + symbol, 8);
    else if (symbol < 256)
        w.huffman(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.huffman(symbol - 256, 7);
    else
        w.huffman(0xC0 + symbol - 280, 8);
}

inline void deflate_fixed(const Bytes& data, Bytes& out) {
    static constexpr std::array<int, 29> length_base = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> length_extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<int, 30> distance_base = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<int, 30> distance_extra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    const std::size_t n = data.size();
    constexpr std::size_t window = 32768, max_length = 258, none = ~std::size_t{0};
    constexpr int chain_steps = 1024;
    // head[h]: the latest place whose next three bytes hash to h; previous[i]:
    // the place before i with the same hash.
    std::vector<std::size_t> head(1u << 15, none), previous(n, none);
    const auto hash_at = [&](std::size_t i) {
        return ((static_cast<std::size_t>(data[i]) << 10) ^ (static_cast<std::size_t>(data[i + 1]) << 5) ^
                data[i + 2]) &
               ((1u << 15) - 1);
    };
    std::size_t inserted = 0;  // places before this are in the chains
    const auto insert_up_to = [&](std::size_t end) {
        for (; inserted < end && inserted + 2 < n; ++inserted) {
            const std::size_t h = hash_at(inserted);
            previous[inserted] = head[h];
            head[h] = inserted;
        }
    };
    // The longest earlier match at i (the nearest of equal length), as length and distance.
    const auto longest_match = [&](std::size_t i) {
        std::size_t best_length = 0, best_distance = 0;
        if (i + 2 >= n) return std::pair{best_length, best_distance};
        const std::size_t limit = n - i < max_length ? n - i : max_length;
        std::size_t candidate = head[hash_at(i)];
        for (int step = 0; step < chain_steps && candidate != none && i - candidate <= window; ++step) {
            std::size_t length = 0;
            while (length < limit && data[candidate + length] == data[i + length]) ++length;
            if (length > best_length) {
                best_length = length, best_distance = i - candidate;
                if (length == limit) break;
            }
            candidate = previous[candidate];
        }
        return std::pair{best_length, best_distance};
    };
    std::size_t i = 0;
    while (i < n) {
        insert_up_to(i);
        auto [best_length, best_distance] = longest_match(i);
        if (best_length >= 3 && best_length < max_length) {
            insert_up_to(i + 1);
            if (longest_match(i + 1).first > best_length) best_length = 0;  // a literal now, the longer match next
        }
        if (best_length < 3) {
            fixed_literal(w, data[i]);
            ++i;
            continue;
        }
        int code = 28;
        while (static_cast<std::size_t>(length_base[static_cast<std::size_t>(code)]) > best_length) --code;
        fixed_literal(w, 257 + static_cast<unsigned>(code));
        w.bits(static_cast<std::uint32_t>(best_length -
                                          static_cast<std::size_t>(length_base[static_cast<std::size_t>(code)])),
               length_extra[static_cast<std::size_t>(code)]);
        int dcode = 29;
        while (static_cast<std::size_t>(distance_base[static_cast<std::size_t>(dcode)]) > best_distance) --dcode;
        w.huffman(static_cast<std::uint32_t>(dcode), 5);
        w.bits(static_cast<std::uint32_t>(best_distance -
                                          static_cast<std::size_t>(distance_base[static_cast<std::size_t>(dcode)])),
               distance_extra[static_cast<std::size_t>(dcode)]);
        i += best_length;
    }
    fixed_literal(w, 256);  // end of block
}

inline void png_chunk(Bytes& out, const char* type, const Bytes& body) {
    put32_big(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32_big(out, crc32(out.data() + start, out.size() - start));
}

inline Bytes encode_png(const Image& image) {
    Bytes raw;  // each row: filter 0, then RGBA
    for (int y = 0; y < image.size; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.size; ++x) {
            const Rgba& p = image.pixels[static_cast<std::size_t>(y * image.size + x)];
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    Bytes zlib{0x78, 0x01};
    deflate_fixed(raw, zlib);
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
    put32_big(zlib, (b << 16) | a);

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32_big(header, static_cast<std::uint32_t>(image.size));
    put32_big(header, static_cast<std::uint32_t>(image.size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    png_chunk(png, "IHDR", header);
    png_chunk(png, "IDAT", zlib);
    png_chunk(png, "IEND", {});
    return png;
}

// The whole .ico, every image as PNG: the system reads PNG images in icons
// of any size, and a 48-pixel image as a bitmap alone would be larger than
// all the PNG images together.
inline Bytes icon_file() {
    std::vector<Bytes> entries;
    for (const int size : sizes) entries.push_back(encode_png(draw(size)));
    Bytes out;
    put16(out, 0);
    put16(out, 1);  // icon
    put16(out, static_cast<unsigned>(sizes.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto dimension = static_cast<std::uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]);
        out.insert(out.end(), {dimension, dimension, 0, 0});
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, static_cast<std::uint32_t>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const Bytes& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

}  // namespace tavolin_icon
