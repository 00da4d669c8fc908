#pragma once
// Early hand-off of drawn triangles to the GL driver's rasteriser. A software
// rasteriser (Mesa's llvmpipe) transforms and bins a frame's triangles on the
// calling thread and starts its rasteriser threads only when the commands are
// flushed, at the end of the frame; flushing every few thousand triangles lets
// those threads fill in the first triangles while this thread works on the
// rest. Meshes draw in runs of at most kHandoffTriangles and report each run.
// Changes nothing in the picture and no GL state.
#include <cstddef>

namespace demo {

/// Triangles between two hand-offs: enough that the flushes' own cost stays
/// small, few enough that the rasteriser threads start early (Spiral + Branches
/// draws 67 meshes of 1,984 triangles; the largest meshes have 20,000 to 33,000).
inline constexpr std::size_t kHandoffTriangles = 4096;

/// Counts triangles just drawn; once kHandoffTriangles have gathered since
/// the last hand-off, lets the device start rasterising (Device::flush).
void handOffTriangles(std::size_t drawn);

}  // namespace demo
