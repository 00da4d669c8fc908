#pragma once
// The show's timeline that the music is composed to: six scenes on a clock
// of 49 ms ticks, each opened by a white flash and (but the last) closed by
// a fade to white over its last 20 ticks.
#include <array>

namespace demo::song {

constexpr double kTickSeconds = 0.049;
constexpr std::array<int, 6> kSceneStartTicks = {0, 621, 1342, 1763, 2484, 3105};
constexpr int kShowTicks = 5076;
constexpr int kFadeTicks = 20;  // the fade to white that closes a scene

constexpr double kFadeSeconds = kFadeTicks * kTickSeconds;
constexpr double kShowSeconds = kShowTicks * kTickSeconds;

/// Seconds from the show's start to scene `scene`'s first tick; the show's
/// end for the scene after the last.
constexpr double sceneStart(std::size_t scene) {
    return (scene < kSceneStartTicks.size() ? kSceneStartTicks[scene] : kShowTicks) * kTickSeconds;
}

}  // namespace demo::song
