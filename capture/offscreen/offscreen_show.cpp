/*
 * Runs the show in an offscreen window that is advanced, drawn and read back by the caller. The
 * constructor may add a supersampler, start() picks the tick driver and hands it the scene, and
 * from then on catchUp() moves show time, render() draws and readFrame() copies the pixels. The
 * tick driver holds the show time and the frame policy, so start() has to come before any call
 * that ticks or prepares.
 */
#include "capture/offscreen/offscreen_show.h"

#include "base/frame_blend.h"
#include "base/frame_sections.h"
#include "capture/offscreen/frame_clock.h"
#include "capture/process/stop_request.h"

namespace demo {

OffscreenShow::OffscreenShow(int width, int height, int aa, GlContextKind renderer)
    : window(&platform, width, height, 32, false, "demo-capture", Color4{0, 0, 0, 1}, 1, renderer),
      aa(aa) {
    const int factor = supersamplingFactor(aa);
    if (factor <= 1 || !window.hasContext()) return;
    // WebGL 2 has no wide lines: the OpenGL ES 3 device's stay one pixel wide.
    supersampler = std::make_unique<Supersampler>(&SdlPlatform::glFunction, width, height, factor,
                                                  renderer == GlContextKind::Gl1);
    // The window draws larger only once the framebuffers exist: 640x480 at factor 4 needs
    // 2560x1920.
    if (supersampler->ok()) window.resize(supersampler->drawWidth(), supersampler->drawHeight());
}

std::string OffscreenShow::contextFailure() const {
    const std::string& why = platform.lastFailure();
    return "no offscreen OpenGL context" + (why.empty() ? "" : " (" + why + ")");
}

// Without a context there is no supersampler and this is empty too, so hasContext() has to be
// asked first.
std::string OffscreenShow::antialiasingProblem() const {
    if (supersampler == nullptr || supersampler->ok()) return "";
    return "--aa " + std::to_string(aa) + ": " + supersampler->problem;
}

void OffscreenShow::render(float alpha) {
    const PictureBlend blend(alpha);
    if (supersampler == nullptr || !supersampler->ok()) {
        window.renderFrame();
    } else {
        supersampler->bind();
        window.renderFrame();
        const FrameSectionScope averaging(FrameSection::Drawing);  // the driver's blits
        supersampler->resolve();
    }
    // Told after drawing, since it reports what the picture changed; before start() there is no
    // driver to tell.
    if (driver != nullptr) driver->policy.drawn(window.changedCarriedState());
}

OffscreenShow::~OffscreenShow() {
    if (driver != nullptr) driver->finish();
    // Cleared so that the window, which outlives the show, keeps no pointer into it.
    window.camera.root = nullptr;  // the show goes first
    show.reset();
}

void OffscreenShow::build() {
    show.emplace(window, [] { return !stopRequested(); });
}

void OffscreenShow::start(TickDriver* given, Scene* scene, bool smooth) {
    if (scene == nullptr && !show) build();
    driver = given != nullptr ? given : &ownDriver;
    driver->smooth = smooth;
    driver->start(window, scene != nullptr ? scene : &show->playlist, nullptr, 0);
}

Image OffscreenShow::readFrame() {
    Image image;
    image.width = width();
    image.height = height();
    // Four bytes a pixel; the cast comes first so that the product is not computed in int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    platform.readPixels(image.width, image.height, image.rgba.data());
    return image;
}

// With the last tick at 49 ms and 60 fps, k = 4 looks at frame 5: 83 ms is 34 ms on, so it is
// prepared at α 0.70. Frame 6, at 100 ms, is 51 ms on and is left alone.
bool OffscreenShow::prepareFrameAfter(std::int64_t k, int fps) {
    const std::uint32_t ticked = tickedUpTo();
    return frameBeforeNextTick(k + 1, fps, ticked) &&
           preparePicture(frameBlend(k + 1, fps, ticked));
}

Image OffscreenShow::frameAt(std::uint32_t ms) {
    catchUp(ms);
    render(blendAtShowTime(std::int64_t{ms} * 1000, tickedUpTo()));
    return readFrame();
}

int OffscreenShow::width() {
    int w = 0, h = 0;
    platform.drawableSize(w, h);
    return w;
}

int OffscreenShow::height() {
    int w = 0, h = 0;
    platform.drawableSize(w, h);
    return h;
}

}  // namespace demo
