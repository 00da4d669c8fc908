#pragma once
#include <vector>

#include "base/renderable.h"

namespace demo {

/// Renders its members in list order under the same matrix. Does not own them.
class RenderGroup : public Renderable {
  public:
    void add(Renderable* member) { members.push_back(member); }
    void render() override {
        for (Renderable* member : members) member->render();
    }

    std::vector<Renderable*> members;
};

}  // namespace demo
