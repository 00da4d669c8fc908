#pragma once

namespace demo {

/// Something that advances by one 49 ms tick.
class Tickable {
  public:
    virtual ~Tickable() = default;
    virtual void tick() {}
    /// Does now, in the idle time before the next tick, work that tick would
    /// do; the tick then comes out exactly the same. Called at most once
    /// between two ticks, and never needed: a tick without it does the work itself.
    virtual void prepareTick() {}
};

}  // namespace demo
