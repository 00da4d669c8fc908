#pragma once

namespace demo {

/// Something that draws itself with OpenGL under the current modelview matrix.
class Renderable {
  public:
    virtual ~Renderable() = default;
    virtual void render() {}
};

}  // namespace demo
