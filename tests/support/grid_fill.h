#pragma once
// Sample patterns for a polygonizer's grid: metaballs and random inside flags.
#include <cstdint>
#include <utility>
#include <vector>

#include "base/vec3.h"
#include "sim/min_std_random.h"
#include "sim/polygonizer.h"

namespace demo::testing {

using Balls = std::vector<std::pair<Vec3, float>>;

// Sets every value of the points of a grid with side points per side (laid
// out as a Polygonizer's) to the metaball sum strength / d² of the given
// balls and inside to value > level, keeping the outermost layer of points
// outside so that the surface stays closed inside the grid.
inline void fillBallsInto(GridPoint* points, std::uint32_t side, float level, const Balls& balls) {
    const std::uint32_t last = side - 1;
    for (std::uint32_t z = 0; z <= last; ++z) {
        for (std::uint32_t y = 0; y <= last; ++y) {
            for (std::uint32_t x = 0; x <= last; ++x) {
                GridPoint& p = points[x + side * (y + side * z)];
                p.value = 0.0f;
                const bool face = x == 0 || y == 0 || z == 0 || x == last || y == last || z == last;
                if (!face) {
                    for (const auto& [centre, strength] : balls) {
                        p.value += strength / lengthSquared(p.position - centre);
                    }
                }
                p.inside = p.value > level;
            }
        }
    }
}

inline void fillBalls(Polygonizer& grid, const Balls& balls) {
    fillBallsInto(grid.points.data(), grid.pointsPerSide, grid.isoLevel, balls);
}

/// Random inside flags (value 2 inside, 0 outside) from a fixed seed.
inline void fillRandom(Polygonizer& grid, std::int32_t seed) {
    MinStdRandom g;
    g.seed(seed);
    for (GridPoint& p : grid.points) {
        p.inside = g.next() < 0.5;
        p.value = p.inside ? 2.0f : 0.0f;
    }
}

}  // namespace demo::testing
