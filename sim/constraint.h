#pragma once
// Constraint: moves positions directly after each step's integration.

namespace demo {

class Constraint {
  public:
    virtual ~Constraint() = default;
    virtual void satisfy() {}
};

}  // namespace demo
