#pragma once
// Where the window draws its frames so that it shows demo-capture's pictures:
// with a 16-bit depth buffer, as demo-capture's offscreen context has. Where
// surfaces nearly touch, depth tests of another precision decide otherwise
// (slivers on the landscape's cliffs, on the branches). A window given the 16
// bits it asks for (the SDL backend picks such a visual on X11) draws
// straight into its back buffer; one given another depth buffer (GLX by
// itself gives the deepest it has, 32 bits under Xvfb; WGL what its pixel
// format has) draws into a 16-bit target of the drawable's size
// (render/window_target.h), copied into the back buffer before the swap. A
// multisampled window draws straight, keeping its anti-aliasing.
//
// Only straight drawing with 16 bits gives the capture's pictures byte for
// byte: llvmpipe keeps a window's rows top-down and a framebuffer object's
// bottom-up, and the mirrored rasterisation moves a few pixels by a level.
// The target makes the depth tests decide as in the capture.
#include <memory>
#include <string>

#include "render/offscreen_target.h"
#include "render/window_target.h"

namespace demo {

/// How a window draws its frames.
enum class WindowDrawing {
    Straight,   // into its back buffer: 16 depth bits, or multisampled
    Offscreen,  // into the 16-bit target, then copied into the back buffer
    Unmatched,  // straight with another depth buffer: no framebuffer objects
};

/// The choice for a window's own framebuffer of sampleBuffers
/// (GL_SAMPLE_BUFFERS) and depthBits, where the driver has framebuffer
/// objects or not.
WindowDrawing windowDrawing(int sampleBuffers, int depthBits, bool framebufferObjects);

class WindowFramebuffer {
  public:
    using GlLookup = FramebufferFunctions::GlLookup;

    /// For the window whose context is current; lookup finds its entry
    /// points (null: it has none). Makes no GL call.
    explicit WindowFramebuffer(GlLookup lookup);
    /// Gives the target back; the window's context must be current.
    ~WindowFramebuffer();
    WindowFramebuffer(const WindowFramebuffer&) = delete;
    WindowFramebuffer& operator=(const WindowFramebuffer&) = delete;

    /// Makes what the next frame of width × height pixels is drawn into that
    /// of drawing. The first call reads the window's framebuffer, which must
    /// be bound, and chooses (windowDrawing). False when the frame is drawn
    /// straight into the window: so chosen, or no target of that size.
    bool bind(int width, int height);
    /// Copies what was drawn since bind() returned true into the window's
    /// back buffer and makes the window's framebuffer that of drawing again.
    void present();

    /// What the first bind() chose; Straight before it.
    WindowDrawing drawing() const { return chosen; }
    /// Why the window's pictures may differ from the capture's, in one line:
    /// set when bind() chooses Unmatched, and for each size the target
    /// cannot be had at; the owner says it and clears it.
    std::string problem;

  private:
    /// Reads the window's framebuffer and chooses.
    void choose();

    GlLookup lookup;
    bool chosenYet = false;
    WindowDrawing chosen = WindowDrawing::Straight;
    int windowDepthBits = 0;
    std::unique_ptr<FramebufferFunctions> gl;
    std::unique_ptr<WindowTarget> target;  // made when Offscreen is chosen
};

}  // namespace demo
