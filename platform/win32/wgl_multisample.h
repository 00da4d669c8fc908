#pragma once
// A multisampled pixel format for a window through WGL_ARB_pixel_format and
// WGL_ARB_multisample. Their calls are found with wglGetProcAddress, which
// needs a current context: a hidden probe window with the plain pixel format
// gives one for the moment and is destroyed before the real choice.
#include <string>

struct HDC__;

namespace demo {

/// Sets on deviceContext (a window's, without a pixel format yet) the first
/// format the driver lists that is double-buffered RGBA with bits of colour,
/// a 16-bit depth buffer and samples per pixel, or else with the most below
/// that it offers (two at least). Returns the samples per pixel of the format
/// set; 0, with why, when there is none or the driver lacks the extensions
/// (deviceContext then has no pixel format yet).
int setMultisampledPixelFormat(HDC__* deviceContext, int bits, int samples, std::string& why);

}  // namespace demo
