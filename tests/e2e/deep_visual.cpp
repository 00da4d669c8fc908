/*
 * Asks GLX, over a display connection of its own, for double-buffered true-colour window
 * configurations and returns the X visual ID of the first usable one as hex text, or an empty
 * string without a display or match.
 */
#include "tests/e2e/deep_visual.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace demo::testing {

std::string deepestGlxVisual() {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return "";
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
                          GLX_SAMPLE_BUFFERS,
                          0,
                          None};
    int count = 0;
    // The sizes are minimums, and GLX sorts deeper colour first among configurations of equal
    // caveat: 10 bits per channel (30) comes before 8 (24). Taking the first usable entry
    // therefore favours depth.
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    std::string id;
    for (int i = 0; configs != nullptr && i < count && id.empty(); ++i) {
        int visual = 0;
        int samples = 0;
        glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &visual);
        glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLE_BUFFERS, &samples);
        // ID 0 means no X visual belongs to the configuration; the request's 0 sample buffers is
        // also a minimum, so multisampled ones are skipped here.
        if (visual == 0 || samples != 0) continue;
        char text[32];
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(visual));
        id = text;
    }
    if (configs != nullptr) XFree(configs);
    XCloseDisplay(display);
    return id;
}

}  // namespace demo::testing
