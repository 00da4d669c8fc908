#pragma once
#include "base/renderable.h"

namespace demo {

/// A timed piece of the show. Every scene also draws, so the playlist and the
/// camera can hold it as a Renderable.
class Scene : public Renderable {
  public:
    /// Advance by one 49 ms tick.
    virtual void tick() = 0;
    /// Does now, in the idle time before the next tick, work that tick would
    /// do (Tickable::prepareTick); by default nothing.
    virtual void prepareTick() {}
    /// Makes now, in the idle time before the next picture of a smooth show,
    /// what that picture at α = alpha will draw (Tickable::preparePicture);
    /// by default nothing.
    virtual void preparePicture(float alpha) { (void)alpha; }
    /// Called when the scene becomes the current one.
    virtual void begin() = 0;
    /// Called when the scene stops being the current one.
    virtual void end() = 0;
    /// True once the scene has run its course; asked only after a tick.
    virtual bool isFinished() = 0;
};

}  // namespace demo
