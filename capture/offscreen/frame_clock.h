#pragma once
// Show time of the frames of a capture: frame k is drawn at k / fps seconds,
// after every tick due by then (the tick driver counts whole milliseconds).
// A smooth capture draws each frame at its exact show time: the α of its
// picture (base/frame_blend.h) is how far that time lies past the last tick.
#include <cstdint>

#include "shell/tick_length.h"

namespace demo {

/// First frame whose show time k / fps is at or after us (microseconds).
inline std::int64_t frameAtOrAfter(std::int64_t us, int fps) {
    return (us * fps + 999999) / 1000000;
}

/// Show time of frame k in whole milliseconds.
inline std::uint32_t frameMilliseconds(std::int64_t k, int fps) {
    return static_cast<std::uint32_t>(k * 1000 / fps);
}

/// α of a picture at show time us (µs) after the tick that ran at tickedUpToMs:
/// (us − tickedUpToMs · 1000) ÷ 49,000, in 0 .. 1 once the ticks due are run.
inline float blendAtShowTime(std::int64_t us, std::uint32_t tickedUpToMs) {
    return static_cast<float>(static_cast<double>(us - std::int64_t{tickedUpToMs} * 1000) /
                              static_cast<double>(kTickUs));
}

/// True when frame k comes before the tick after the one that ran at
/// tickedUpToMs: its picture blends the same two ticks.
inline bool frameBeforeNextTick(std::int64_t k, int fps, std::uint32_t tickedUpToMs) {
    return frameMilliseconds(k, fps) - tickedUpToMs < kTickMs;
}

/// α of frame k's picture at its exact show time k / fps s after the tick that
/// ran at tickedUpToMs: (k · 10^6 − tickedUpToMs · 1000 · fps) ÷ (49,000 · fps).
inline float frameBlend(std::int64_t k, int fps, std::uint32_t tickedUpToMs) {
    const std::int64_t num = k * 1000000 - std::int64_t{tickedUpToMs} * 1000 * fps;
    return static_cast<float>(static_cast<double>(num) / static_cast<double>(kTickUs * fps));
}

}  // namespace demo
