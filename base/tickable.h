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
    /// In a smooth show (base/frame_blend.h): makes now, in the idle time
    /// before the next picture, what that picture will draw at α = alpha
    /// (0 .. 1) and is costly to make; the picture then comes out exactly the
    /// same. Never needed: a picture makes what was not made ahead itself.
    virtual void preparePicture(float alpha) { (void)alpha; }
};

}  // namespace demo
