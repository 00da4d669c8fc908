#pragma once
// Anti-aliased pictures by supersampling: the frame is drawn into an
// offscreen target factor times wider and taller than the picture, then
// halved step by step (each step a linear blit that averages 2 × 2 pixels)
// into the back buffer, where it is read as any other frame: factor² samples
// per pixel. Lines are drawn factor pixels wide, so they keep their weight in
// the picture (unless told not to widen them: WebGL 2 has no wide lines).
//
// Chosen over multisampling by measurement on llvmpipe (Mesa 22.3, 800 × 600,
// the edge-on spiral at tick 2100): its 4-sample framebuffer (the most it
// offers; 2 samples give the same 4) drew in 54-60 ms against 26-42 ms for
// 2 × 2 supersampling, and came out further from a 64-sample reference
// (RMS 6.5 against 5.0 levels of 255). Supersampling also smooths shading,
// highlights and blended layers, not only silhouettes.
#include <memory>
#include <string>
#include <vector>

#include "render/offscreen_target.h"

namespace demo {

/// The factor that gives samples samples per pixel (1, 4, 16 or 64: 1, 2, 4
/// or 8); 0 for any other number.
int supersamplingFactor(int samples);

class Supersampler {
  public:
    using GlLookup = FramebufferFunctions::GlLookup;

    /// Needs the current GL context. factor: 2, 4 or 8; the picture is
    /// width × height pixels. ok() tells whether the driver could allocate it.
    /// widenLines false leaves lines as the device draws them (one pixel wide
    /// on the OpenGL ES 3 device, as in WebGL 2), so they come out fainter.
    Supersampler(GlLookup lookup, int width, int height, int factor, bool widenLines = true);
    ~Supersampler();
    Supersampler(const Supersampler&) = delete;
    Supersampler& operator=(const Supersampler&) = delete;

    bool ok() const { return problem.empty(); }
    /// Why the targets could not be had: one line, empty when ok().
    std::string problem;

    /// Size of the target drawn into: factor × the picture's (pixels).
    int drawWidth() const { return width * factor; }
    int drawHeight() const { return height * factor; }

    /// Makes the large target that of the next drawing. The caller sets the
    /// viewport and projection for drawWidth × drawHeight.
    void bind();
    /// Averages what was drawn down to width × height pixels in the back
    /// buffer of the window's framebuffer, which is bound afterwards.
    void resolve();

  private:
    FramebufferFunctions gl;
    int width;                                             // pixels of the picture
    int height;                                            // pixels of the picture
    int factor;                                            // 2, 4 or 8
    bool widenLines;                                       // lines factor pixels wide
    std::vector<std::unique_ptr<OffscreenTarget>> levels;  // factor, factor / 2, ..., 2 × picture
};

}  // namespace demo
