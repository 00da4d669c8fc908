#pragma once
// Early hand-off of drawn triangles to the GL driver's rasteriser. A software
// rasteriser (Mesa's llvmpipe) transforms and bins a frame's triangles on the
// calling thread and starts its rasteriser threads only when the commands are
// flushed, at the end of the frame; flushing every few thousand triangles lets
// those threads fill in the first meshes while this thread works on the rest.
// Changes nothing in the picture and no GL state.
#include <cstddef>

namespace demo {

/// Triangles drawn between two hand-offs: enough that a flush is rare.
inline constexpr std::size_t kHandoffTriangles = 4096;

/// Counts triangles just drawn; once kHandoffTriangles have gathered since
/// the last hand-off, flushes the GL command stream (glFlush).
void handOffTriangles(std::size_t drawn);

}  // namespace demo
