#include "render/window_framebuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>

namespace demo {

namespace {

/// The depth the show asks of every window and the capture's context has.
constexpr int kDepthBits = 16;

/// True when the space-separated list holds name as a whole word.
bool listed(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

/// True when the current context has framebuffer objects and their blits:
/// OpenGL 3.0 or later, or ARB_framebuffer_object. A lookup alone cannot
/// tell: GLX hands out an entry point for any name.
bool framebufferObjectsOffered() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version != nullptr && std::atoi(version) >= 3) return true;
    return listed(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                  "GL_ARB_framebuffer_object");
}

}  // namespace

WindowDrawing windowDrawing(int sampleBuffers, int depthBits, bool framebufferObjects) {
    if (sampleBuffers > 0 || depthBits == kDepthBits) return WindowDrawing::Straight;
    return framebufferObjects ? WindowDrawing::Offscreen : WindowDrawing::Unmatched;
}

WindowFramebuffer::WindowFramebuffer(GlLookup lookup) : lookup(lookup) {}

WindowFramebuffer::~WindowFramebuffer() = default;

void WindowFramebuffer::choose() {
    chosenYet = true;
    GLint sampleBuffers = 0;
    GLint depthBits = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    windowDepthBits = depthBits;
    bool offered = false;
    if (windowDrawing(sampleBuffers, depthBits, true) == WindowDrawing::Offscreen &&
        lookup != nullptr && framebufferObjectsOffered()) {
        gl = std::make_unique<FramebufferFunctions>(lookup);
        offered = gl->complete();
    }
    chosen = windowDrawing(sampleBuffers, depthBits, offered);
    if (chosen == WindowDrawing::Offscreen) target = std::make_unique<WindowTarget>(*gl);
    if (chosen == WindowDrawing::Unmatched)
        problem = "the window's depth buffer has " + std::to_string(depthBits) +
                  " bits, not 16, and the OpenGL driver has no framebuffer objects: where "
                  "surfaces nearly touch, its pictures may differ from demo-capture's";
}

bool WindowFramebuffer::bind(int width, int height) {
    if (!chosenYet) choose();
    if (chosen != WindowDrawing::Offscreen) return false;
    if (target->bind(width, height)) return true;
    if (target->problem.empty()) return false;  // said when that size was first refused
    problem = target->problem + ": it draws with its own " + std::to_string(windowDepthBits) +
              "-bit depth buffer, and where surfaces nearly touch its pictures may differ from "
              "demo-capture's";
    target->problem.clear();
    return false;
}

void WindowFramebuffer::present() {
    target->present();
}

}  // namespace demo
