#pragma once
#include <cstdint>

#include "scenes/render_group.h"
#include "scenes/scene.h"
#include "scenes/tick_group.h"

namespace demo {

class RenderWindow;

/// Base of the six effects: a group of things to advance each tick, a group
/// of things to draw, and a tick counter that decides when the effect is over.
/// An effect builds everything in its constructor and sets the clear colour,
/// camera and lights in begin().
class Effect : public Scene {
  public:
    /// tickLimit: the effect reports finished after tickLimit + 1 ticks.
    Effect(RenderWindow* window, std::uint32_t tickLimit) : window(window), tickLimit(tickLimit) {}

    void tick() override {
        tickGroup.tick();
        ++tickCount;
    }
    void prepareTick() override { tickGroup.prepareTick(); }
    void preparePicture(float alpha) override { tickGroup.preparePicture(alpha); }
    void render() override { renderGroup.render(); }
    void end() override {}
    bool isFinished() override { return tickCount > tickLimit; }

    RenderWindow* window;         // not owned
    TickGroup tickGroup;          // filled by the constructor
    RenderGroup renderGroup;      // filled by the constructor
    std::uint32_t tickCount = 0;  // ticks run; begin() does not reset it
    const std::uint32_t tickLimit;
};

}  // namespace demo
