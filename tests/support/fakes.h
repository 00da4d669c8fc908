#pragma once
// Fakes of the window-system services: a clock moved by hand, a scripted
// event source, a display without a window, a recording music player, audio
// outputs with and without a device; and a scene that counts what the tick
// driver asks of it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "render/render_window.h"
#include "scenes/scene.h"
#include "shell/music.h"

namespace demo::testing {

/// A clock the test moves by hand; onRead runs on every reading so a test can
/// script time as the driver polls.
class ManualClock : public Clock {
  public:
    explicit ManualClock(std::uint32_t start = 0) : now(start) {}
    std::uint32_t milliseconds() override {
        ++reads;
        if (onRead) onRead(*this);
        return now;
    }
    std::uint32_t now;
    int reads = 0;
    std::function<void(ManualClock&)> onRead;
};

/// Hands out queued events one per poll or wait; onPoll and onWait may queue
/// more. A wait returns at once unless onWait spends its time (on a clock).
class ScriptedEvents : public EventSource {
  public:
    bool poll(WindowEvent& event) override {
        ++polls;
        if (onPoll) onPoll(*this);
        return take(event);
    }
    bool wait(WindowEvent& event, std::uint32_t timeout) override {
        timeouts.push_back(timeout);
        if (onWait) onWait(*this, timeout);
        return take(event);
    }
    void push(WindowEvent::Kind kind, int width = 0, int height = 0) {
        queue.push_back({kind, width, height});
    }
    std::deque<WindowEvent> queue;
    int polls = 0;
    std::vector<std::uint32_t> timeouts;  // of every wait, in order, milliseconds
    std::function<void(ScriptedEvents&)> onPoll;
    std::function<void(ScriptedEvents&, std::uint32_t timeout)> onWait;

  private:
    bool take(WindowEvent& event) {
        if (queue.empty()) return false;
        event = queue.front();
        queue.pop_front();
        return true;
    }
};

/// The events of another source (the SDL platform itself) for a show on a
/// manual clock: a wait takes a pending event at once, or else lets its
/// timeout pass on the manual clock (null: no time passes) instead of in
/// real time.
class ManualClockWaits : public EventSource {
  public:
    ManualClockWaits(EventSource& inner, ManualClock* clock) : inner(inner), clock(clock) {}
    bool poll(WindowEvent& event) override { return inner.poll(event); }
    bool wait(WindowEvent& event, std::uint32_t timeout) override {
        ++waits;
        if (inner.poll(event)) return true;
        if (clock != nullptr) clock->now += timeout;
        return false;
    }
    int waits = 0;

  private:
    EventSource& inner;
    ManualClock* clock;
};

/// A window that only counts the frames it is asked to draw; onDraw runs at
/// each of them, and what it returns is whether the frame changed the GL
/// values it leaves for the next (none: it did not).
class CountingWindow : public RenderWindow {
  public:
    CountingWindow() : RenderWindow(nullptr, 800, 600, 32, false, "demo", Color4{}) {}
    void drawFrame() override {
        ++frames;
        carriedStateChanged = onDraw ? onDraw() : false;
    }
    int frames = 0;
    std::function<bool()> onDraw;
};

/// Records play (and where in the song) and stop.
class RecordingMusic : public Music {
  public:
    void play(std::uint32_t fromMs = 0) override {
        calls.push_back("play");
        playedFromMs = fromMs;
        if (onPlay) onPlay();
    }
    std::uint32_t playedFromMs = 0;
    std::function<void()> onPlay;
    void stop() override { calls.push_back("stop"); }
    std::vector<const char*> calls;
};

}  // namespace demo::testing

namespace demo::testing {

/// Answers the question as told and remembers what was asked.
class ScriptedQuestion : public QuestionBox {
  public:
    explicit ScriptedQuestion(Answer answer) : answer(answer) {}
    Answer ask(const char* caption_, const char* text_) override {
        caption = caption_;
        text = text_;
        return answer;
    }
    Answer answer;
    std::string caption;
    std::string text;
};

/// A display that cannot open a window (no X server, no GL): records calls.
class NoDisplay : public Display {
  public:
    bool switchMode(int, int, int) override {
        calls.push_back("switchMode");
        return switchResult;
    }
    bool createWindow(int width_, int height_, int, const char* title_, bool fullscreen_,
                      int samples_) override {
        samples = samples_;
        width = width_;
        height = height_;
        title = title_;
        fullscreen = fullscreen_;
        ++createCalls;
        calls.push_back("createWindow");
        return false;
    }
    void drawableSize(int&, int&) override {}
    void swapBuffers() override { ++swaps; }
    void showCursor(bool shown) override { calls.push_back(shown ? "showCursor" : "hideCursor"); }
    void disableScreenSaver() override {}
    void destroyWindow() override {
        ++destroyCalls;
        calls.push_back("destroyWindow");
    }

    std::vector<std::string> calls;  // each call by name, in order

    bool switchResult = true;
    int createCalls = 0;
    int destroyCalls = 0;
    int swaps = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    int samples = 0;  // asked for by the last createWindow
    std::string title;
};

/// An audio output without a device.
class NoAudio : public AudioOutput {
  public:
    bool start(int, Fill, void*) override { return false; }
    void stop() override {}
};

/// An audio output that runs no thread: it records start and stop, and the
/// test pulls sound from it as a device would.
class RecordingAudio : public AudioOutput {
  public:
    bool start(int rate, Fill fill_, void* user_) override {
        ++starts;
        sampleRate = rate;
        fill = fill_;
        user = user_;
        running = accepts;
        return accepts;
    }
    void stop() override {
        ++stops;
        running = false;
    }
    /// frameCount interleaved stereo frames, pulled in device-sized blocks;
    /// silence (and a count in pullsWhileStopped) when not running.
    std::vector<std::int16_t> pull(int frameCount) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frameCount) * 2);
        if (!running) {
            ++pullsWhileStopped;
            return out;
        }
        constexpr int kBlock = 1024;
        for (int at = 0; at < frameCount; at += kBlock)
            fill(user, out.data() + 2 * at, frameCount - at < kBlock ? frameCount - at : kBlock);
        return out;
    }

    bool accepts = true;  // false: behaves as a machine without an audio device
    bool running = false;
    int starts = 0;
    int stops = 0;
    int pullsWhileStopped = 0;
    int sampleRate = 0;
    Fill fill = nullptr;
    void* user = nullptr;
};

/// Finishes after `length` ticks; counts everything it is asked, and runs
/// the hooks a test sets.
class CountingScene : public Scene {
  public:
    explicit CountingScene(std::uint32_t length) : length(length) {}
    void tick() override {
        ++ticks;
        if (onTick) onTick();
    }
    void prepareTick() override {
        ++prepares;
        if (onPrepare) onPrepare();
    }
    void preparePicture(float alpha) override {
        if (onPreparePicture) onPreparePicture(alpha);
    }
    void begin() override { ++begins; }
    void end() override { ++ends; }
    bool isFinished() override { return ticks >= length; }
    std::uint32_t length;
    std::uint32_t ticks = 0;
    int begins = 0;
    int ends = 0;
    int prepares = 0;
    std::function<void()> onTick;
    std::function<void()> onPrepare;
    std::function<void(float alpha)> onPreparePicture;
};

}  // namespace demo::testing
