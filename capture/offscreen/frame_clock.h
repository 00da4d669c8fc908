#pragma once
// Show time of the frames of a capture: frame k is drawn at k / fps seconds,
// after every tick due by then (the tick driver counts whole milliseconds).
#include <cstdint>

namespace demo {

/// First frame whose show time k / fps is at or after us (microseconds).
inline std::int64_t frameAtOrAfter(std::int64_t us, int fps) {
    return (us * fps + 999999) / 1000000;
}

/// Show time of frame k in whole milliseconds.
inline std::uint32_t frameMilliseconds(std::int64_t k, int fps) {
    return static_cast<std::uint32_t>(k * 1000 / fps);
}

}  // namespace demo
