#pragma once
// What an end-to-end test does to the SDL window whose GL context is current
// (under X11): resize it as a person dragging its border would, and take a
// screenshot of what it shows.
#include <string>

#include "capture/output/image.h"

namespace demo::testing {

/// Asks the window system for a client area of width × height pixels; the
/// window's Resized event follows.
void resizeCurrentWindow(int width, int height);

/// The client area as the X server holds it, as top-down RGBA rows (alpha
/// 255), read after every request the window's connection has sent (the
/// last swap's pixels too) has been carried out. False with why when there
/// is no such window or the server does not give its pixels.
bool screenshotCurrentWindow(Image& image, std::string& why);

}  // namespace demo::testing
