#include "platform/win32/win32_platform.h"

#include <windows.h>
// windows.h first: the GL and multimedia headers need its types.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/wglext.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/frame_pixels.h"
#include "platform/win32/wgl_context.h"
#include "platform/win32/wgl_multisample.h"
#include "platform/win32/win32_error.h"

namespace demo {

namespace {

constexpr const char* kClassName = "OpenGL";

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The platform rides along in the creation parameter, then in the user data.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (platform == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return platform->handleMessage(window, message, wParam, lParam);
}

/// The one line for a window asked for with samples per pixel that has got
/// (0: the plain format, for the reason why), as the SDL backend says it.
void saySamples(int samples, int got, const std::string& why) {
    if (samples > 1 && got == 0)
        std::fprintf(stderr,
                     "demo: no window with %d samples per pixel, drawing without anti-aliasing: "
                     "%s\n",
                     samples, why.c_str());
    else if (got > 0 && got < samples)
        std::fprintf(
            stderr,
            "demo: the window has %d samples per pixel, not %d: as many as the driver offers\n",
            got, samples);
}

}  // namespace

Win32Platform::Win32Platform() {
    attachParentConsole();
    timeBeginPeriod(1);  // timeGetTime to the millisecond
}

Win32Platform::~Win32Platform() {
    audio.stop();
    destroyWindow();
    timeEndPeriod(1);
}

Answer Win32Platform::ask(const char* caption, const char* text) {
    const int answer = MessageBoxA(nullptr, text, caption, MB_YESNO | MB_ICONQUESTION);
    if (answer == 0) {
        reportWin32Failure("cannot show the full-screen question, using full screen");
        return Answer::NotAsked;
    }
    return answer == IDNO ? Answer::No : Answer::Yes;
}

bool Win32Platform::switchMode(int width, int height, int bits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bits);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    modeChanged = result == DISP_CHANGE_SUCCESSFUL;
    if (!modeChanged)
        std::fprintf(stderr,
                     "demo: cannot switch the display to %dx%dx%d (ChangeDisplaySettings: %ld), "
                     "using desktop full screen\n",
                     width, height, bits, result);
    return true;  // a pop-up over the desktop serves where the mode cannot be had
}

bool Win32Platform::createWindow(int width, int height, int bits, const char* title,
                                 bool fullscreen, int samples) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (RegisterClassA(&windowClass) == 0) {
        reportWin32Failure("cannot register the window class");
        return false;
    }
    classRegistered = true;
    if (!openWindow(width, height, title, fullscreen)) return false;
    std::string why;
    const int got = samples > 1 ? createMultisampledContext(bits, samples, why) : 0;
    if (samples > 1 && got == 0 && GetPixelFormat(deviceContext) != 0) {
        // A window's pixel format is set once: a new window takes the plain one.
        closeWindow();
        if (!openWindow(width, height, title, fullscreen)) return false;
    }
    if (got == 0) {
        glContext = createWglContext(deviceContext, WglSurface::Window, bits);
        if (glContext == nullptr) return false;
    }
    saySamples(samples, got, why);
    // Vsync where the driver offers it: then a swap waits for the refresh.
    const auto swapInterval = reinterpret_cast<PFNWGLSWAPINTERVALEXTPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
    swapWaits = swapInterval != nullptr && swapInterval(1) != FALSE;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    return true;
}

int Win32Platform::createMultisampledContext(int bits, int samples, std::string& why) {
    const int got = setMultisampledPixelFormat(deviceContext, bits, samples, why);
    if (got == 0) return 0;
    glContext = makeCurrentContext(deviceContext, why);
    if (glContext == nullptr) return 0;
    // On by default in such a context (the SDL backend leaves it so); said
    // only here, as a context without sample buffers may not know the enum.
    glEnable(GL_MULTISAMPLE_ARB);
    return got;
}

bool Win32Platform::openWindow(int width, int height, const char* title, bool fullscreen) {
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD extendedStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    RECT frame{0, 0, width, height};
    if (fullscreen) {
        style = WS_POPUP;
        extendedStyle = WS_EX_APPWINDOW;
        // Over the whole desktop where the mode could not be switched.
        if (!modeChanged)
            frame = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    window =
        CreateWindowExA(extendedStyle, kClassName, title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        0, 0, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                        GetModuleHandleA(nullptr), this);
    if (window == nullptr) {
        reportWin32Failure("cannot open the window");
        return false;
    }
    deviceContext = GetDC(window);
    if (deviceContext == nullptr) {
        reportWin32Failure("cannot get the window's device context");
        return false;
    }
    return true;
}

void Win32Platform::drawableSize(int& width, int& height) {
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client)) return;
    width = client.right - client.left;
    height = client.bottom - client.top;
}

void Win32Platform::swapBuffers() {
    if (deviceContext != nullptr) SwapBuffers(deviceContext);
}

DisplayRefresh Win32Platform::refresh() {
    DisplayRefresh refresh;
    if (window == nullptr) return refresh;
    // The mode the display runs now; 0 and 1 stand for the hardware's default rate.
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1)
        refresh.hz = mode.dmDisplayFrequency;
    refresh.swapWaits = swapWaits;
    return refresh;
}

void* Win32Platform::glFunction(const char* name) {
    void* found = reinterpret_cast<void*>(wglGetProcAddress(name));
    // Some drivers answer 1, 2, 3 or -1 for a name they do not have.
    const auto value = reinterpret_cast<std::intptr_t>(found);
    return value >= -1 && value <= 3 ? nullptr : found;
}

void Win32Platform::showCursor(bool shown) {
    ShowCursor(shown ? TRUE : FALSE);
}

void Win32Platform::disableScreenSaver() {
    // The window procedure also refuses SC_SCREENSAVE and SC_MONITORPOWER.
    SetThreadExecutionState(ES_DISPLAY_REQUIRED | ES_CONTINUOUS);
}

void Win32Platform::destroyWindow() {
    closeWindow();
    if (classRegistered) {
        UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
        classRegistered = false;
    }
    if (modeChanged) {
        ChangeDisplaySettingsA(nullptr, 0);  // back to the mode in the registry
        modeChanged = false;
    }
}

void Win32Platform::closeWindow() {
    deleteWglContext(glContext);
    glContext = nullptr;
    if (deviceContext != nullptr) {
        ReleaseDC(window, deviceContext);
        deviceContext = nullptr;
    }
    if (window != nullptr) {
        DestroyWindow(window);
        window = nullptr;
    }
    pending.clear();
}

long long Win32Platform::handleMessage(HWND__* target, unsigned message, unsigned long long wParam,
                                       long long lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // The high word is non-zero while minimised; focus does not matter.
            pending.push_back(
                {HIWORD(wParam) != 0 ? WindowEvent::Kind::Minimised : WindowEvent::Kind::Restored});
            return 0;
        case WM_SYSCOMMAND:
            if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) return 0;
            break;
        case WM_CLOSE: PostQuitMessage(0); return 0;  // the window goes in the teardown
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) PostQuitMessage(0);
            break;  // every key then has its default handling
        case WM_SIZE:
            pending.push_back({WindowEvent::Kind::Resized, LOWORD(lParam), HIWORD(lParam)});
            return 0;
        case WM_PAINT: {
            // Validated here, drawn by the next frame.
            PAINTSTRUCT paint;
            BeginPaint(target, &paint);
            EndPaint(target, &paint);
            pending.push_back({WindowEvent::Kind::Exposed});
            return 0;
        }
        default: break;
    }
    return DefWindowProcA(target, message, wParam, lParam);
}

bool Win32Platform::poll(WindowEvent& event) {
    if (pending.empty()) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Messages sent to the window are handled inside PeekMessageA too.
            if (pending.empty()) return false;
        } else if (message.message == WM_QUIT) {
            event = {WindowEvent::Kind::Quit};
            return true;
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            if (pending.empty()) {
                event = {WindowEvent::Kind::Other};
                return true;
            }
        }
    }
    event = pending.front();
    pending.pop_front();
    return true;
}

bool Win32Platform::wait(WindowEvent& event, std::uint32_t timeout) {
    if (pending.empty() && MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT,
                                                       MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
        return false;
    return poll(event);
}

std::uint32_t Win32Platform::milliseconds() {
    return timeGetTime();
}

bool Win32Platform::readPixels(int width, int height, std::uint8_t* rgba) {
    return glContext != nullptr && readFramePixels(FrameBuffer::Back, width, height, rgba);
}

}  // namespace demo
