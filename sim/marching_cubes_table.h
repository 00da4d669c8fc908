#pragma once
// The marching-cubes case table (data in marching_cubes_table.cpp).
#include <cstdint>

namespace demo {

/// 256 rows of 17 entries. Row r: the cube whose corners k with bit k of r are
/// inside. Entry 0 is the 12-bit mask of the crossed edges; entries 1..16 are
/// the triangles as triples of edge numbers, ended by -1 (and -1 after that).
/// Rows 0 and 255 are empty; no row has more than 5 triangles.
extern const std::int32_t marchingCubesCases[256][17];

}  // namespace demo
