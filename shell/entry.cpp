#include "shell/entry.h"

#include "data/music_module.h"
#include "shell/music_player.h"
#include "shell/render_window.h"
#include "shell/show.h"
#include "shell/tick_driver.h"

namespace demo {

namespace {
constexpr int kWidth = 800;   // pixels
constexpr int kHeight = 600;  // pixels
constexpr int kBits = 32;
}  // namespace

int runShow(const Platform& platform) {
    TickDriver driver(platform.clock, platform.events);
    return runShow(platform, driver, kMusicModule, kMusicModuleLength);
}

int runShow(const Platform& platform, TickDriver& driver, const unsigned char* module,
            int moduleLength) {
    const Answer answer =
        platform.question->ask("Start FullScreen?", "Would You Like To Run In Fullscreen Mode?");
    const bool fullscreen = answer != Answer::No;
    Color4 fadeColour{0.0f, 0.0f, 0.0f, 1.0f};
    RenderWindow window(platform.display, kWidth, kHeight, kBits, fullscreen, "demo", fadeColour);
    // Loaded now, silent until the driver starts it; freed before the window goes.
    MusicPlayer music(module, moduleLength, platform.audio);

    // Built after the window and freed before it, when the driver is done.
    Show show(window);

    driver.run(window, &show.playlist, &music);
    return 0;
}

}  // namespace demo
