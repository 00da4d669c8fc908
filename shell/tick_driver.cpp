#include "shell/tick_driver.h"

#include "scenes/scene.h"

namespace demo {

void TickDriver::step() {
    if (scene != nullptr && !scene->isFinished()) scene->tick();
    prepared = false;
}

bool TickDriver::prepareNextTick() {
    if (prepared || !playing()) return false;
    prepared = true;
    scene->prepareTick();
    return true;
}

std::uint32_t TickDriver::catchUp(std::uint32_t now) {
    // Unsigned differences keep this right across the wrap at 2^32 ms.
    std::uint32_t steps = 0;
    while (now - lastTime >= interval) {
        step();
        lastTime += interval;
        ++steps;
    }
    return steps;
}

std::uint32_t TickDriver::untilNextTick(std::uint32_t now) const {
    return interval - (now - lastTime);
}

void TickDriver::start(RenderWindow& window, Scene* scene_, Music* music_, std::uint32_t now,
                       std::uint32_t fromMs) {
    interval = kTickMs;
    scene = scene_;
    music = music_;
    window.camera.root = scene;
    // From the start the music begins first; from later, where the ticks leave the show.
    if (music != nullptr && fromMs == 0) music->play();
    if (scene != nullptr) scene->begin();
    for (std::uint32_t i = 0; i < fromMs / interval; ++i) step();
    if (music != nullptr && fromMs > 0) music->play(fromMs);
    lastTime = now - fromMs % interval;
}

bool TickDriver::playing() const {
    return scene != nullptr && !scene->isFinished();
}

void TickDriver::finish() {
    if (scene != nullptr) scene->end();
    if (music != nullptr) music->stop();
}

bool TickDriver::run(RenderWindow& window, Scene* scene_, Music* music_, std::uint32_t fromMs) {
    // The clock is read only after the scene has begun (and the show has
    // been ticked up to fromMs), as the next tick is due from then on.
    start(window, scene_, music_, 0, fromMs);
    lastTime = clock->milliseconds() - fromMs % interval;
    bool pictureChanged = true;  // the first frame
    while (playing()) {
        const std::uint32_t now = clock->milliseconds();
        if (catchUp(now) > 0) pictureChanged = true;
        WindowEvent event;
        bool taken = events != nullptr && events->poll(event);
        if (!taken && pictureChanged && window.active) {
            window.drawFrame();
            // Drawn again, a frame that changed what it leaves in the GL
            // context would start from other values: the picture of this state
            // is the one drawn from what it leaves itself.
            pictureChanged = window.changedCarriedState();
            continue;
        }
        // Nothing new to show: first the next tick's work that can be done
        // ahead, then, the clock read again, sleep until that tick is due or
        // an event comes.
        if (!taken && prepareNextTick()) continue;
        if (!taken && events != nullptr && playing())
            taken = events->wait(event, untilNextTick(now));
        if (!taken) continue;
        if (event.kind == WindowEvent::Kind::Quit) {
            finish();
            return false;
        }
        window.handleEvent(event);
        switch (event.kind) {
            case WindowEvent::Kind::Restored:
            case WindowEvent::Kind::Resized:
            case WindowEvent::Kind::Exposed: pictureChanged = true; break;
            default: break;
        }
        // The pass that took an event draws nothing: the next pass looks again.
    }
    finish();
    return true;
}

}  // namespace demo
