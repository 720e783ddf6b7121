// A parsed date formats back to a text that parses to the same day.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "dates/civil_date.h"

namespace {

void check_day(DayNumber day) {
    const std::string text = format_date_text(day);
    if (text.size() != 10 || parse_date_text(text) != day) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto day = parse_date_text(text)) {
        if (*day < -719162 || *day > 2932896) std::abort();
        check_day(*day);
    }
    // Any day of the supported range, taken from the first four bytes.
    if (size >= 4) {
        std::uint32_t raw;
        std::memcpy(&raw, data, 4);
        check_day(static_cast<DayNumber>(-719162 + static_cast<std::int64_t>(raw % (2932896 + 719162 + 1))));
    }
    return 0;
}
