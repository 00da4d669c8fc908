/*
 * Finds a visual in two stages: glXChooseFBConfig narrows the display's configurations by minimum
 * sizes, then firstFitting applies the exact conditions that GLX cannot be asked for. The winner's
 * visual id leaves as text, so nothing returned depends on the connection, which is closed at the
 * end.
 */
#include "platform/sdl/glx_visual.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace demo {

namespace {

// A failed query reads as 0, so a configuration whose depth cannot be read is passed over.
int attribute(::Display* display, GLXFBConfig config, int name) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

/// The first of count configurations with 16 depth bits, no samples and no
/// caveat, with alpha bits as wanted (-1: any); null if none.
GLXFBConfig firstFitting(::Display* display, GLXFBConfig* configs, int count, int alpha) {
    for (int i = 0; i < count; ++i) {
        GLXFBConfig c = configs[i];
        // GLX treats the requested depth as a minimum and may list 24 or 32 bits first, so exactly
        // 16 is tested here. A visual id of 0 means no X visual, hence no window.
        if (attribute(display, c, GLX_DEPTH_SIZE) == 16 &&
            attribute(display, c, GLX_SAMPLE_BUFFERS) == 0 &&
            attribute(display, c, GLX_CONFIG_CAVEAT) == GLX_NONE &&
            attribute(display, c, GLX_VISUAL_ID) != 0 &&
            (alpha < 0 || attribute(display, c, GLX_ALPHA_SIZE) == alpha))
            return c;
    }
    return nullptr;
}

}  // namespace

std::string glxVisualWith16BitDepth() {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return "";
    std::string id;
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase)) {
        // Pairs of name and value, ended by None.
        const int wanted[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_X_VISUAL_TYPE,
                              GLX_TRUE_COLOR,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              16,
                              None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
        if (configs != nullptr) {
            // No alpha is preferred; the second pass accepts any alpha size.
            GLXFBConfig chosen = firstFitting(display, configs, count, 0);
            if (chosen == nullptr) chosen = firstFitting(display, configs, count, -1);
            if (chosen != nullptr) {
                char text[32];
                // Visual 957 becomes "0x3bd".
                std::snprintf(text, sizeof text, "0x%x",
                              static_cast<unsigned>(attribute(display, chosen, GLX_VISUAL_ID)));
                id = text;
            }
            XFree(configs);
        }
    }
    XCloseDisplay(display);
    return id;
}

}  // namespace demo
