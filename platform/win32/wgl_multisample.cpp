/*
 * Gives a window's device context a multisampled pixel format. The extension calls for this can be
 * looked up only under a current context, and a window's format can be set only once, so
 * probeCalls does the lookup in a throwaway window and returns the function pointers.
 * setMultisampledPixelFormat then uses them on the real device context, lowering the sample count
 * until a format fits. Failures go back to the caller as text in why.
 */
#include "platform/win32/wgl_multisample.h"

#include <windows.h>
// windows.h first: the GL headers need its types.
#include <GL/gl.h>
#include <GL/wglext.h>

#include <cstring>

#include "platform/win32/wgl_context.h"
#include "platform/win32/win32_error.h"

namespace demo {

namespace {

constexpr const char* kProbeClass = "demo-wgl-probe";

struct PixelFormatCalls {
    PFNWGLCHOOSEPIXELFORMATARBPROC choose = nullptr;
    PFNWGLGETPIXELFORMATATTRIBIVARBPROC attributes = nullptr;
};

// Needs a current OpenGL context; without one wglGetProcAddress returns null.
template <typename Call>
Call wglCall(const char* name) {
    return reinterpret_cast<Call>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

/// Whether the space-separated list holds name as a whole word.
bool listed(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    // A longer name must not count: for WGL_ARB_multisample in "WGL_ARB_multisample_x
    // WGL_ARB_multisample" the first hit is followed by an underscore, so the search goes on
    // behind it and accepts the second, which ends the list.
    for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

/// The calls, with a context current on deviceContext; empty, with why, when
/// the driver does not offer both extensions.
PixelFormatCalls findCalls(HDC deviceContext, std::string& why) {
    const auto extensions = wglCall<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    const char* list = extensions != nullptr ? extensions(deviceContext) : nullptr;
    const PixelFormatCalls calls{
        wglCall<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB"),
        wglCall<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB")};
    // Both names and both pointers are required, so the caller can test choose alone to know that
    // it has everything.
    if (!listed(list, "WGL_ARB_pixel_format") || !listed(list, "WGL_ARB_multisample") ||
        calls.choose == nullptr || calls.attributes == nullptr) {
        why = "the driver offers no WGL_ARB_pixel_format and WGL_ARB_multisample";
        return {};
    }
    return calls;
}

/// The calls, found in a hidden probe window with the plain pixel format and
/// a context, all gone again on return; empty with why.
PixelFormatCalls probeCalls(int bits, std::string& why) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA probeClass{};
    probeClass.style = CS_OWNDC;
    probeClass.lpfnWndProc = &DefWindowProcA;
    probeClass.hInstance = instance;
    probeClass.lpszClassName = kProbeClass;
    if (RegisterClassA(&probeClass) == 0) {
        why = "cannot register the probe window class: " + win32Reason(GetLastError());
        return {};
    }
    PixelFormatCalls calls;
    const HWND window = CreateWindowExA(0, kProbeClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        instance, nullptr);
    const HDC deviceContext = window != nullptr ? GetDC(window) : nullptr;
    if (deviceContext == nullptr) {
        // Read before the clean-up below, whose calls could change the last error.
        why = "cannot open the probe window: " + win32Reason(GetLastError());
    } else if (HGLRC context = openWglContext(deviceContext, WglSurface::Window, bits, why)) {
        calls = findCalls(deviceContext, why);
        deleteWglContext(context);
    }
    // Undone in reverse order: a class cannot be unregistered while a window of it exists, and a
    // class left behind would make the next registration fail.
    if (deviceContext != nullptr) ReleaseDC(window, deviceContext);
    if (window != nullptr) DestroyWindow(window);
    UnregisterClassA(kProbeClass, instance);
    return calls;
}

}  // namespace

int setMultisampledPixelFormat(HDC__* deviceContext, int bits, int samples, std::string& why) {
    const PixelFormatCalls calls = probeCalls(bits, why);
    if (calls.choose == nullptr) return 0;
    // Samples per pixel are at least those asked for: the first count down
    // that is listed is the most the driver offers up to samples.
    for (int asked = samples; asked >= 2; --asked) {
        // Pairs of attribute and value, closed by a zero. If samples is 8 and the driver has 4 at
        // most, the rounds for 8 down to 5 find nothing and the round for 4 returns 4. With
        // samples at 3, a format with 4 can match at once, so the result may exceed samples.
        const int wanted[] = {WGL_DRAW_TO_WINDOW_ARB,
                              GL_TRUE,
                              WGL_SUPPORT_OPENGL_ARB,
                              GL_TRUE,
                              WGL_DOUBLE_BUFFER_ARB,
                              GL_TRUE,
                              WGL_PIXEL_TYPE_ARB,
                              WGL_TYPE_RGBA_ARB,
                              WGL_COLOR_BITS_ARB,
                              bits,
                              WGL_DEPTH_BITS_ARB,
                              16,
                              WGL_SAMPLE_BUFFERS_ARB,
                              1,
                              WGL_SAMPLES_ARB,
                              asked,
                              0};
        int format = 0;
        UINT count = 0;
        // The call can succeed without a match, which only count shows.
        if (!calls.choose(deviceContext, wanted, nullptr, 1, &format, &count) || count == 0)
            continue;
        const int names[] = {WGL_SAMPLE_BUFFERS_ARB, WGL_SAMPLES_ARB};
        int values[] = {0, 0};
        if (!calls.attributes(deviceContext, format, 0, 2, names, values) || values[0] == 0 ||
            values[1] < 2)
            continue;
        PIXELFORMATDESCRIPTOR descriptor{};
        if (DescribePixelFormat(deviceContext, format, sizeof descriptor, &descriptor) == 0 ||
            !SetPixelFormat(deviceContext, format, &descriptor)) {
            why = "cannot set the multisampled pixel format: " + win32Reason(GetLastError());
            return 0;
        }
        return values[1];
    }
    // Also reached when samples is below 2, as the loop then never runs.
    why = "the driver offers no multisampled pixel format for the window";
    return 0;
}

}  // namespace demo
