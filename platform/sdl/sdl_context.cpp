// The kind of GL context SDL makes for the window (platform/gl_context_kind.h).
#include <SDL2/SDL.h>

#include "platform/sdl/sdl_platform.h"

namespace demo {

namespace {

/// Asks SDL for the next context: profile and version.
void askFor(int profile, int major, int minor) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
}

}  // namespace

bool SdlPlatform::chooseContext(GlContextKind kind) {
    contextKind = kind;
    return true;
}

const char* SdlPlatform::openWindowOfKind(int width, int height, const char* title,
                                          bool fullscreen) {
    if (contextKind == GlContextKind::Gl1) {
        askFor(SDL_GL_CONTEXT_PROFILE_COMPATIBILITY, 2, 1);
        return openWindow(width, height, title, fullscreen);
    }
    // OpenGL ES 3.0 is what WebGL 2 offers; Mesa gives it on every driver.
    askFor(SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    const char* failed = openWindow(width, height, title, fullscreen);
    if (failed == nullptr) return nullptr;
    // A driver without ES (no such EGL config or GLX extension): 3.3 core
    // runs the same calls, and the device picks its shading language itself.
    destroyWindow();
    askFor(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    return openWindow(width, height, title, fullscreen);
}

}  // namespace demo
