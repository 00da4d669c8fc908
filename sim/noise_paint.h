#pragma once
// Marbles a polygonizer grid: every point gets a colour between two colours,
// chosen by 3D gradient noise at its position, from the fixed seed 123456789,
// so every run and every field built alike is painted the same.
#include <span>

#include "base/color4.h"
#include "sim/polygonizer.h"

namespace demo {

/// For every point p: w = (noise(2.37 · position) + 1) × 0.5 (0..1 in practice)
/// and colour = low + (high − low) × w on all four channels. The noise is
/// built from a MinStdRandom seeded with 123456789 and discarded afterwards.
void paintWithNoise(std::span<GridPoint> points, const Color4& low, const Color4& high);

}  // namespace demo
