#pragma once
// An offscreen target for a window's frames: a colour buffer and a 16-bit
// depth buffer (render/offscreen_target.h) of the drawable's size, made again
// when that size changes, whose picture is copied pixel for pixel into the
// window's back buffer before the swap.
#include <memory>
#include <string>

#include "render/offscreen_target.h"

namespace demo {

class WindowTarget {
  public:
    /// Needs the window's context current; gl must be complete and outlive
    /// this object. Makes no GL call.
    explicit WindowTarget(const FramebufferFunctions& gl);
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    /// Makes the target of width × height pixels (at least 1 × 1) that of the
    /// next drawing, made first when it has another size. False when the
    /// driver cannot allocate it (problem says why, once for each size; the
    /// window's framebuffer stays bound).
    bool bind(int width, int height);
    /// Copies what was drawn since bind() returned true into the window's
    /// back buffer and makes the window's framebuffer that of drawing again.
    void present();

    /// The target's size in pixels; 0 × 0 while there is none.
    int width() const { return target != nullptr ? target->width() : 0; }
    int height() const { return target != nullptr ? target->height() : 0; }

    /// Why bind() last returned false, in one line; the owner says it and
    /// clears it.
    std::string problem;

  private:
    const FramebufferFunctions& gl;
    std::unique_ptr<OffscreenTarget> target;  // null before the first bind or when refused
    int refusedWidth = 0;                     // pixels: the size that could not be had
    int refusedHeight = 0;
};

}  // namespace demo
