#include "shell/tick_driver.h"

#include "scenes/scene.h"

namespace demo {

void TickDriver::step() {
    if (scene != nullptr && !scene->isFinished()) scene->tick();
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

void TickDriver::start(RenderWindow& window, Scene* scene_, Music* music_, std::uint32_t now) {
    interval = kTickMs;
    scene = scene_;
    music = music_;
    window.camera.root = scene;
    if (music != nullptr) music->play();
    if (scene != nullptr) scene->begin();
    lastTime = now;
}

bool TickDriver::playing() const {
    return scene != nullptr && !scene->isFinished();
}

void TickDriver::finish() {
    if (scene != nullptr) scene->end();
    if (music != nullptr) music->stop();
}

void TickDriver::run(RenderWindow& window, Scene* scene_, Music* music_) {
    // The clock is read only after the scene has begun, as the first tick is
    // due one interval after that.
    start(window, scene_, music_, 0);
    lastTime = clock->milliseconds();
    bool pictureChanged = true;  // the first frame
    while (playing()) {
        const std::uint32_t now = clock->milliseconds();
        if (catchUp(now) > 0) pictureChanged = true;
        WindowEvent event;
        bool taken = events != nullptr && events->poll(event);
        if (!taken && pictureChanged && window.active) {
            window.drawFrame();
            pictureChanged = false;
            continue;
        }
        // Nothing new to show: sleep until the next tick is due or an event comes.
        if (!taken && events != nullptr && playing())
            taken = events->wait(event, untilNextTick(now));
        if (!taken) continue;
        if (event.kind == WindowEvent::Kind::Quit) break;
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
}

}  // namespace demo
