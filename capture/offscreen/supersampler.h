#pragma once
// Anti-aliased pictures by supersampling: the frame is drawn into an
// offscreen framebuffer factor times wider and taller than the picture, then
// halved step by step (each step a linear blit that averages 2 × 2 pixels)
// into the back buffer, where it is read as any other frame. Lines are drawn
// factor pixels wide, so they keep their weight in the picture.
//
// Chosen over multisampling by measurement on llvmpipe (Mesa 22.3, 800 × 600,
// the edge-on spiral at tick 2100): its 4-sample framebuffer (the most it
// offers; 2 samples give the same 4) drew in 54-60 ms against 26-42 ms for
// 2 × 2 supersampling, and came out further from a 64-sample reference
// (RMS 6.5 against 5.0 levels of 255). Supersampling also smooths shading,
// highlights and blended layers, not only silhouettes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace demo {

class Supersampler {
  public:
    /// Looks up a GL entry point by name (SDL_GL_GetProcAddress).
    using GlLookup = void* (*)(const char* name);

    /// Needs the current GL context. factor: 2, 4 or 8; the picture is
    /// width × height pixels. ok() tells whether the driver could allocate it.
    Supersampler(GlLookup lookup, int width, int height, int factor);
    ~Supersampler();
    Supersampler(const Supersampler&) = delete;
    Supersampler& operator=(const Supersampler&) = delete;

    bool ok() const { return problem.empty(); }
    /// Why the framebuffers could not be had: one line, empty when ok().
    std::string problem;

    /// Size of the framebuffer drawn into: factor × the picture's (pixels).
    int drawWidth() const { return width * factor; }
    int drawHeight() const { return height * factor; }

    /// Makes the large framebuffer the target of the next drawing. The
    /// caller sets the viewport and projection for drawWidth × drawHeight.
    void bind();
    /// Averages what was drawn down to width × height pixels in the back
    /// buffer of the default framebuffer, which is bound afterwards.
    void resolve();

  private:
    struct Functions;
    struct Level {
        std::uint32_t framebuffer = 0;
        std::uint32_t colour = 0;  // renderbuffer, RGBA 8 bits per channel
        std::uint32_t depth = 0;   // renderbuffer, 16 bits; the drawn level only
    };

    std::string allocate(Level& level, int levelWidth, int levelHeight, bool withDepth);

    std::unique_ptr<const Functions> gl;
    int width;                  // pixels of the picture
    int height;                 // pixels of the picture
    int factor;                 // 2, 4 or 8
    std::vector<Level> levels;  // factor, factor / 2, ..., 2 times the picture
};

}  // namespace demo
