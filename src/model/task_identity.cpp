/*
 * Makes, writes and reads task identities as two 64-bit halves. New ones come from a seed drawn
 * once per run and a shared counter, derived ones only from their arguments.
 */
#include "model/task_identity.h"
#include "model/hex_digits.h"

#include <atomic>
#include <random>

namespace {

// A bijection of 64-bit values that spreads every input bit over the output.
std::uint64_t mix(std::uint64_t value) {
    // Xor with a right shift and multiplication by an odd number can both be undone modulo 2^64,
    // so different inputs never meet.
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

// Odd, so n * golden differs for every 64-bit n even after wrapping.
constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ull;

struct UidSeed {
    std::uint64_t high;
    std::uint64_t low;
};

UidSeed draw_seed() {
    std::random_device source;
    const auto draw64 = [&source] {
        std::uint64_t value = 0;
        for (int i = 0; i < 2; ++i) value = (value << 32) | static_cast<std::uint32_t>(source());
        return value;
    };
    const std::uint64_t high = draw64();
    return UidSeed{high, draw64()};
}

}  // namespace

TaskUid new_task_uid() {
    static const UidSeed seed = draw_seed();
    static std::atomic<std::uint64_t> counter{0};
    // Each caller gets its own n; relaxed order is enough because no other data depends on the
    // counter.
    const std::uint64_t n = counter.fetch_add(1, std::memory_order_relaxed);
    // Each half is a bijection of the counter, so no two identities of one run are equal.
    return TaskUid{mix(seed.high + n * golden), mix(seed.low + n * golden)};
}

void format_task_uid(const TaskUid& uid, char (&out)[task_uid_digits]) {
    const char* const digits = lower_hex_digits;
    for (std::size_t i = 0; i < 16; ++i) {
        // The highest four bits come first: i = 0 shifts by 60, i = 15 by 0.
        out[i] = digits[(uid.high >> (60 - 4 * i)) & 0xF];
        out[16 + i] = digits[(uid.low >> (60 - 4 * i)) & 0xF];
    }
}

std::optional<TaskUid> parse_task_uid(std::string_view text) {
    if (text.size() != task_uid_digits) return std::nullopt;
    std::uint64_t halves[2] = {0, 0};
    for (std::size_t i = 0; i < task_uid_digits; ++i) {
        const char c = text[i];
        const std::optional<std::uint64_t> digit = hex_digit_value(c);
        if (!digit) return std::nullopt;
        // Digits 0 to 15 fill high and 16 to 31 low, so no half overflows.
        std::uint64_t& half = halves[i / 16];
        half = (half << 4) | *digit;
    }
    return TaskUid{halves[0], halves[1]};
}

TaskUid derived_task_uid(const TaskUid& uid, std::uint64_t hash) {
    return TaskUid{mix(uid.high ^ mix(hash)), mix((uid.low + golden) ^ hash)};
}
