#include "shell/tick_driver.h"

#include <algorithm>

#include "base/frame_blend.h"
#include "scenes/scene.h"

namespace demo {

void TickDriver::step() {
    if (smooth) {
        beginBlendTick();
        if (camera != nullptr) camera->keepView();
    }
    if (scene != nullptr && !scene->isFinished()) scene->tick();
    ++ticksRun;
    policy.ticked();
}

bool TickDriver::prepareNextTick(bool canDraw) {
    if (!playing() || !policy.prepareNow(canDraw)) return false;
    policy.prepared();
    scene->prepareTick();
    return true;
}

bool TickDriver::preparePicture(float alpha, bool canDraw) {
    if (!playing() || !policy.preparePictureNow(canDraw)) return false;
    policy.picturePrepared();
    scene->preparePicture(alpha);
    return true;
}

float TickDriver::pictureAlpha(std::uint32_t now, bool refreshDue) const {
    return refreshDue && beforeNextTick(pacer.dueAt()) ? blendAt(pacer.dueAt()) : blendAt(now);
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

std::uint32_t TickDriver::waitAt(std::uint32_t now, bool canDraw) const {
    if (!smooth || !canDraw) return untilNextTick(now);
    return std::min(untilNextTick(now), pacer.untilDue(now));
}

void TickDriver::start(RenderWindow& window, Scene* scene_, Music* music_, std::uint32_t now,
                       std::uint32_t fromMs) {
    interval = kTickMs;
    // The first picture is due; smooth, then one at every refresh.
    policy = FramePolicy{smooth ? FramePolicy::Pace::Refreshes : FramePolicy::Pace::Ticks};
    startBlending(smooth);
    ticksRun = 0;
    scene = scene_;
    music = music_;
    camera = &window.camera;
    window.camera.root = scene;
    // From the start the music begins first; from later, where the ticks leave the show.
    if (music != nullptr && fromMs == 0) music->play();
    if (scene != nullptr) scene->begin();
    for (std::uint32_t i = 0; i < fromMs / interval; ++i) step();
    if (music != nullptr && fromMs > 0) music->play(fromMs);
    lastTime = now - fromMs % interval;
}

void TickDriver::resyncMusic(std::uint32_t now) {
    // The music went on from where the stall left it; the pictures caught
    // up. It starts again where the show is, as --from does. The ticks keep
    // their times, so the show still ends on time; the music sounds late by
    // what rendering up to that point took (a few ticks at most), which
    // the song's silent end absorbs.
    music->stop();
    music->play(showTime(now));
    musicJustRestarted = true;
}

bool TickDriver::playing() const {
    return scene != nullptr && !scene->isFinished();
}

void TickDriver::finish() {
    if (scene != nullptr) scene->end();
    if (music != nullptr) music->stop();
    if (smooth) startBlending(false);  // the show is over: nothing of it blends any more
}

void TickDriver::begin(RenderWindow& window, Scene* scene_, Music* music_, std::uint32_t fromMs) {
    // The clock is read only after the scene has begun (and the show has
    // been ticked up to fromMs), as the next tick is due from then on.
    start(window, scene_, music_, 0, fromMs);
    const std::uint32_t started = clock->milliseconds();
    lastTime = started - fromMs % interval;
    pacer.start(started, refresh);
}

TickDriver::Pass TickDriver::pass(RenderWindow& window, bool mayWait) {
    if (!playing()) return Pass::Ended;
    const std::uint32_t now = clock->milliseconds();
    // The ticks that fell due while the music was being started again
    // are no stall of their own.
    const bool stalled = catchUp(now) >= kStallTicks && !musicJustRestarted;
    musicJustRestarted = false;
    WindowEvent event;
    bool taken = events != nullptr && events->poll(event);
    const bool quitting = taken && event.kind == WindowEvent::Kind::Quit;
    if (stalled && !quitting && music != nullptr && playing()) resyncMusic(now);
    if (!taken) {
        // At most one picture a pass, then the next tick's work ahead if
        // the policy asks. After either the clock is read again: a picture
        // still due is drawn before any wait, and the wait ends when the
        // next tick is due.
        const bool refreshDue = smooth && pacer.due(now);
        if (refreshDue) policy.refreshDue();
        bool acted = window.active && policy.drawNow();
        if (acted) {
            const PictureBlend blend(smooth ? pictureAlpha(now, refreshDue) : 1.0f);
            window.drawFrame();
            policy.drawn(window.changedCarriedState());
            if (smooth) pacer.drawn(now);
        }
        if (prepareNextTick(window.active)) acted = true;
        // Smooth: the next picture made ahead, where it comes before the next tick.
        if (smooth && beforeNextTick(pacer.dueAt()) &&
            preparePicture(blendAt(pacer.dueAt()), window.active))
            acted = true;
        if (acted) return Pass::Busy;
        if (!mayWait) return Pass::Idle;
        if (events != nullptr && playing()) taken = events->wait(event, waitAt(now, window.active));
        if (!taken) return Pass::Busy;
    }
    if (event.kind == WindowEvent::Kind::Quit) return Pass::Quit;
    window.handleEvent(event);
    switch (event.kind) {
        case WindowEvent::Kind::Restored:
        case WindowEvent::Kind::Resized:
        case WindowEvent::Kind::Exposed: policy.redraw(); break;
        default: break;
    }
    // The pass that took an event draws nothing: the next pass looks again.
    return Pass::Busy;
}

bool TickDriver::run(RenderWindow& window, Scene* scene_, Music* music_, std::uint32_t fromMs) {
    begin(window, scene_, music_, fromMs);
    for (;;) {
        const Pass result = pass(window);
        if (result == Pass::Quit || result == Pass::Ended) {
            finish();
            return result == Pass::Ended;
        }
    }
}

}  // namespace demo
