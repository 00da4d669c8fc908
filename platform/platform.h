#pragma once
// The window-system services the show relies on, as small interfaces. Two
// backends implement them: platform/sdl/ over SDL2 and ALSA, platform/win32/
// over Win32, WGL and wave-out; platform/native_platform.h picks the build's.
// Tests use fakes (a clock moved by hand, scripted events, no window, a
// recording audio sink). Nothing outside platform/ sees those libraries.
#include <cstdint>

#include "platform/gl_context_kind.h"

namespace demo {

/// Answer to the start-up question. Anything but No means full screen.
enum class Answer { Yes, No, NotAsked };

/// Yes/No question box with no owner window; blocks until answered.
class QuestionBox {
  public:
    virtual ~QuestionBox() = default;
    virtual Answer ask(const char* caption, const char* text) = 0;
};

/// Millisecond clock: unsigned 32-bit, wraps at 2^32. Only the tick driver reads it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t milliseconds() = 0;
};

/// One window-system event, already translated into what the show cares about.
struct WindowEvent {
    enum class Kind {
        Quit,       // Escape, the close box or the system asking the program to end
        Minimised,  // the window went to the task bar: stop drawing
        Restored,   // shown again: draw again
        Resized,    // new drawable size in width × height pixels
        Exposed,    // the window's contents were lost (uncovered): draw again
        Other,      // anything else: dispatched, ignored
    };
    Kind kind = Kind::Other;
    int width = 0;   // pixels, Resized only
    int height = 0;  // pixels, Resized only
};

/// The message pump.
class EventSource {
  public:
    virtual ~EventSource() = default;
    /// Takes one pending event, never waits. False when none is waiting.
    virtual bool poll(WindowEvent& event) = 0;
    /// Takes one event, waiting up to timeout milliseconds (0 = poll) for one
    /// to arrive. False when none came in that time.
    virtual bool wait(WindowEvent& event, std::uint32_t timeout) = 0;
};

/// The display's refresh, as the window opened on it has it.
struct DisplayRefresh {
    double hz = 0.0;         // refreshes per second; 0: unknown
    bool swapWaits = false;  // a swap waits for the next refresh (swap interval 1)
};

/// The one window with its OpenGL context.
class Display {
  public:
    virtual ~Display() = default;
    /// Prepares an exclusive full-screen mode of width × height × bits.
    /// False when full screen cannot be had at all.
    virtual bool switchMode(int width, int height, int bits) = 0;
    /// The kind of context the next createWindow makes (Gl1 until chosen).
    /// False when this backend cannot make that kind; the window is then not
    /// to be opened. Only the SDL backend makes Gles3 contexts.
    virtual bool chooseContext(GlContextKind kind) { return kind == GlContextKind::Gl1; }
    /// Opens the window (client area width × height, title) with a current
    /// double-buffered RGBA context with a 16-bit depth buffer. Full screen
    /// uses the mode prepared by switchMode. samples > 1 asks for that many
    /// samples per pixel (multisampling); where the driver offers fewer or
    /// none, one line says so and the window has what it offers. False with
    /// a message on failure.
    virtual bool createWindow(int width, int height, int bits, const char* title, bool fullscreen,
                              int samples) = 0;
    /// Size of the GL drawable in pixels (may differ from the window on HiDPI).
    virtual void drawableSize(int& width, int& height) = 0;
    virtual void swapBuffers() = 0;
    /// The refresh of the display the window is on; unknown without a window.
    virtual DisplayRefresh refresh() { return {}; }
    /// Looks up an entry point of the current GL context by name; null when
    /// the driver has none.
    using GlLookup = void* (*)(const char* name);
    /// How the window's context finds the entry points beyond OpenGL 1.1
    /// (framebuffer objects); null when it cannot.
    virtual GlLookup glLookup() { return nullptr; }
    virtual void showCursor(bool shown) = 0;
    virtual void disableScreenSaver() = 0;
    /// Releases the context and the window and restores the display mode.
    virtual void destroyWindow() = 0;
};

/// A stereo 16-bit sound output that pulls samples from a callback.
class AudioOutput {
  public:
    /// Called on the audio thread: fill frameCount interleaved stereo frames.
    using Fill = void (*)(void* user, std::int16_t* frames, int frameCount);

    virtual ~AudioOutput() = default;
    /// Opens the device at sampleRate Hz and starts pulling at once, without
    /// blocking. False (with a message) when there is no device.
    virtual bool start(int sampleRate, Fill fill, void* user) = 0;
    /// Stops pulling and closes the device; no fill runs after it returns.
    virtual void stop() = 0;
};

/// Everything the entry function needs from the machine.
struct Platform {
    QuestionBox* question;
    Display* display;
    EventSource* events;
    Clock* clock;
    AudioOutput* audio;
};

}  // namespace demo
