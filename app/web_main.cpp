// The demo in a web page: main reads the options the page passes (from its
// address: ?aa=4&from=tick:1343&loop) and tells the page that the question
// may be asked; the page's buttons answer it (demo_answer, in the click, so
// that full screen and sound may start), then demo_begin builds the show and
// the browser's animation frames play it. At the end the page offers it
// again (demo_play_again). The test hooks draw the picture at a tick as
// demo-capture does and render the music offline. The functions are
// exported by name (CMakeLists.txt, the web build's link options).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/web_platform.h"
#include "shell/stepped_show.h"
#include "shell/viewer_options.h"

namespace {

demo::WebPlatform* platform = nullptr;  // for the whole page
demo::ViewerOptions options;
std::unique_ptr<demo::SteppedShow> show;
std::vector<std::uint8_t> pixels;  // the last test picture, RGBA top-down

void frame(void*) {
    if (show->frame()) return;
    platform->stopFrames();
    platform->pageEvent("ended");
}

}  // namespace

extern "C" {

/// The page's answer to the question: Full screen (1) or Window (0). Opens
/// the canvas's context and loads the music.
void demo_answer(int fullscreen) {
    if (show) return;
    platform->answer(fullscreen != 0);
    show = std::make_unique<demo::SteppedShow>(platform->platform(), options);
}

/// Builds the show and plays it on the browser's animation frames.
void demo_begin() {
    if (!show || show->playing()) return;
    show->begin();
    platform->runFrames(&frame, nullptr);
}

void demo_play_again() {
    demo_begin();
}

/// Ticks run since the show began.
std::uint32_t demo_ticks_run() {
    return show ? show->ticksRun() : 0;
}

/// Test hook: the picture demo-capture --frame tick:TICK draws, read back
/// from the canvas: width × height × 4 bytes of RGBA, top-down (width and
/// height: demo_picture_width/height). Call after demo_answer, instead of
/// demo_begin, once per page (later calls go on from that picture).
const std::uint8_t* demo_picture_at_tick(std::uint32_t tick) {
    if (!show || !show->window->hasContext()) return nullptr;
    show->renderAtTick(tick);
    int width = 0, height = 0;
    platform->drawableSize(width, height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (!platform->readPixels(width, height, pixels.data())) return nullptr;
    return pixels.data();
}

int demo_picture_width() {
    int width = 0, height = 0;
    platform->drawableSize(width, height);
    return width;
}

int demo_picture_height() {
    int width = 0, height = 0;
    platform->drawableSize(width, height);
    return height;
}

/// Benchmark hook: renderAtTick(tick) as demo_picture_at_tick, the driver
/// then waited for (one pixel read back), so that the time around the call
/// is the tick's and the picture's; returns the playing act's name ("" when
/// none).
const char* demo_bench_tick(std::uint32_t tick) {
    if (!show || !show->window->hasContext()) return "";
    show->renderAtTick(tick);
    std::uint8_t pixel[4];
    platform->readPixels(1, 1, pixel);
    const demo::Act* act = show->playingAct();
    return act != nullptr ? act->name : "";
}

/// Test hook: the song's first frameCount stereo frames as the player
/// renders them for the show (16-bit, interleaved: 4 × frameCount bytes),
/// rendered offline; null while the music plays or without a module.
const std::int16_t* demo_music_pcm(int frameCount) {
    static std::vector<std::int16_t> samples;
    if (!show || frameCount <= 0) return nullptr;
    samples.assign(static_cast<std::size_t>(frameCount) * 2, 0);
    return show->music.renderOffline(samples.data(), frameCount) ? samples.data() : nullptr;
}

}  // extern "C"

int main(int argc, char** argv) {
    if (const auto exitCode =
            demo::readViewerCommandLine(std::vector<std::string>(argv + 1, argv + argc), options))
        return *exitCode;
    // WebGL 2 is OpenGL ES 3: the one device of this build.
    options.renderer = demo::GlContextKind::Gles3;
    platform = new demo::WebPlatform;  // lives as long as the page
    platform->pageEvent("ready");
    return 0;
}
