#pragma once
// Force: adds to the `force` of one or more particles before each step.

namespace demo {

class Force {
  public:
    virtual ~Force() = default;
    virtual void exert() {}
};

}  // namespace demo
