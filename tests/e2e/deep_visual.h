#pragma once
// The GLX visual SDL would open the window with by itself: the first
// double-buffered RGB configuration of 8 bits a channel with at least a
// 16-bit depth buffer and one sample per pixel that GLX sorts out, the
// deepest depth buffer (32 bits under Xvfb). A test names it in
// SDL_VIDEO_X11_WINDOW_VISUALID, which outranks the demo's own choice, to
// open a window as a machine without a 16-bit visual would.
#include <string>

namespace demo::testing {

/// Its id ("0x3a4"); empty without GLX or such a visual.
std::string deepestGlxVisual();

}  // namespace demo::testing
