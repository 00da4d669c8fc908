/*
 * Keeps one offscreen target matched to the window's size, remaking it in bind() when the size
 * changes and remembering the last size the driver refused.
 */
#include "render/window_target.h"

#include <algorithm>

namespace demo {

WindowTarget::WindowTarget(const FramebufferFunctions& gl) : gl(gl) {}

WindowTarget::~WindowTarget() = default;

bool WindowTarget::bind(int width, int height) {
    // Clamped before the comparison, so a 0 × 0 drawable keeps its 1 × 1 target instead of
    // remaking it each frame.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (target == nullptr || target->width() != width || target->height() != height) {
        target.reset();  // its memory may be needed for the next one
        // A refused size is not tried again at every frame, and problem stays as it is.
        if (width == refusedWidth && height == refusedHeight) return false;
        target = std::make_unique<OffscreenTarget>(gl, width, height, true);
        const OffscreenTarget::Allocation allocation = target->allocation();
        if (allocation != OffscreenTarget::Allocation::Done) {
            target.reset();
            refusedWidth = width;
            refusedHeight = height;
            problem =
                "the OpenGL driver cannot allocate a " + std::to_string(width) + "x" +
                std::to_string(height) + " framebuffer for the window" +
                (allocation == OffscreenTarget::Allocation::OutOfMemory ? " (out of memory)" : "");
            return false;
        }
        refusedWidth = 0;
        refusedHeight = 0;
    }
    target->bind();
    return true;
}

void WindowTarget::present() {
    target->copyToWindow();
    gl.bindWindow();
}

}  // namespace demo
