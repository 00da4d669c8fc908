/*
 * Draws a picture at factor times its width and height and averages it down into the window's
 * framebuffer. The constructor looks up the GL functions, checks the driver's limits and allocates
 * a chain of framebuffers, each half the size of the one before; the first failure is left as text
 * in problem. For each picture bind() directs drawing to the largest one, and resolve() blits down
 * the chain and leaves framebuffer 0 bound. The GL context has to be current for all of this, the
 * destructor included.
 */
#include "capture/offscreen/supersampler.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace demo {

/// The framebuffer-object entry points, looked up once (GL 3.0).
struct Supersampler::Functions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;

    // One missing entry point is enough to give up, because the calls made later do not test their
    // pointers.
    bool complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer &&
               framebufferRenderbuffer && checkFramebufferStatus && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage && blitFramebuffer;
    }
};

namespace {

template <class F>
F lookUp(Supersampler::GlLookup lookup, const char* name) {
    return reinterpret_cast<F>(lookup(name));
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

Supersampler::Supersampler(GlLookup lookup, int width, int height, int factor)
    : width(width), height(height), factor(factor) {
    // The initialisers fill the struct by position, so their order has to stay that of its
    // members.
    auto* f = new Functions{
        lookUp<PFNGLGENFRAMEBUFFERSPROC>(lookup, "glGenFramebuffers"),
        lookUp<PFNGLDELETEFRAMEBUFFERSPROC>(lookup, "glDeleteFramebuffers"),
        lookUp<PFNGLBINDFRAMEBUFFERPROC>(lookup, "glBindFramebuffer"),
        lookUp<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(lookup, "glFramebufferRenderbuffer"),
        lookUp<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(lookup, "glCheckFramebufferStatus"),
        lookUp<PFNGLGENRENDERBUFFERSPROC>(lookup, "glGenRenderbuffers"),
        lookUp<PFNGLDELETERENDERBUFFERSPROC>(lookup, "glDeleteRenderbuffers"),
        lookUp<PFNGLBINDRENDERBUFFERPROC>(lookup, "glBindRenderbuffer"),
        lookUp<PFNGLRENDERBUFFERSTORAGEPROC>(lookup, "glRenderbufferStorage"),
        lookUp<PFNGLBLITFRAMEBUFFERPROC>(lookup, "glBlitFramebuffer"),
    };
    // Stored before the first early return, because the destructor reads gl even after a failure.
    gl.reset(f);
    if (!gl->complete()) {
        problem = "the OpenGL driver has no framebuffer objects for --aa";
        return;
    }
    GLint maxRenderbuffer = 0;
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // A framebuffer has to fit both as a renderbuffer and as a viewport, so the smaller limit
    // counts on each side.
    const int limitWidth = std::min(maxRenderbuffer, maxViewport[0]);
    const int limitHeight = std::min(maxRenderbuffer, maxViewport[1]);
    if (drawWidth() > limitWidth || drawHeight() > limitHeight) {
        problem = "--aa " + std::to_string(factor) + " at " + sizeText(width, height) + " draws " +
                  sizeText(drawWidth(), drawHeight()) +
                  " pixels; the OpenGL driver allows at most " + sizeText(limitWidth, limitHeight);
        return;
    }
    // Factor 8 makes levels at scales 8, 4 and 2; scale 1 is the window's own framebuffer. Only
    // the first is drawn into with depth tests, so only it gets a depth buffer.
    for (int scale = factor; scale > 1; scale /= 2) {
        // Added to the list before it is allocated, so that the destructor also frees a level that
        // failed halfway.
        levels.emplace_back();
        problem = allocate(levels.back(), width * scale, height * scale, scale == factor);
        if (!problem.empty()) return;
    }
}

Supersampler::~Supersampler() {
    // With an incomplete set of functions the constructor returned before creating any GL object,
    // so nothing is left to delete.
    if (!gl->complete()) return;
    gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
    for (Level& level : levels) {
        gl->deleteFramebuffers(1, &level.framebuffer);
        gl->deleteRenderbuffers(1, &level.colour);
        if (level.depth != 0) gl->deleteRenderbuffers(1, &level.depth);
    }
}

std::string Supersampler::allocate(Level& level, int levelWidth, int levelHeight, bool withDepth) {
    // Drains errors left by earlier calls, which would otherwise be taken for a failure of this
    // allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    gl->genFramebuffers(1, &level.framebuffer);
    gl->bindFramebuffer(GL_FRAMEBUFFER, level.framebuffer);
    gl->genRenderbuffers(1, &level.colour);
    gl->bindRenderbuffer(GL_RENDERBUFFER, level.colour);
    gl->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, levelWidth, levelHeight);
    gl->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                level.colour);
    if (withDepth) {
        // 16 bits, as the window's depth buffer: the same depth tests decide.
        gl->genRenderbuffers(1, &level.depth);
        gl->bindRenderbuffer(GL_RENDERBUFFER, level.depth);
        gl->renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, levelWidth, levelHeight);
        gl->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                    level.depth);
    }
    gl->bindRenderbuffer(GL_RENDERBUFFER, 0);
    // Out of memory shows up as a GL error and an unusable combination as the status, so both are
    // needed to accept the level.
    const GLenum error = glGetError();
    const GLenum status = gl->checkFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound on success and failure alike, so later drawing goes to the window until bind() is
    // called.
    gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (error == GL_NO_ERROR && status == GL_FRAMEBUFFER_COMPLETE) return "";
    return "the OpenGL driver cannot allocate a " + sizeText(levelWidth, levelHeight) +
           " framebuffer for --aa " + std::to_string(factor) + " at " + sizeText(width, height) +
           (error == GL_OUT_OF_MEMORY ? " (out of memory)" : "");
}

void Supersampler::bind() {
    // Needs at least one level, so call it only when the constructor left no problem.
    gl->bindFramebuffer(GL_FRAMEBUFFER, levels.front().framebuffer);
    glLineWidth(static_cast<GLfloat>(factor));
}

void Supersampler::resolve() {
    // The line width belongs to the context, not the framebuffer, so it is put back for whatever
    // draws next.
    glLineWidth(1.0f);
    // Each step halves both sides: a linear blit samples exactly between
    // four source pixels, so it is their mean.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // For 640x480 at factor 4, step 0 blits 2560x1920 to 1280x960 and step 1 blits that to
        // 640x480 in framebuffer 0. The factor has to be a power of two for the steps to end at
        // the window's size.
        const int scale = factor >> i;
        const std::uint32_t target = i + 1 < levels.size() ? levels[i + 1].framebuffer : 0;
        gl->bindFramebuffer(GL_READ_FRAMEBUFFER, levels[i].framebuffer);
        gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        gl->blitFramebuffer(0, 0, width * scale, height * scale, 0, 0, width * scale / 2,
                            height * scale / 2, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    // Binds both the read and the draw target, so pixels read next come from the averaged picture
    // and not from the last level.
    gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace demo
