#pragma once
// A framebuffer object to draw into instead of the window: a colour buffer
// of 8 bits per RGBA channel and, when asked for, a 16-bit depth buffer, the
// depth the show asks for and demo-capture's offscreen context has, so that
// the same depth tests decide wherever the show is drawn. It is drawn into
// like the window and copied, scaled, into another target or the window's
// back buffer (the supersampler), or as it is into the window's
// (render/window_target.h). Needs framebuffer objects (GL 3.0), whose
// entry points are looked up once per context.
#include <cstdint>
#include <memory>

namespace demo {

/// The framebuffer-object entry points of the current GL context.
class FramebufferFunctions {
  public:
    /// Looks up a GL entry point by name (SdlPlatform::glFunction).
    using GlLookup = void* (*)(const char* name);

    explicit FramebufferFunctions(GlLookup lookup);
    ~FramebufferFunctions();
    FramebufferFunctions(const FramebufferFunctions&) = delete;
    FramebufferFunctions& operator=(const FramebufferFunctions&) = delete;

    /// True when the driver has every one of them.
    bool complete() const;
    /// Makes the window's own framebuffer the target of drawing and reading again.
    void bindWindow() const;

    struct Table;  // the entry points, for offscreen_target.cpp
    const Table& table() const { return *entries; }

  private:
    std::unique_ptr<const Table> entries;
};

class OffscreenTarget {
  public:
    /// What the driver made of the request.
    enum class Allocation { Done, Failed, OutOfMemory };

    /// Needs the current GL context; gl must be complete and outlive the
    /// target. width × height pixels; allocation() tells whether the driver
    /// could. The window's framebuffer is bound afterwards.
    OffscreenTarget(const FramebufferFunctions& gl, int width, int height, bool withDepth);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    Allocation allocation() const { return allocated; }
    int width() const { return w; }   // pixels
    int height() const { return h; }  // pixels

    /// Makes this target that of the next drawing.
    void bind() const;
    /// Copies the whole target into the lower-left toWidth × toHeight pixels
    /// of target (null: the window's back buffer), linearly filtered: halved
    /// on both sides, each pixel is the mean of the four it covers.
    void blitTo(const OffscreenTarget* target, int toWidth, int toHeight) const;
    /// Copies the whole target pixel for pixel into the lower-left
    /// width() × height() pixels of the window's back buffer.
    void copyToWindow() const;

  private:
    const FramebufferFunctions& gl;
    int w;  // pixels
    int h;  // pixels
    std::uint32_t framebuffer = 0;
    std::uint32_t colour = 0;  // renderbuffer, RGBA 8 bits per channel
    std::uint32_t depth = 0;   // renderbuffer, 16 bits; 0 without
    Allocation allocated = Allocation::Failed;
};

}  // namespace demo
