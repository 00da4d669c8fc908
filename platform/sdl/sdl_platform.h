#pragma once
// The window-system services over SDL2: question box, window and GL context,
// full-screen mode, events, clock, cursor, screen saver and audio output.
// Every failure is one line with SDL's own reason, said on standard error by
// the demo's platform and kept for a tool to say in its own words; the show
// goes on without the service.
#include <cstdint>
#include <string>

#include "platform/platform.h"

struct SDL_Window;
union SDL_Event;

namespace demo {

class SdlPlatform : public QuestionBox,
                    public Display,
                    public EventSource,
                    public Clock,
                    public AudioOutput {
  public:
    /// Who runs on it. The demo: SDL turns SIGINT and SIGTERM into quit
    /// events, and failures are said on standard error ("demo: ..."). A tool
    /// (the capture): signals are left to it, which stops on them by itself,
    /// and failures are kept for it to say (lastFailure).
    enum class Host { Demo, Tool };

    explicit SdlPlatform(Host host = Host::Demo);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Platform platform() { return {this, this, this, this, this}; }

    Answer ask(const char* caption, const char* text) override;

    bool switchMode(int width, int height, int bits) override;
    bool chooseContext(GlContextKind kind) override;
    bool createWindow(int width, int height, int bits, const char* title, bool fullscreen,
                      int samples) override;
    void drawableSize(int& width, int& height) override;
    void swapBuffers() override;
    /// The current mode's refresh rate of the window's display; swapWaits
    /// when the swap interval 1 was granted.
    DisplayRefresh refresh() override;
    GlLookup glLookup() override { return &SdlPlatform::glFunction; }
    void showCursor(bool shown) override;
    void disableScreenSaver() override;
    void destroyWindow() override;

    bool poll(WindowEvent& event) override;
    bool wait(WindowEvent& event, std::uint32_t timeout) override;

    std::uint32_t milliseconds() override;

    bool start(int sampleRate, Fill fill, void* user) override;
    void stop() override;

    /// The last failure in one line, for a Tool host; empty if none.
    const std::string& lastFailure() const { return failure; }

    /// Reads back the current back buffer as top-down RGBA rows (width × height × 4 bytes).
    /// Used by tests and frame capture, before swapBuffers.
    bool readPixels(int width, int height, std::uint8_t* rgba);
    /// A GL entry point of the current context by name; null if the driver has none.
    static void* glFunction(const char* name);

  private:
    /// Says line as the host wants it (see Host).
    void say(const std::string& line);
    /// say(what: SDL's error).
    void reportFailure(const char* what);
    bool videoReady();
    /// Opens the window and makes its context current; what failed, or null.
    const char* openWindow(int width, int height, const char* title, bool fullscreen);
    /// openWindow with a context of contextKind (sdl_context.cpp): for Gles3
    /// OpenGL ES 3.0, else OpenGL 3.3 core; for Gl1 2.1 compatibility.
    const char* openWindowOfKind(int width, int height, const char* title, bool fullscreen);
    /// openWindow with the visual and context SDL is set to choose.
    const char* openWindowOnce(int width, int height, const char* title, bool fullscreen);
    /// What the show makes of one SDL event.
    WindowEvent translate(const SDL_Event& e);
    /// A window covering the whole desktop at its own resolution; null on failure.
    SDL_Window* createDesktopFullScreen(const char* title);

    Host host;
    std::string failure;           // Tool only: the last failure
    bool watchingDisplay = false;  // a lost X display ends the program (display_loss.h)
    bool videoTried = false;
    bool videoOk = false;
    bool exclusiveMode = false;     // a real mode switch is possible; else desktop full screen
    bool swapWaits = false;         // the window's swaps wait for the refresh (swap interval 1)
    bool oneSamplePerPixel = true;  // the window asked for has no multisampling
    GlContextKind contextKind = GlContextKind::Gl1;  // of the next window
    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    std::uint32_t audioDevice = 0;
    Fill audioFill = nullptr;
    void* audioUser = nullptr;
    static void audioCallback(void* self, std::uint8_t* stream, int bytes);
};

}  // namespace demo
