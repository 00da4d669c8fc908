#pragma once
// The single-byte character codes of the show's texts (Windows-1252) as Unicode.
#include <cstdint>

namespace demo {

/// Unicode of character code 0 … 255 in Windows-1252; 0 for the five codes
/// of 0x80 … 0x9F that have no character.
std::uint32_t unicodeOf(int code);

}  // namespace demo
