#include "shell/tick_driver.h"

#include "scenes/scene.h"

namespace demo {

void TickDriver::step() {
    if (scene != nullptr && !scene->isFinished()) scene->tick();
}

void TickDriver::catchUp(std::uint32_t now) {
    // Unsigned differences keep this right across the wrap at 2^32 ms.
    while (now - lastTime >= interval) {
        step();
        lastTime += interval;
    }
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
    while (playing()) {
        catchUp(clock->milliseconds());
        WindowEvent event;
        if (events != nullptr && events->poll(event)) {
            if (event.kind == WindowEvent::Kind::Quit) break;
            window.handleEvent(event);
            continue;  // pending events skip the frame
        }
        if (window.active) window.drawFrame();
    }
    finish();
}

}  // namespace demo
