#pragma once
// The vertices of a mesh or line strip that moves every tick, as a picture
// draws them: in a smooth show (base/frame_blend.h) the vertices kept at the
// start of the last tick blended towards the ones it left, into a list of
// the blend's own; otherwise the vertices as they are.
#include <vector>

#include "base/frame_blend.h"
#include "base/vertex.h"

namespace demo {

class VertexBlend {
  public:
    /// Keeps now, in a smooth show; nothing in a stepped one. Its owner calls
    /// it at the start of each tick that moves the vertices.
    void keep(const std::vector<Vertex>& now) { kept.keep(now); }
    /// What a picture draws now: now itself, unless it blends and the kept
    /// list is as long; then each vertex lerped (base/lerp.h) from the kept
    /// one by the picture's α, in a list of its own (valid until the next call).
    const std::vector<Vertex>& drawn(const std::vector<Vertex>& now);

  private:
    Kept<std::vector<Vertex>> kept;  // at the start of the last tick
    std::vector<Vertex> blended;     // the last blend drawn
};

}  // namespace demo
