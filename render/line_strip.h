#pragma once
#include <vector>

#include "base/renderable.h"
#include "base/vertex.h"
#include "render/vertex_blend.h"

namespace demo {

/// One connected line through its vertices, coloured per vertex. Uses only
/// position and colour; lighting sees the current normal. A strip whose
/// vertices move every tick keeps them at the start of each (keepVertices),
/// so that a smooth picture draws them blended (render/vertex_blend.h).
class LineStrip : public Renderable {
  public:
    /// Draws the vertices, blended where a picture blends.
    void render() override;
    /// Keeps the vertices as they are, in a smooth show: call it at the start
    /// of each tick that moves them.
    void keepVertices() { blend.keep(vertices); }

    std::vector<Vertex> vertices;

  private:
    VertexBlend blend;  // kept vertices and the last blend drawn
};

}  // namespace demo
