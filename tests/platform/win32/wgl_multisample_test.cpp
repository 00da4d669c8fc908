// The Win32 backend's multisampled windows (--aa), as the driver reports
// them: the pixel format the window got (WGL_SAMPLE_BUFFERS_ARB,
// WGL_SAMPLES_ARB), what GL says of it, the one line when there are fewer
// samples than asked or none, and edges that are blended only then. One
// sample keeps the plain format ChoosePixelFormat gives.
#include <windows.h>
// windows.h first: the GL headers need its types.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/wglext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace demo {
namespace {

constexpr int kWidth = 256;   // client area, pixels; a texture's size in GL 1.1
constexpr int kHeight = 256;  // pixels

/// The window's pixel format: its index and its samples per pixel (0
/// without sample buffers, or where the driver cannot say).
struct WindowFormat {
    int index = 0;
    int samples = 0;
};

/// Read with the window's context current.
WindowFormat readFormat(HWND window) {
    const HDC deviceContext = GetDC(window);  // the class's own device context
    WindowFormat format;
    format.index = GetPixelFormat(deviceContext);
    const auto attributes = reinterpret_cast<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglGetPixelFormatAttribivARB")));
    const int names[] = {WGL_SAMPLE_BUFFERS_ARB, WGL_SAMPLES_ARB};
    int values[] = {0, 0};
    if (attributes != nullptr && attributes(deviceContext, format.index, 0, 2, names, values) &&
        values[0] != 0)
        format.samples = values[1];
    ReleaseDC(window, deviceContext);
    return format;
}

/// The format ChoosePixelFormat gives the window for a double-buffered RGBA
/// descriptor of bits and a 16-bit depth: the one a window has always had.
int plainFormat(HWND window, int bits) {
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(bits);
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    const HDC deviceContext = GetDC(window);
    const int format = ChoosePixelFormat(deviceContext, &descriptor);
    ReleaseDC(window, deviceContext);
    return format;
}

/// A window and what creating it printed.
struct OpenedWindow {
    std::string said;
    bool opened = false;
};

OpenedWindow open(Win32Platform& platform, int bits, int samples) {
    OpenedWindow result;
    ::testing::internal::CaptureStderr();
    result.opened = platform.createWindow(kWidth, kHeight, bits, "demo", false, samples);
    result.said = ::testing::internal::GetCapturedStderr();
    return result;
}

TEST(Win32Multisample, TheWindowHasTheSamplesAskedOrOneLineSaysWhatItHas) {
    struct Case {
        const char* what;
        int bits;
        int samples;
    };
    const Case cases[] = {
        {"one sample: the plain format", 32, 1},
        {"two samples", 32, 2},
        {"four samples", 32, 4},
        {"eight samples", 32, 8},
        // No format has 48 bits of colour; the plain choice takes the closest.
        {"a depth with no multisampled format", 48, 4},
    };
    std::vector<int> got;  // per case: samples per pixel of the window's format
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Win32Platform platform;
        const OpenedWindow window = open(platform, c.bits, c.samples);
        ASSERT_TRUE(window.opened) << window.said;
        const HWND handle = platform.windowHandle();
        const WindowFormat format = readFormat(handle);
        got.push_back(format.samples);
        EXPECT_LE(std::count(window.said.begin(), window.said.end(), '\n'), 1) << window.said;

        const std::string none = "demo: no window with " + std::to_string(c.samples) +
                                 " samples per pixel, drawing without anti-aliasing: ";
        int fewer = 0;
        int asked = 0;
        if (c.samples == 1) {
            EXPECT_EQ(window.said, "");
            EXPECT_EQ(format.index, plainFormat(handle, c.bits));
        } else if (window.said.rfind(none, 0) == 0) {
            EXPECT_GT(window.said.size(), none.size() + 1) << "a reason follows";
            EXPECT_EQ(format.index, plainFormat(handle, c.bits));
            EXPECT_EQ(format.samples, 0);
        } else if (std::sscanf(window.said.c_str(),
                               "demo: the window has %d samples per pixel, not %d: as many as "
                               "the driver offers\n",
                               &fewer, &asked) == 2) {
            EXPECT_EQ(asked, c.samples);
            EXPECT_EQ(format.samples, fewer);
            EXPECT_GE(fewer, 2);
            EXPECT_LT(fewer, c.samples);
        } else {
            EXPECT_EQ(window.said, "") << "nothing to say when the window has what was asked";
            EXPECT_GE(format.samples, c.samples);
        }
        // GL agrees with the format, and multisampling is on where it has samples.
        GLint buffers = -1;
        GLint samples = -1;
        glGetIntegerv(GL_SAMPLE_BUFFERS_ARB, &buffers);
        glGetIntegerv(GL_SAMPLES_ARB, &samples);
        if (format.samples > 0) {
            EXPECT_EQ(buffers, 1);
            EXPECT_EQ(samples, format.samples);
            EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE_ARB));
        }
    }
    // As many as the driver offers: no case may end with fewer samples than
    // another case of the same depth shows a format has, up to those asked.
    for (std::size_t i = 0; i < got.size(); ++i)
        for (std::size_t j = 0; j < got.size(); ++j)
            if (cases[i].samples > 1 && cases[i].bits == cases[j].bits &&
                got[j] <= cases[i].samples) {
                EXPECT_GE(got[i], got[j]) << cases[i].what << " against " << cases[j].what;
            }
}

/// Pixels of a white triangle with one slanted edge on black, drawn into
/// the window's back buffer, that are neither black nor white. The buffer is
/// copied into a texture: that copy resolves the samples of a pixel into
/// their mean, as the swap does, where glReadPixels may take one of them
/// (llvmpipe does).
int blendedPixels() {
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.9f, -0.9f);
    glVertex2f(0.9f, -0.9f);
    glVertex2f(-0.9f, 0.7f);
    glEnd();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glReadBuffer(GL_BACK);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, kWidth, kHeight, 0);
    std::vector<std::uint8_t> rgba(std::size_t{kWidth} * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glDeleteTextures(1, &texture);
    if (glGetError() != GL_NO_ERROR) return -1;
    int blended = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] != 0 && rgba[i] != 255) ++blended;
    return blended;
}

TEST(Win32Multisample, EdgesAreBlendedOnlyInAWindowWithSamples) {
    for (const int samples : {1, 4}) {
        SCOPED_TRACE(std::to_string(samples) + " samples asked");
        Win32Platform platform;
        const OpenedWindow window = open(platform, 32, samples);
        ASSERT_TRUE(window.opened) << window.said;
        const int had = readFormat(platform.windowHandle()).samples;
        const int blended = blendedPixels();
        if (had >= 2)
            EXPECT_GT(blended, kHeight / 2) << "the slanted edge is blended along its length";
        else
            EXPECT_EQ(blended, 0) << window.said;
    }
}

}  // namespace
}  // namespace demo
