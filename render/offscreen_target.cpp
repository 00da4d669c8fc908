/*
 * Loads the framebuffer entry points into a table and uses them to create, bind, copy and delete
 * offscreen targets. Each target keeps a reference to the table's owner and calls GL through it,
 * its destructor included, so the owner has to live longer. The copies change the read and draw
 * bindings and leave them changed, so code that draws afterwards must bind its own target.
 */
#include "render/offscreen_target.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace demo {

struct FramebufferFunctions::Table {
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
};

namespace {

template <class F>
F lookUp(FramebufferFunctions::GlLookup lookup, const char* name) {
    return reinterpret_cast<F>(lookup(name));
}

}  // namespace

// The braces fill Table by position, so these lines must keep the order of its members.
FramebufferFunctions::FramebufferFunctions(GlLookup lookup)
    : entries(new Table{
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
      }) {}

// Defined here because deleting the table through unique_ptr needs the complete type, which the
// header only declares.
FramebufferFunctions::~FramebufferFunctions() = default;

bool FramebufferFunctions::complete() const {
    const Table& t = *entries;
    return t.genFramebuffers && t.deleteFramebuffers && t.bindFramebuffer &&
           t.framebufferRenderbuffer && t.checkFramebufferStatus && t.genRenderbuffers &&
           t.deleteRenderbuffers && t.bindRenderbuffer && t.renderbufferStorage &&
           t.blitFramebuffer;
}

void FramebufferFunctions::bindWindow() const {
    entries->bindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::OffscreenTarget(const FramebufferFunctions& gl, int width, int height,
                                 bool withDepth)
    : gl(gl), w(width), h(height) {
    const FramebufferFunctions::Table& f = gl.table();
    // Empties the queue of earlier GL errors, so that the error read below comes from this
    // target's own calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    f.genFramebuffers(1, &framebuffer);
    f.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    f.genRenderbuffers(1, &colour);
    f.bindRenderbuffer(GL_RENDERBUFFER, colour);
    f.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (withDepth) {
        f.genRenderbuffers(1, &depth);
        f.bindRenderbuffer(GL_RENDERBUFFER, depth);
        f.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    f.bindRenderbuffer(GL_RENDERBUFFER, 0);
    // Covers every call since the queue was emptied, storage allocation included. The status is
    // checked while the framebuffer is still bound, as it describes the bound one.
    const GLenum error = glGetError();
    const GLenum status = f.checkFramebufferStatus(GL_FRAMEBUFFER);
    f.bindFramebuffer(GL_FRAMEBUFFER, 0);
    // Done needs both no error and a complete framebuffer. Running out of memory is told apart
    // from other failures; an incomplete framebuffer without an error counts as Failed.
    if (error == GL_NO_ERROR && status == GL_FRAMEBUFFER_COMPLETE)
        allocated = Allocation::Done;
    else
        allocated = error == GL_OUT_OF_MEMORY ? Allocation::OutOfMemory : Allocation::Failed;
}

OffscreenTarget::~OffscreenTarget() {
    const FramebufferFunctions::Table& f = gl.table();
    // Deleting a framebuffer that is still bound returns the binding to the window's.
    f.deleteFramebuffers(1, &framebuffer);
    f.deleteRenderbuffers(1, &colour);
    if (depth != 0) f.deleteRenderbuffers(1, &depth);
}

void OffscreenTarget::bind() const {
    gl.table().bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void OffscreenTarget::blitTo(const OffscreenTarget* target, int toWidth, int toHeight) const {
    const FramebufferFunctions::Table& f = gl.table();
    f.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    f.bindFramebuffer(GL_DRAW_FRAMEBUFFER, target != nullptr ? target->framebuffer : 0);
    // A 1600 × 1200 target copied to 800 × 600 averages blocks of 2 × 2 pixels. Only colour is
    // copied; GL permits no linear filter for depth.
    f.blitFramebuffer(0, 0, w, h, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void OffscreenTarget::copyToWindow() const {
    const FramebufferFunctions::Table& f = gl.table();
    f.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    f.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination have the same size, so no pixel is scaled and nearest filtering
    // copies each unchanged.
    f.blitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace demo
