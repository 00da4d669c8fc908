#include "shell/entry.h"

#include <cstdint>
#include <cstdlib>

#include "data/music_module.h"
#include "platform/driver_room.h"
#include "render/render_window.h"
#include "shell/music_player.h"
#include "shell/show.h"
#include "shell/tick_driver.h"

namespace demo {

namespace {
constexpr int kBits = 32;
}  // namespace

int runShow(const Platform& platform, const ViewerOptions& options, std::uint64_t driverRoom) {
    TickDriver driver(platform.clock, platform.events);
    return runShow(platform, driver, kMusicModule, kMusicModuleLength, options, driverRoom);
}

bool chooseFullScreen(const Platform& platform, const ViewerOptions& options) {
    if (options.screen != ViewerOptions::Screen::Ask)
        return options.screen == ViewerOptions::Screen::FullScreen;
    const Answer answer =
        platform.question->ask("Start FullScreen?", "Would You Like To Run In Fullscreen Mode?");
    return answer != Answer::No;
}

std::unique_ptr<RenderWindow> openShowWindow(const Platform& platform, const ViewerOptions& options,
                                             bool fullscreen) {
    const Color4 fadeColour{0.0f, 0.0f, 0.0f, 1.0f};
    return std::make_unique<RenderWindow>(platform.display, options.width, options.height, kBits,
                                          fullscreen, "demo", fadeColour, options.samples,
                                          options.renderer);
}

int runShow(const Platform& platform, TickDriver& driver, const unsigned char* module,
            int moduleLength, const ViewerOptions& options, std::uint64_t driverRoom) {
    const std::unique_ptr<RenderWindow> shown =
        openShowWindow(platform, options, chooseFullScreen(platform, options));
    RenderWindow& window = *shown;
    // Under an address-space limit what the music and the show cannot have
    // beside the driver's room is left out, rather than the driver failing.
    DriverRoom room(driverRoom);
    // Loaded now, silent until the driver starts it; freed before the window goes.
    MusicPlayer music(module, moduleLength, platform.audio);
    driver.smooth = options.smooth;
    if (options.smooth && platform.display != nullptr) driver.refresh = platform.display->refresh();

    std::uint32_t fromMs = options.fromMs;
    for (bool again = true; again; fromMs = 0) {
        // Built after the window and freed before it, when the driver is done.
        Show show(window);
        room.release();  // a later pass rebuilds in what the first one freed
        again = driver.run(window, &show.playlist, &music, fromMs) && options.loop;
        // The C library's rand() as the first build found it, never seeded
        // (the same as seed 1), so every pass builds the same show.
        if (again) std::srand(1);
    }
    return 0;
}

}  // namespace demo
