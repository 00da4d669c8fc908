#pragma once
// A matrix stack as OpenGL 1.x keeps one: the top is the current matrix, 32
// entries at most (Mesa's depth for the modelview and the projection). A push
// on a full stack or a pop of the last entry changes nothing, as GL then only
// records a stack error.
#include <vector>

#include "render/gles3/matrix4.h"

namespace demo {

class MatrixStack {
  public:
    static constexpr std::size_t kDepth = 32;

    MatrixStack() : entries(1) { entries.reserve(kDepth); }

    Matrix4& top() { return entries.back(); }
    const Matrix4& top() const { return entries.back(); }
    std::size_t depth() const { return entries.size(); }

    /// A copy of the top on top.
    void push() {
        if (entries.size() < kDepth) entries.push_back(entries.back());
    }
    /// The entry under the top becomes the top again.
    void pop() {
        if (entries.size() > 1) entries.pop_back();
    }

  private:
    std::vector<Matrix4> entries;  // never empty
};

}  // namespace demo
