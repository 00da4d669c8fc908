#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "base/color4.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/device.h"
#include "render/window_framebuffer.h"

namespace demo {

/// The one window of the program: optional full-screen mode, the window with
/// its GL context and the drawing device over it, the projection, the start
/// state every effect relies on, the clear colour and the camera. Without a
/// window (no display, no context) it stays usable: frames simply go nowhere.
class RenderWindow {
  public:
    /// Opens the window on display (may be null: no window at all). samples
    /// > 1 asks for a multisampled (anti-aliased) window. renderer: the kind
    /// of context and the device over it (none when the display or this
    /// build cannot make that kind).
    RenderWindow(Display* display, int width, int height, int bits, bool fullscreen,
                 const std::string& title, const Color4& clearColour, int samples = 1,
                 GlContextKind renderer = GlContextKind::Gl1);
    virtual ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    /// Renders one frame and swaps it onto the screen; with the OpenGL 1.x
    /// device drawn with a 16-bit depth buffer as demo-capture draws
    /// (render/window_framebuffer.h):
    /// straight into the back buffer when the window has those 16 bits or is
    /// multisampled, else into an offscreen target of the drawable's size
    /// copied into it; without framebuffer objects straight, said in one line.
    virtual void drawFrame();
    /// Renders one frame into the back buffer without swapping: clear, camera,
    /// root, with this window's device current. Lets tests and frame capture
    /// read the pixels back.
    void renderFrame();
    /// True when the last frame rendered left the GL context's current colour,
    /// normal or texture coordinates other than it found them
    /// (render/carried_state.h): those carry into the next frame, so drawing
    /// the same state again can give another picture.
    bool changedCarriedState() const { return carriedStateChanged; }
    /// Viewport and 45° projection for a drawable of width × height pixels.
    void resize(int width, int height);
    /// Window events other than quit: minimise, restore, size.
    void handleEvent(const WindowEvent& event);

    bool hasContext() const { return contextReady; }
    /// What this window draws with: its context's device, or one that draws
    /// nothing without a context.
    Device& device() { return device_ ? *device_ : noDevice(); }

    bool active = true;  // frames are drawn only while true (false while minimised)
    const bool fullscreen;
    Color4 clearColour;  // effects overwrite it in begin()
    Camera camera;

  private:
    void setStartState();

    Display* display;
    const GlContextKind renderer;
    bool contextReady = false;
    std::unique_ptr<Device> device_;  // made with the context, current from then on
    int viewWidth = 0;                // pixels, as resize() last set them
    int viewHeight = 0;
    std::unique_ptr<WindowFramebuffer> framebuffer;  // made by the first drawFrame

  protected:
    bool carriedStateChanged = false;  // by the last frame rendered
};

}  // namespace demo
