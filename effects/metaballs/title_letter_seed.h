#pragma once
// The seed of a title letter's random loop: computed from its character, so
// equal letters fly the same loop and different letters different ones.
#include <cstdint>

namespace demo {

/// A seed in 1 .. 2^31 − 2 for the one-character text: 1 + (code × 2654435761)
/// mod (2^31 − 2). The large odd factor spreads neighbouring character codes
/// apart, so their first draws differ (a small seed would start every letter
/// with nearly the same tiny number).
constexpr std::int32_t titleLetterSeed(const char* text) {
    const auto code = static_cast<std::uint64_t>(static_cast<unsigned char>(text[0]));
    return static_cast<std::int32_t>(1 + code * 2654435761u % 2147483646u);
}

}  // namespace demo
