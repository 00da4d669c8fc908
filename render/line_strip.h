#pragma once
#include <vector>

#include "base/renderable.h"
#include "base/vertex.h"

namespace demo {

/// One connected line through its vertices, coloured per vertex. Uses only
/// position and colour; lighting sees the current normal.
class LineStrip : public Renderable {
  public:
    void render() override;

    std::vector<Vertex> vertices;
};

}  // namespace demo
