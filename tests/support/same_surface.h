#pragma once
// Comparing two isosurface grids of the same size: the same samples and
// threshold, and the same surface as it would be drawn (triangles, slabs,
// the vertices they use) with every other vertex's normal zero alike.
#include <string>

#include "sim/polygonizer.h"

namespace demo::testing {

/// Adds a test failure, naming what, for the first difference.
void expectSameSurface(const Polygonizer& actual, const Polygonizer& expected,
                       const std::string& what);

}  // namespace demo::testing
