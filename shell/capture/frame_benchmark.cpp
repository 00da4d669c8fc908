/*
 * Plays the show without sound and as fast as it will go, timing start-up, each recorded tick and
 * each recorded frame, and prints a report. Show time comes from the loop counter, not from a
 * clock: each pass moves the driver on by one interval, then draws a frame. While a frame is
 * drawn, the render code reports its sections through the global frameSectionListener, and
 * timedFrame splits the total with them. Results are gathered per effect, with a fade scene
 * counted as the effect it wraps.
 */
#include "shell/capture/frame_benchmark.h"

#include <GL/gl.h>
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>

#include "data/music_module.h"
#include "render/frame_sections.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "shell/capture/frame_report.h"
#include "shell/capture/progress.h"
#include "shell/music_player.h"
#include "shell/render_window.h"
#include "shell/sdl_platform.h"
#include "shell/show.h"
#include "shell/tick_driver.h"

namespace demo {

namespace {

using SteadyClock = std::chrono::steady_clock;

double millisecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// Adds up, for one frame at a time, the time spent in each section.
class SectionTimer : public FrameSectionListener {
public:
    void enter(FrameSection) override { entered = SteadyClock::now(); }
    void leave(FrameSection section) override {
        // Adds to the sum, as a section may be entered several times in a frame. The enum value is
        // the index, so it must be 0 or 1.
        spent[static_cast<int>(section)] += millisecondsBetween(entered, SteadyClock::now());
    }
    double milliseconds(FrameSection section) const { return spent[static_cast<int>(section)]; }
    void reset() { spent[0] = spent[1] = 0.0; }

private:
    // A single start time is kept, so sections must not nest: an inner enter would overwrite the
    // outer one's start.
    SteadyClock::time_point entered;
    double spent[2] = {};
};

/// The tick driver with each step timed.
class TimedTickDriver : public TickDriver {
public:
    // Neither clock nor events are given, because the benchmark sets the time itself through
    // catchUp.
    TimedTickDriver() : TickDriver(nullptr, nullptr) {}
    void step() override {
        const auto started = SteadyClock::now();
        TickDriver::step();
        lastStep = millisecondsBetween(started, SteadyClock::now());
    }
    double lastStep = 0.0;  // milliseconds of the latest step
};

/// The effect a playlist scene plays: a fade scene's effect, else the scene.
const Scene* effectOf(const Scene* scene) {
    const auto* fade = dynamic_cast<const FadeScene*>(scene);
    return fade != nullptr ? fade->effect : scene;
}

/// The effect's class name without namespace and "Effect": "TorsionFractal".
std::string effectName(const Scene& effect) {
    int status = 0;
    // The demangler returns memory from malloc, so the pointer frees it with std::free rather than
    // delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(effect).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : typeid(effect).name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    // "demo::TorsionFractalEffect" has lost its namespace by now; cutting 6 of the remaining 20
    // characters leaves "TorsionFractal". A class called just "Effect" keeps its name, so the
    // result is not empty.
    if (name.size() > 6 && name.ends_with("Effect")) name.resize(name.size() - 6);
    return name;
}

/// Results per effect, in the order the effects first play.
class EffectTable {
public:
    // The returned reference holds only until the next call that adds an effect, since push_back
    // may move the entries.
    EffectTimes& at(const Scene* effect) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == effect) return effects[i];
        // keys and effects grow together, so one index serves both. The key is the object's
        // address: two objects of one class get separate rows, while scenes without an effect
        // share the row "(none)".
        keys.push_back(effect);
        effects.push_back({effect != nullptr ? effectName(*effect) : "(none)", {}, {}});
        return effects.back();
    }
    std::vector<EffectTimes> effects;

private:
    std::vector<const Scene*> keys;
};

std::string processorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    // The first matching line is enough, as the processors are listed one by one. If the file
    // can't be opened, the loop doesn't run and the fallback is returned.
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown processor";
}

/// Processor, cores, GL renderer, rasteriser threads and build.
std::string machineLine() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* threads = std::getenv("LP_NUM_THREADS");
#ifdef NDEBUG
    const char* build = "optimised build";
#else
    const char* build = "debug build";
#endif
    return processorName() + ", " + std::to_string(std::thread::hardware_concurrency()) +
           " cores; " + (renderer != nullptr ? renderer : "unknown renderer") +
           ", LP_NUM_THREADS=" + (threads != nullptr ? threads : "(unset)") + "; " + build;
}

/// Draws one frame into the back buffer and waits for the driver to finish it.
FrameTime timedFrame(RenderWindow& window, SectionTimer& sections) {
    sections.reset();
    const auto started = SteadyClock::now();
    window.renderFrame();
    const auto drawn = SteadyClock::now();
    // GL may queue commands and return early, so this wait is timed apart from the calls that
    // issued them.
    glFinish();
    const auto finished = SteadyClock::now();
    FrameTime frame;
    frame.extraction = sections.milliseconds(FrameSection::Extraction);
    frame.drawing = sections.milliseconds(FrameSection::Drawing);
    // What is left of renderFrame outside both sections: 10 ms in all with 3 ms of extraction and
    // 5 ms of drawing gives a walk of 2 ms.
    frame.walk = millisecondsBetween(started, drawn) - frame.extraction - frame.drawing;
    frame.finish = millisecondsBetween(drawn, finished);
    return frame;
}

std::uint32_t tickAtOrAfter(std::int64_t us) {
    const std::int64_t tickUs = 1000 * TickDriver::kInterval;
    // Rounds up to a whole tick: with 49,000 µs a tick, 49,000 gives 1 and 50,000 gives 2, while 0
    // stays 0.
    return static_cast<std::uint32_t>((us + tickUs - 1) / tickUs);
}

}  // namespace

int runFrameBenchmark(const CaptureOptions& options, SteadyClock::time_point programStart) {
    BenchmarkReport report;
    report.width = options.width;
    report.height = options.height;

    SdlPlatform platform;
    RenderWindow window(&platform, options.width, options.height, 32, false, "demo-capture",
                        Color4{0, 0, 0, 1});
    if (!window.hasContext()) {
        std::fprintf(stderr, "demo-capture: no offscreen OpenGL context\n");
        return 1;
    }
    const auto windowReady = SteadyClock::now();
    {
        // Loaded as the demo loads it; the benchmark plays no sound.
        MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);
    }
    // Read after the block closes, so the music's time includes freeing the player.
    const auto musicLoaded = SteadyClock::now();
    ScenePlaylist playlist;
    assembleShow(window, playlist);
    const auto showBuilt = SteadyClock::now();

    SectionTimer sections;
    // The global points at a local, so it has to be cleared before this function returns.
    frameSectionListener = &sections;
    TimedTickDriver driver;
    driver.start(window, &playlist, nullptr, 0);
    EffectTable table;
    // Drawn before any tick, this frame closes the start-up timing and also stands for tick 0 in
    // the table.
    const FrameTime first = timedFrame(window, sections);
    const auto firstFrame = SteadyClock::now();
    report.startup = {millisecondsBetween(programStart, windowReady),
                      millisecondsBetween(windowReady, musicLoaded),
                      millisecondsBetween(musicLoaded, showBuilt),
                      millisecondsBetween(showBuilt, firstFrame)};
    // Asked for while the window exists, because the renderer's name needs a current GL context.
    report.machine = machineLine();

    // Tick k runs at show time k · 49 ms; the frame after it shows its state.
    // Without --to the range ends with the show's last tick.
    const std::uint32_t firstTick = tickAtOrAfter(options.fromUs);
    // The --to time is exclusive: 98,000 µs is tick 2, so the last tick recorded is 1.
    const std::uint32_t lastTick =
        options.toUs ? tickAtOrAfter(*options.toUs) - 1 : showTicks();
    if (firstTick == 0) table.at(effectOf(playlist.scenes.front())).frames.push_back(first);
    Progress progress(lastTick + 1 - firstTick);
    for (std::uint32_t k = 1; k <= lastTick && driver.playing(); ++k) {
        // Looked up before the step, because a tick that finishes a scene moves current to the
        // next. The tick's time thus goes to the old effect and the following frame to the new
        // one.
        const Scene* ticked = effectOf(playlist.scenes[playlist.current]);
        driver.catchUp(k * TickDriver::kInterval);
        // Earlier ticks still have to run, as the show's state builds up from them, but they are
        // neither drawn nor recorded.
        if (k < firstTick) continue;
        table.at(ticked).ticks.push_back({k, driver.lastStep});
        // Leaves before current is used as an index again, since a finished playlist has it one
        // past the last scene.
        if (!driver.playing()) break;
        const FrameTime frame = timedFrame(window, sections);
        table.at(effectOf(playlist.scenes[playlist.current])).frames.push_back(frame);
        // Counts the first tick as well: with firstTick 10, tick 10 reports 1.
        progress.update(k + 1 - firstTick);
    }
    progress.finish(lastTick + 1 - firstTick);
    frameSectionListener = nullptr;
    driver.finish();

    report.effects = std::move(table.effects);
    std::fputs(formatReport(report).c_str(), stdout);
    return 0;
}

}  // namespace demo
