/*
 * Sets up and tears down an OpenGL context on a device context that stays the caller's to release.
 * openWglContext chooses and sets a pixel format, then hands over to makeCurrentContext, which
 * also serves callers that have set a format by other means. Both pass the reason for a failure
 * back as text, and createWglContext prints it.
 */
#include "platform/win32/wgl_context.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/win32_error.h"

namespace demo {

namespace {

/// what and the calling thread's last error, as one line says it.
std::string failure(const char* what) {
    return std::string(what) + ": " + win32Reason(GetLastError());
}

}  // namespace

HGLRC__* openWglContext(HDC__* deviceContext, WglSurface surface, int bits, std::string& why) {
    const bool window = surface == WglSurface::Window;
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_SUPPORT_OPENGL | (window ? PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER
                                                  : PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI);
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = static_cast<BYTE>(bits);
    format.cDepthBits = 16;
    format.iLayerType = PFD_MAIN_PLANE;
    const int chosen = ChoosePixelFormat(deviceContext, &format);
    // A window takes a pixel format only once, so after success here a different format needs a
    // new window.
    if (chosen == 0 || !SetPixelFormat(deviceContext, chosen, &format)) {
        why = failure(window ? "no OpenGL pixel format for the window"
                             : "no OpenGL pixel format for a memory bitmap");
        return nullptr;
    }
    return makeCurrentContext(deviceContext, why);
}

HGLRC__* createWglContext(HDC__* deviceContext, WglSurface surface, int bits) {
    std::string why;
    HGLRC__* context = openWglContext(deviceContext, surface, bits, why);
    if (context == nullptr) std::fprintf(stderr, "demo: %s\n", why.c_str());
    return context;
}

HGLRC__* makeCurrentContext(HDC__* deviceContext, std::string& why) {
    const HGLRC context = wglCreateContext(deviceContext);
    if (context == nullptr) {
        why = failure("cannot create the OpenGL context");
        return nullptr;
    }
    if (!wglMakeCurrent(deviceContext, context)) {
        // Taken before the delete below, which could replace the last error.
        why = failure("cannot make the OpenGL context current");
        wglDeleteContext(context);
        return nullptr;
    }
    return context;
}

void deleteWglContext(HGLRC__* context) {
    if (context == nullptr) return;
    // Clears whatever context is current on the calling thread, so call this on the thread that
    // uses context.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

}  // namespace demo
