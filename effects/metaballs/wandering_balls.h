#pragma once
// The ten balls of the Metaballs effect: each wanders a closed random path of
// five 50-tick Hermite segments through the middle of the field, repeated
// every 250 ticks, with a random strength.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/metaballs/closed_path.h"
#include "effects/metaballs/metaball_field.h"

namespace demo {

constexpr std::uint32_t kBallCount = 10;
constexpr std::uint32_t kBallPathTicks = 250;  // one lap of a ball's path

/// Appends the ten balls to field.balls. Draws from its own MinStdRandom seeded
/// with 123456789, 31 draws per ball, so the balls are the same on every run.
/// Returns the balls' paths, which they point at: keep them while the field ticks.
[[nodiscard]] std::vector<std::unique_ptr<ClosedPath>> addWanderingBalls(MetaballField& field);

}  // namespace demo
