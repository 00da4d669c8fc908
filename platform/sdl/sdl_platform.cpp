#include "platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/frame_pixels.h"
#include "platform/sdl/alsa_quiet.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/glx_visual.h"
#include "platform/sdl/question_signals.h"

namespace demo {

namespace {

/// Video drivers that draw into memory only.
bool isHeadlessDriver(const char* driver) {
    return driver != nullptr &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

/// True if the comma-separated driver list hint names driver.
bool namedInHint(const char* hint, const char* driver) {
    if (hint == nullptr) return false;
    const std::size_t length = std::strlen(driver);
    for (const char* at = hint; *at != '\0';) {
        const char* comma = std::strchr(at, ',');
        const std::size_t item =
            comma != nullptr ? static_cast<std::size_t>(comma - at) : std::strlen(at);
        if (item == length && SDL_strncasecmp(at, driver, length) == 0) return true;
        if (comma == nullptr) break;
        at = comma + 1;
    }
    return false;
}

}  // namespace

SdlPlatform::SdlPlatform(Host host) : host(host) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, host == Host::Tool ? "1" : "0");
    // The clock needs no subsystem; timer init keeps SDL_GetTicks well defined.
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

SdlPlatform::~SdlPlatform() {
    if (watchingDisplay) endOnLostDisplay(nullptr, nullptr);
    stop();
    destroyWindow();
    SDL_Quit();
}

void SdlPlatform::say(const std::string& line) {
    if (host == Host::Demo)
        std::fprintf(stderr, "demo: %s\n", line.c_str());
    else
        failure = line;
}

void SdlPlatform::reportFailure(const char* what) {
    say(std::string(what) + ": " + SDL_GetError());
}

bool SdlPlatform::videoReady() {
    if (videoTried) return videoOk;
    videoTried = true;
    // Outside a login session (no XDG_RUNTIME_DIR) no Wayland compositor can
    // be reached, and libwayland would say so on stderr while SDL probes for
    // one: try only the drivers that can work there.
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const bool driversOurs = SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr &&
                             (runtimeDir == nullptr || *runtimeDir == '\0');
    if (driversOurs) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    const char* noDisplay = "no display, the show runs unseen: no X11 or Wayland display";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (driversOurs)
            say(noDisplay);  // SDL's text would name our list
        else
            reportFailure("no display, the show runs unseen");
        return videoOk = false;
    }
    // With no X11 or Wayland display SDL falls back to a driver that shows
    // nothing; that is no display either, unless it was asked for by name
    // (tests and capture render offscreen on purpose).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isHeadlessDriver(driver) && !namedInHint(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        say(noDisplay);
        return videoOk = false;
    }
    if (driver != nullptr && SDL_strcasecmp(driver, "x11") == 0) {
        endOnLostDisplay([](void* self) { static_cast<SdlPlatform*>(self)->stop(); }, this);
        watchingDisplay = true;
    }
    return videoOk = true;
}

Answer SdlPlatform::ask(const char* caption, const char* text) {
    // Without a display there is no box to show; videoReady has said so once.
    if (!videoReady()) return Answer::NotAsked;
    // Return picks Yes and Escape picks No, so the box can be answered from the keyboard.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, caption, text,
                                    SDL_arraysize(buttons),     buttons, nullptr};
    int pressed = -1;
    const QuestionSignals endAtOnce;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        reportFailure("cannot show the full-screen question, using full screen");
        return Answer::NotAsked;
    }
    return pressed == 0 ? Answer::No : Answer::Yes;
}

bool SdlPlatform::switchMode(int width, int height, int bits) {
    if (!videoReady()) return false;
    SDL_DisplayMode wanted{};
    wanted.format = bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    exclusiveMode = SDL_GetClosestDisplayMode(0, &wanted, &closest) != nullptr &&
                    closest.w == width && closest.h == height;
    if (!exclusiveMode)
        say("no " + std::to_string(width) + "x" + std::to_string(height) +
            " display mode, using desktop full screen");
    return true;
}

bool SdlPlatform::createWindow(int width, int height, int bits, const char* title, bool fullscreen,
                               int samples) {
    if (!videoReady()) return false;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int channel = bits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    oneSamplePerPixel = samples <= 1;
    const bool multisampled = samples > 1;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampled ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampled ? samples : 0);

    const char* failed = openWindowOfKind(width, height, title, fullscreen);
    // No such visual or context: the next lower counts (8, 4, 2), then none,
    // and the show goes on with what the driver offers.
    std::string why;
    for (int fewer = samples / 2; failed != nullptr && multisampled; fewer /= 2) {
        if (why.empty()) why = SDL_GetError();
        destroyWindow();
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, fewer >= 2 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, fewer >= 2 ? fewer : 0);
        failed = openWindowOfKind(width, height, title, fullscreen);
        if (fewer < 2) break;
    }
    int got = 0;
    if (failed == nullptr && multisampled) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
    if (failed == nullptr && multisampled && got < 2)
        std::fprintf(
            stderr,
            "demo: no window with %d samples per pixel, drawing without anti-aliasing: %s\n",
            samples, why.empty() ? "the driver gave none" : why.c_str());
    else if (failed == nullptr && got < samples && multisampled)
        std::fprintf(
            stderr,
            "demo: the window has %d samples per pixel, not %d: as many as the driver offers\n",
            got, samples);
    if (failed != nullptr) {
        reportFailure(failed);
        return false;
    }
    swapWaits = SDL_GL_SetSwapInterval(1) == 0;  // vsync where the driver offers it
    SDL_RaiseWindow(window);
    return true;
}

const char* SdlPlatform::openWindow(int width, int height, const char* title, bool fullscreen) {
    // On X11 with one sample per pixel, the visual with exactly the 16-bit
    // depth buffer of demo-capture's offscreen context, and a legacy context
    // (no profile) that takes that visual's configuration
    // (platform/sdl/glx_visual.h). SDL's own choice where there is none or
    // the window cannot be opened with it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver != nullptr && SDL_strcasecmp(driver, "x11") == 0;
    const bool legacy = contextKind == GlContextKind::Gl1;
    const std::string visual = x11 && oneSamplePerPixel && legacy ? glxVisualWith16BitDepth() : "";
    if (!visual.empty()) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
        const char* failed = openWindowOnce(width, height, title, fullscreen);
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, "");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        if (failed == nullptr) return nullptr;
        destroyWindow();
    }
    return openWindowOnce(width, height, title, fullscreen);
}

const char* SdlPlatform::openWindowOnce(int width, int height, const char* title, bool fullscreen) {
    const Uint32 common = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (!fullscreen) {
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, common | SDL_WINDOW_RESIZABLE);
    } else if (exclusiveMode) {
        window = SDL_CreateWindow(title, 0, 0, width, height, common | SDL_WINDOW_FULLSCREEN);
        if (window == nullptr) {
            // Said only if desktop full screen works; otherwise the window line says it all.
            const std::string why = SDL_GetError();
            window = createDesktopFullScreen(title);
            if (window != nullptr)
                say("cannot switch to full-screen mode, using desktop full screen: " + why);
        }
    } else {
        window = createDesktopFullScreen(title);
    }
    if (window == nullptr) return "cannot open the window";
    glContext = SDL_GL_CreateContext(window);
    if (glContext == nullptr) return "cannot create the OpenGL context";
    if (SDL_GL_MakeCurrent(window, glContext) != 0) return "cannot make the OpenGL context current";
    return nullptr;
}

SDL_Window* SdlPlatform::createDesktopFullScreen(const char* title) {
    // Placed over the whole display as well: without a window manager to
    // honour the full-screen request, the window still covers the screen and
    // its real size is the size SDL reports.
    SDL_Rect bounds{0, 0, 800, 600};
    SDL_GetDisplayBounds(0, &bounds);
    return SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::drawableSize(int& width, int& height) {
    if (window != nullptr) SDL_GL_GetDrawableSize(window, &width, &height);
}

void SdlPlatform::swapBuffers() {
    if (window != nullptr) SDL_GL_SwapWindow(window);
}

DisplayRefresh SdlPlatform::refresh() {
    DisplayRefresh refresh;
    if (window == nullptr) return refresh;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refresh.hz = mode.refresh_rate;
    refresh.swapWaits = swapWaits;
    return refresh;
}

void SdlPlatform::showCursor(bool shown) {
    if (videoOk) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::disableScreenSaver() {
    if (videoOk) SDL_DisableScreenSaver();
}

void SdlPlatform::destroyWindow() {
    if (glContext != nullptr) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(glContext);
        glContext = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);  // SDL restores the display mode with it
        window = nullptr;
    }
}

bool SdlPlatform::poll(WindowEvent& event) {
    SDL_Event e;
    if (SDL_PollEvent(&e) == 0) return false;
    event = translate(e);
    return true;
}

bool SdlPlatform::wait(WindowEvent& event, std::uint32_t timeout) {
    // Blocks on the window system's connection where SDL can; without a
    // display SDL looks for events once a millisecond until the time is up.
    SDL_Event e;
    const int ms = timeout > 0x7fffffffu ? 0x7fffffff : static_cast<int>(timeout);
    if (SDL_WaitEventTimeout(&e, ms) == 0) return false;
    event = translate(e);
    return true;
}

WindowEvent SdlPlatform::translate(const SDL_Event& e) {
    WindowEvent event;
    switch (e.type) {
        case SDL_QUIT: event.kind = WindowEvent::Kind::Quit; break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE) event.kind = WindowEvent::Kind::Quit;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: event.kind = WindowEvent::Kind::Quit; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: event.kind = WindowEvent::Kind::Minimised; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: event.kind = WindowEvent::Kind::Restored; break;
                case SDL_WINDOWEVENT_EXPOSED: event.kind = WindowEvent::Kind::Exposed; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    event.kind = WindowEvent::Kind::Resized;
                    event.width = e.window.data1;
                    event.height = e.window.data2;
                    drawableSize(event.width, event.height);
                    break;
                default: break;
            }
            break;
        default: break;
    }
    return event;
}

std::uint32_t SdlPlatform::milliseconds() {
    return SDL_GetTicks();
}

// Runs on SDL's audio thread: the only code of the program that does.
void SdlPlatform::audioCallback(void* self, std::uint8_t* stream, int bytes) {
    auto* platform = static_cast<SdlPlatform*>(self);
    platform->audioFill(platform->audioUser, reinterpret_cast<std::int16_t*>(stream),
                        bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

bool SdlPlatform::start(int sampleRate, Fill fill, void* user) {
    stop();
    quietAlsaDiagnostics();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportFailure("no audio, the show plays silently");
        return false;
    }
    audioFill = fill;
    audioUser = user;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlPlatform::audioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audioDevice == 0) {
        reportFailure("cannot open the audio device, the show plays silently");
        return false;
    }
    SDL_PauseAudioDevice(audioDevice, 0);
    return true;
}

void SdlPlatform::stop() {
    if (audioDevice == 0) return;
    SDL_CloseAudioDevice(audioDevice);  // waits for the callback to return
    audioDevice = 0;
}

bool SdlPlatform::readPixels(int width, int height, std::uint8_t* rgba) {
    return glContext != nullptr && readFramePixels(FrameBuffer::Back, width, height, rgba);
}

void* SdlPlatform::glFunction(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace demo
