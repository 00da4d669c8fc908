/*
 * Builds a copy byte by byte, swapping control bytes for hex escapes.
 */
#include "capture/process/printable.h"

namespace demo {

std::string printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and fail the 0x20 test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        out += "\\x";
        // High nibble first: 0x1b gives '1', then 'b'.
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
    return out;
}

}  // namespace demo
