#pragma once
// The window-system services over SDL2: question box, window and GL context,
// full-screen mode, events, clock, cursor, screen saver and audio output.
// Every failure prints one line on standard error with SDL's own reason;
// the show goes on without the service.
#include <cstdint>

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
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Platform platform() { return {this, this, this, this, this}; }

    Answer ask(const char* caption, const char* text) override;

    bool switchMode(int width, int height, int bits) override;
    bool createWindow(int width, int height, int bits, const char* title, bool fullscreen,
                      int samples) override;
    void drawableSize(int& width, int& height) override;
    void swapBuffers() override;
    void showCursor(bool shown) override;
    void disableScreenSaver() override;
    void destroyWindow() override;

    bool poll(WindowEvent& event) override;
    bool wait(WindowEvent& event, std::uint32_t timeout) override;

    std::uint32_t milliseconds() override;

    bool start(int sampleRate, Fill fill, void* user) override;
    void stop() override;

    /// Reads back the current back buffer as top-down RGBA rows (width × height × 4 bytes).
    /// Used by tests and frame capture, before swapBuffers.
    bool readPixels(int width, int height, std::uint8_t* rgba);
    /// A GL entry point of the current context by name; null if the driver has none.
    static void* glFunction(const char* name);

  private:
    bool videoReady();
    /// Opens the window and makes its context current; what failed, or null.
    const char* openWindow(int width, int height, const char* title, bool fullscreen);
    /// What the show makes of one SDL event.
    WindowEvent translate(const SDL_Event& e);
    /// A window covering the whole desktop at its own resolution; null on failure.
    SDL_Window* createDesktopFullScreen(const char* title);

    bool videoTried = false;
    bool videoOk = false;
    bool exclusiveMode = false;  // a real mode switch is possible; else desktop full screen
    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    std::uint32_t audioDevice = 0;
    Fill audioFill = nullptr;
    void* audioUser = nullptr;
    static void audioCallback(void* self, std::uint8_t* stream, int bytes);
};

}  // namespace demo
