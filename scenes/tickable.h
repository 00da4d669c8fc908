#pragma once

namespace demo {

/// Something that advances by one 49 ms tick.
class Tickable {
  public:
    virtual ~Tickable() = default;
    virtual void tick() {}
};

}  // namespace demo
