#pragma once
// The GLX visual of the X display ($DISPLAY) whose window draws as
// demo-capture's offscreen context does: double-buffered RGB, 8 bits a
// channel, no alpha where there is a choice, a depth buffer of exactly 16
// bits, one sample per pixel, no caveat. SDL cannot be asked for it: through
// GLX it takes the first configuration GLX sorts out, the deepest depth
// buffer (32 bits under Xvfb), but it opens its window with a visual named
// in SDL_VIDEO_X11_WINDOW_VISUALID, and a legacy context (no profile, below
// OpenGL 3) has that visual's configuration.
#include <string>

namespace demo {

/// The visual's id as SDL_VIDEO_X11_WINDOW_VISUALID takes it ("0x3bd");
/// empty when the display has no such visual or no GLX. Asks on a
/// connection of its own, closed again.
std::string glxVisualWith16BitDepth();

}  // namespace demo
