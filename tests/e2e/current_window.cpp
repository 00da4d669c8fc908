/*
 * Finds the window through SDL's current GL context, so calls belong on the thread holding it. A
 * screenshot takes the X11 handles from SDL, syncs, then copies the server's pixels through the
 * visual's colour masks.
 */
#include "tests/e2e/current_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace demo::testing {

namespace {

/// The 8-bit channel a visual's mask selects in pixel.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // Without a set bit the search below would have nothing to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    // Stretches the field to 0 .. 255: mask 0xf800 gives shift 11 and top 31, so a field of 16
    // becomes 16 * 255 / 31 = 131.
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

void resizeCurrentWindow(int width, int height) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window != nullptr) SDL_SetWindowSize(window, width, height);
}

bool screenshotCurrentWindow(Image& image, std::string& why) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    // SDL checks this version against its own, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        why = "no current X11 window";
        return false;
    }
    ::Display* display = info.info.x11.display;
    const ::Window drawable = info.info.x11.window;
    // False leaves queued events in place for SDL to handle.
    XSync(display, False);  // the swap's pixels are on the server
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, drawable, &attributes) == 0) {
        why = "the window has no attributes";
        return false;
    }
    XImage* shot = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        why = "the server gave no pixels of the window";
        return false;
    }
    // image is first written here, so a failure above leaves it unchanged.
    image.width = attributes.width;
    image.height = attributes.height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            *out++ = channel(pixel, shot->red_mask);
            *out++ = channel(pixel, shot->green_mask);
            *out++ = channel(pixel, shot->blue_mask);
            *out++ = 255;
        }
    XDestroyImage(shot);
    return true;
}

}  // namespace demo::testing
