#pragma once
// A WGL context on a device context: the plain pixel format (RGBA, bits of
// colour, 16-bit depth, chosen by ChoosePixelFormat) and a context made
// current on the calling thread.
#include <string>

struct HDC__;
struct HGLRC__;

namespace demo {

/// Where a context draws: the window (double-buffered) or a memory bitmap.
enum class WglSurface { Window, Bitmap };

/// Sets the plain pixel format of deviceContext and returns a current context
/// on it; null, with why (what failed and the system's reason), at the first
/// step that fails.
HGLRC__* openWglContext(HDC__* deviceContext, WglSurface surface, int bits, std::string& why);

/// openWglContext, saying why not in one line on standard error.
HGLRC__* createWglContext(HDC__* deviceContext, WglSurface surface, int bits);

/// A context made current on deviceContext, whose pixel format is already
/// set; null with why.
HGLRC__* makeCurrentContext(HDC__* deviceContext, std::string& why);

/// Releases the current context and deletes context (null: nothing).
void deleteWglContext(HGLRC__* context);

}  // namespace demo
