#include "platform/glyphs/windows1252.h"

namespace demo {

namespace {

/// Unicode of the codes 0x80 … 0x9F (0: none); the other codes below 256 are
/// their own Unicode.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::uint32_t unicodeOf(int code) {
    return code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80]
                                       : static_cast<std::uint32_t>(code);
}

}  // namespace demo
