#pragma once
// The show built offscreen exactly as the demo builds it and played on a
// simulated clock: the one harness of the capture and the benchmark. Show
// time moves only when the caller says so (catchUp), with the tick driver's
// own stepping code, so two runs draw identical frames.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "capture/output/image.h"
#include "platform/sdl/sdl_platform.h"
#include "render/render_window.h"
#include "render/supersampler.h"
#include "shell/show.h"
#include "shell/tick_driver.h"

namespace demo {

class OffscreenShow {
  public:
    /// Opens the offscreen window and its GL context, width × height pixels.
    /// aa samples per pixel (4, 16 or 64) draw every frame with √aa × √aa
    /// supersampling; 1 draws it plain. renderer: the context and device
    /// (GlContextKind::Gles3 keeps lines one pixel wide when supersampling).
    OffscreenShow(int width, int height, int aa = 1, GlContextKind renderer = GlContextKind::Gl1);
    /// Finishes the driver if it was started; the show goes before the window.
    ~OffscreenShow();
    OffscreenShow(const OffscreenShow&) = delete;
    OffscreenShow& operator=(const OffscreenShow&) = delete;

    bool hasContext() const { return window.hasContext(); }
    /// "no offscreen OpenGL context" with the platform's reason, in one line.
    std::string contextFailure() const;
    /// Why the supersampling targets could not be had, naming --aa; empty
    /// when they could or none was asked for.
    std::string antialiasingProblem() const;

    /// Builds the show: every effect in running order with its fades. A stop
    /// request (stop_request.h) cuts it short.
    void build();
    /// Starts the show (built first if it is not yet) at show time 0, on
    /// driver if given, which must then outlive this object, else on a plain
    /// tick driver of its own; smooth: the driver plays it smooth (every
    /// frame a picture of its own show time, base/frame_blend.h). A scene
    /// given plays instead of the show (a test's scripted scene; not owned),
    /// and nothing is built.
    void start(TickDriver* driver = nullptr, Scene* scene = nullptr, bool smooth = false);
    /// True when started smooth.
    bool smooth() const { return driver != nullptr && driver->smooth; }

    /// Runs every tick due by show time ms (milliseconds); returns how many
    /// ran (0: the picture is still the one the last tick left).
    std::uint32_t catchUp(std::uint32_t ms) { return driver->catchUp(ms); }
    /// Show time (milliseconds) up to which ticks have run.
    std::uint32_t tickedUpTo() const { return driver->lastTime; }
    /// True when the frame policy asks for a picture now (shell/frame_policy.h).
    bool pictureDue() const { return driver->policy.drawNow(); }
    /// The next picture is due whatever happened: a capture begins drawing here.
    void redraw() { driver->policy.redraw(); }
    /// A frame comes: the display refresh of a smooth show, whose picture is
    /// then due (FramePolicy::refreshDue); nothing in a stepped one.
    void refreshDue() { driver->policy.refreshDue(); }
    /// Draws the frame of the state the last tick left into the back buffer,
    /// in a smooth show blended with the tick before by alpha (0 .. 1; 1 the
    /// last tick alone), and tells the frame policy what it left.
    void render(float alpha = 1.0f);
    /// The next tick's work done ahead when the frame policy asks, as the
    /// show's loop does after a picture (TickDriver::prepareNextTick); true
    /// when it ran now.
    bool prepareNextTick() { return driver->prepareNextTick(); }
    /// Smooth: the next picture's work done ahead at α = alpha when the frame
    /// policy asks, as the show's loop does (TickDriver::preparePicture); true
    /// when it ran now. Only for a frame before the next tick.
    bool preparePicture(float alpha) { return driver->preparePicture(alpha); }
    /// The same for frame k + 1 of a capture at fps, after frame k: where it
    /// comes before the next tick, at its α (frame_clock.h).
    bool prepareFrameAfter(std::int64_t k, int fps);
    /// The back buffer as an image of width() × height() pixels.
    Image readFrame();
    /// catchUp(ms), render(), readFrame(); smooth, the picture at show time
    /// ms exactly (its α from the time since the last tick).
    Image frameAt(std::uint32_t ms);

    /// The drawable's size in pixels.
    int width();
    int height();

    SdlPlatform platform{SdlPlatform::Host::Tool};
    RenderWindow window;
    std::optional<Show> show;  // made by build()

  private:
    int aa;                                      // samples per pixel, as given
    std::unique_ptr<Supersampler> supersampler;  // null at aa 1 and without a context
    TickDriver ownDriver{nullptr, nullptr};
    TickDriver* driver = nullptr;  // set by start(); not owned unless &ownDriver
};

}  // namespace demo
