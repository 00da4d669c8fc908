#pragma once
// The window-system services over Win32, GDI and WGL: the question box
// (MessageBoxA), the display-mode switch (ChangeDisplaySettingsA), the window
// of class "OpenGL" with its WGL context, the message pump (PeekMessageA),
// the millisecond clock (timeGetTime at 1 ms resolution), the cursor, the
// screen saver, and the wave-out audio output. Every failure prints one line
// on standard error with the system's reason; the show goes on without the
// service. Main thread only, but for the audio output's own thread.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/platform.h"
#include "platform/win32/wave_out.h"

struct HWND__;
struct HDC__;
struct HGLRC__;

namespace demo {

class Win32Platform : public QuestionBox, public Display, public EventSource, public Clock {
  public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    Platform platform() { return {this, this, this, this, &audio}; }

    Answer ask(const char* caption, const char* text) override;

    bool switchMode(int width, int height, int bits) override;
    /// samples > 1 asks for a multisampled pixel format (WGL_ARB_multisample,
    /// platform/win32/wgl_multisample.h), with fewer samples where the driver
    /// offers fewer and the plain format where it offers none; one line says
    /// so. samples 1 takes the plain format (ChoosePixelFormat).
    bool createWindow(int width, int height, int bits, const char* title, bool fullscreen,
                      int samples) override;
    void drawableSize(int& width, int& height) override;
    void swapBuffers() override;
    /// The refresh rate of the display's current mode (EnumDisplaySettingsA);
    /// swapWaits when wglSwapIntervalEXT(1) was granted.
    DisplayRefresh refresh() override;
    GlLookup glLookup() override { return &Win32Platform::glFunction; }
    void showCursor(bool shown) override;
    void disableScreenSaver() override;
    void destroyWindow() override;

    /// Takes one message: WM_QUIT is Quit; any other is dispatched, and what
    /// the window procedure made of it (Escape and the close box post the
    /// quit; activation, size and paint messages) is handed out first.
    bool poll(WindowEvent& event) override;
    /// Sleeps in MsgWaitForMultipleObjects until a message comes or timeout
    /// milliseconds pass, then polls.
    bool wait(WindowEvent& event, std::uint32_t timeout) override;

    std::uint32_t milliseconds() override;

    /// The window, null before createWindow (tests send it messages).
    HWND__* windowHandle() const { return window; }
    /// A GL entry point of the current context by name (wglGetProcAddress);
    /// null if the driver has none.
    static void* glFunction(const char* name);
    /// Reads back the back buffer as top-down RGBA rows, before swapBuffers.
    bool readPixels(int width, int height, std::uint8_t* rgba);

    /// The window procedure's work for one message to target; result as for
    /// the system.
    long long handleMessage(HWND__* target, unsigned message, unsigned long long wParam,
                            long long lParam);

  private:
    /// The window of the registered class and its device context; false
    /// after one line.
    bool openWindow(int width, int height, const char* title, bool fullscreen);
    /// Sets the window's multisampled pixel format and makes its context
    /// current: the samples per pixel it has; 0 with why when there is none
    /// (the window may keep the format).
    int createMultisampledContext(int bits, int samples, std::string& why);
    /// Releases the context, the device context and the window.
    void closeWindow();

    WaveOut audio;
    bool modeChanged = false;  // the display runs the mode switchMode set; restored at teardown
    bool swapWaits = false;    // the window's swaps wait for the refresh (wglSwapIntervalEXT(1))
    bool classRegistered = false;
    HWND__* window = nullptr;
    HDC__* deviceContext = nullptr;
    HGLRC__* glContext = nullptr;
    std::deque<WindowEvent> pending;  // made by the window procedure, handed out by poll
};

}  // namespace demo
