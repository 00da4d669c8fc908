/*
 * Runs the show in short turns for a caller that owns the loop: begin builds it and hands its
 * playlist to the driver, and frame makes passes until the driver idles or the show ends. The
 * driver and the camera root can refer to the show, so the one is finished and the other cleared
 * before a rebuild frees it.
 */
#include "shell/stepped_show.h"

#include <cstdlib>

#include "data/music_module.h"
#include "shell/entry.h"

namespace demo {

SteppedShow::SteppedShow(const Platform& platform, const ViewerOptions& options)
    : window(openShowWindow(platform, options, chooseFullScreen(platform, options))),
      music(kMusicModule, kMusicModuleLength, platform.audio),
      driver(platform.clock, platform.events),
      options(options) {}

SteppedShow::~SteppedShow() {
    end();
    window->camera.root = nullptr;  // the show goes first
    show.reset();
}

void SteppedShow::build() {
    if (started) end();
    window->camera.root = nullptr;
    show.reset();
    // The C library's rand() as the first build found it (seed 1), so every
    // build is the same show.
    if (builtOnce) std::srand(1);
    builtOnce = true;
    show.emplace(*window);
}

void SteppedShow::begin() {
    build();
    driver.begin(*window, &show->playlist, &music, firstPass ? options.fromMs : 0);
    firstPass = false;
    started = true;
}

bool SteppedShow::frame() {
    if (!started) return false;
    // If all 64 passes are busy, control still goes back to the system, and the next call carries
    // on.
    for (int i = 0; i < kPassesPerFrame; ++i) {
        const TickDriver::Pass result = driver.pass(*window, false);
        if (result == TickDriver::Pass::Idle) return true;
        if (result == TickDriver::Pass::Busy) continue;
        end();
        if (result == TickDriver::Pass::Ended && options.loop) {
            begin();
            return true;
        }
        return false;
    }
    return true;
}

void SteppedShow::end() {
    if (!started) return;
    driver.finish();
    started = false;
}

void SteppedShow::renderAtTick(std::uint32_t tick) {
    if (!show) {
        build();
        driver.start(*window, &show->playlist, nullptr, 0);
        started = true;
    }
    // The driver was started at clock time 0, so tick N falls at N * kTickMs.
    driver.catchUp(tick * kTickMs);
    window->renderFrame();
}

}  // namespace demo
