#pragma once
#include <cstdint>
#include <string>

#include "base/color4.h"
#include "platform/platform.h"
#include "shell/camera.h"

namespace demo {

/// The one window of the program: optional full-screen mode, the window with
/// its GL context, the projection, the GL start state every effect relies on,
/// the clear colour and the camera. Without a window (no display, no context)
/// it stays usable: frames simply go nowhere.
class RenderWindow {
  public:
    /// Opens the window on display (may be null: no window at all). samples
    /// > 1 asks for a multisampled (anti-aliased) window.
    RenderWindow(Display* display, int width, int height, int bits, bool fullscreen,
                 const std::string& title, const Color4& clearColour, int samples = 1);
    virtual ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    /// Renders one frame and swaps it onto the screen.
    virtual void drawFrame();
    /// Renders one frame into the back buffer without swapping: clear, camera,
    /// root. Lets tests and frame capture read the pixels back.
    void renderFrame();
    /// True when the last frame rendered left the GL context's current colour,
    /// normal or texture coordinates other than it found them
    /// (shell/carried_state.h): those carry into the next frame, so drawing
    /// the same state again can give another picture.
    bool changedCarriedState() const { return carriedStateChanged; }
    /// Viewport and 45° projection for a drawable of width × height pixels.
    void resize(int width, int height);
    /// Window events other than quit: minimise, restore, size.
    void handleEvent(const WindowEvent& event);

    bool hasContext() const { return contextReady; }
    /// Tells GL contexts apart, so caches of GL object names know whose names
    /// they hold: distinct for every context made in this process, 0 without one.
    std::uint32_t contextId() const { return contextSerial; }

    bool active = true;  // frames are drawn only while true (false while minimised)
    const bool fullscreen;
    Color4 clearColour;  // effects overwrite it in begin()
    Camera camera;

  private:
    void setStartState();

    Display* display;
    bool contextReady = false;
    std::uint32_t contextSerial = 0;

  protected:
    bool carriedStateChanged = false;  // by the last frame rendered
};

}  // namespace demo
