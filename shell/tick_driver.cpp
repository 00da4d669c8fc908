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

void TickDriver::run(RenderWindow& window, Scene* scene_, Music* music_) {
    interval = kInterval;
    scene = scene_;
    music = music_;
    window.camera.root = scene;
    if (music != nullptr) music->play();
    if (scene != nullptr) scene->begin();
    lastTime = clock->milliseconds();
    while (scene != nullptr && !scene->isFinished()) {
        catchUp(clock->milliseconds());
        WindowEvent event;
        if (events != nullptr && events->poll(event)) {
            if (event.kind == WindowEvent::Kind::Quit) break;
            window.handleEvent(event);
            continue;  // pending events skip the frame
        }
        if (window.active) window.drawFrame();
    }
    if (scene != nullptr) scene->end();
    if (music != nullptr) music->stop();
}

}  // namespace demo
