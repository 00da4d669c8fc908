/*
 * Draws a picture enlarged into the first of a chain of offscreen targets and shrinks it through
 * the others into the window. The constructor checks the driver's limits and builds the chain,
 * leaving a reason in problem when it stops early; bind() and resolve() then enclose each frame's
 * drawing and need ok() to be true.
 */
#include "render/supersampler.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace demo {

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

int supersamplingFactor(int samples) {
    // 16 samples give 4, since 4 × 4 = 16; 2 or 8 samples match no square here and give 0.
    for (const int factor : {1, 2, 4, 8})
        if (factor * factor == samples) return factor;
    return 0;
}

Supersampler::Supersampler(GlLookup lookup, int width, int height, int factor, bool widenLines)
    : gl(lookup), width(width), height(height), factor(factor), widenLines(widenLines) {
    if (!gl.complete()) {
        problem = "the OpenGL driver has no framebuffer objects for supersampling";
        return;
    }
    const std::string what = std::to_string(factor) + "x" + std::to_string(factor) +
                             " supersampling at " + sizeText(width, height);
    GLint maxRenderbuffer = 0;
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The large target must fit both as a renderbuffer and as a viewport, so the smaller limit
    // counts.
    const int limitWidth = std::min(maxRenderbuffer, maxViewport[0]);
    const int limitHeight = std::min(maxRenderbuffer, maxViewport[1]);
    if (drawWidth() > limitWidth || drawHeight() > limitHeight) {
        problem = what + " draws " + sizeText(drawWidth(), drawHeight()) +
                  " pixels; the OpenGL driver allows at most " + sizeText(limitWidth, limitHeight);
        return;
    }
    // Factor 4 at 800 × 600 makes targets of 3200 × 2400 and 1600 × 1200; the window itself takes
    // the last halving.
    for (int scale = factor; scale > 1; scale /= 2) {
        const int levelWidth = width * scale;
        const int levelHeight = height * scale;
        // Depth for the level drawn into only: the others are blitted.
        levels.push_back(
            std::make_unique<OffscreenTarget>(gl, levelWidth, levelHeight, scale == factor));
        const OffscreenTarget::Allocation allocation = levels.back()->allocation();
        if (allocation == OffscreenTarget::Allocation::Done) continue;
        problem =
            "the OpenGL driver cannot allocate a " + sizeText(levelWidth, levelHeight) +
            " framebuffer for " + what +
            (allocation == OffscreenTarget::Allocation::OutOfMemory ? " (out of memory)" : "");
        return;
    }
}

Supersampler::~Supersampler() {
    // Runs before the levels are destroyed, so none is still bound when it goes.
    if (gl.complete()) gl.bindWindow();
}

void Supersampler::bind() {
    levels.front()->bind();
    if (widenLines) glLineWidth(static_cast<GLfloat>(factor));
}

void Supersampler::resolve() {
    if (widenLines) glLineWidth(1.0f);
    // Each step halves both sides: a linear blit samples exactly between
    // four source pixels, so it is their mean.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int scale = factor >> i;
        // With factor 4 at 800 × 600, the first pass fills levels[1] at 1600 × 1200; the second
        // has no next level, so null stands for the window, at 800 × 600.
        const OffscreenTarget* target = i + 1 < levels.size() ? levels[i + 1].get() : nullptr;
        levels[i]->blitTo(target, width * scale / 2, height * scale / 2);
    }
    gl.bindWindow();
}

}  // namespace demo
