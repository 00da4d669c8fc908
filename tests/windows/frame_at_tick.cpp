// frame-at-tick TICK FILE.png: the show's picture after TICK ticks, drawn
// into a memory bitmap as demo-capture draws it on Linux (--frame tick:TICK),
// 800 × 600, written as PNG: lets a test compare the Windows build's
// pictures with the Linux build's.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "capture/output/image.h"
#include "platform/win32/bitmap_display.h"
#include "render/render_window.h"
#include "shell/show.h"
#include "shell/tick_driver.h"
#include "shell/tick_length.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: frame-at-tick TICK FILE.png\n", stderr);
        return 2;
    }
    const auto tick = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    demo::BitmapDisplay display;
    demo::RenderWindow window(&display, 800, 600, 32, false, "demo", demo::Color4{0, 0, 0, 1});
    if (!window.hasContext()) return 1;
    demo::Image image;
    image.width = 800;
    image.height = 600;
    image.rgba.resize(800 * 600 * 4);
    {
        demo::Show show(window);
        demo::TickDriver driver(nullptr, nullptr);
        driver.start(window, &show.playlist, nullptr, 0);
        driver.catchUp(tick * demo::kTickMs);
        window.renderFrame();
        display.readPixels(image.width, image.height, image.rgba.data());
        driver.finish();
        window.camera.root = nullptr;  // the show goes first
    }
    std::string error;
    if (demo::writePng(image, argv[2], error)) return 0;
    std::fprintf(stderr, "frame-at-tick: cannot write %s: %s\n", argv[2], error.c_str());
    return 1;
}
