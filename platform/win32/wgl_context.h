#pragma once
// A WGL context on a device context: the pixel format (RGBA, bits of colour,
// 16-bit depth) and a context made current on the calling thread.
struct HDC__;
struct HGLRC__;

namespace demo {

/// Where a context draws: the window (double-buffered) or a memory bitmap.
enum class WglSurface { Window, Bitmap };

/// Sets the pixel format of deviceContext and returns a current context on
/// it; null, after one line on standard error, at the first step that fails.
HGLRC__* createWglContext(HDC__* deviceContext, WglSurface surface, int bits);

/// Releases the current context and deletes context (null: nothing).
void deleteWglContext(HGLRC__* context);

}  // namespace demo
