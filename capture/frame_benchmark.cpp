#include "capture/frame_benchmark.h"

#include <GL/gl.h>
#include <cxxabi.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "capture/frame_clock.h"
#include "capture/frame_report.h"
#include "capture/progress.h"
#include "data/music_module.h"
#include "platform/sdl/sdl_platform.h"
#include "render/frame_sections.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "shell/music_player.h"
#include "shell/render_window.h"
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
        spent[static_cast<int>(section)] += millisecondsBetween(entered, SteadyClock::now());
    }
    double milliseconds(FrameSection section) const { return spent[static_cast<int>(section)]; }
    void reset() { spent[0] = spent[1] = 0.0; }

  private:
    SteadyClock::time_point entered;
    double spent[2] = {};
};

/// Processor time of the calling thread in milliseconds: a tick's cost on
/// one core, whatever else the machine runs meanwhile.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

/// The effect a playlist scene plays: a fade scene's effect, else the scene.
const Scene* effectOf(const Scene* scene) {
    const auto* fade = dynamic_cast<const FadeScene*>(scene);
    return fade != nullptr ? fade->effect : scene;
}

/// The tick driver with each step timed and put down to the effect playing
/// when it began.
class TimedTickDriver : public TickDriver {
  public:
    struct Step {
        const Scene* effect;  // playing when the step began
        TickTime time;
    };

    explicit TimedTickDriver(const ScenePlaylist& playlist)
        : TickDriver(nullptr, nullptr), playlist(playlist) {}
    void step() override {
        if (!playing()) return;
        const Scene* effect = effectOf(playlist.scenes[playlist.current]);
        const double started = threadMilliseconds();
        TickDriver::step();
        steps.push_back({effect, {++ticksRun, threadMilliseconds() - started}});
    }
    std::vector<Step> steps;  // since the caller last emptied it

  private:
    const ScenePlaylist& playlist;
    std::uint32_t ticksRun = 0;
};

/// The effect's class name without namespace and "Effect": "TorsionFractal".
std::string effectName(const Scene& effect) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(effect).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : typeid(effect).name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    if (name.size() > 6 && name.ends_with("Effect")) name.resize(name.size() - 6);
    return name;
}

/// Results per effect, in the order the effects first play.
class EffectTable {
  public:
    EffectTimes& at(const Scene* effect) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == effect) return effects[i];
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
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) != 0) continue;
        const auto name = line.find_first_not_of(" \t:", line.find(':'));
        if (name != std::string::npos) return line.substr(name);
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
    glFinish();
    const auto finished = SteadyClock::now();
    FrameTime frame;
    frame.extraction = sections.milliseconds(FrameSection::Extraction);
    frame.drawing = sections.milliseconds(FrameSection::Drawing);
    frame.walk = millisecondsBetween(started, drawn) - frame.extraction - frame.drawing;
    frame.finish = millisecondsBetween(drawn, finished);
    return frame;
}

/// The show built and played offscreen, timed: start-up, ticks and frames.
/// Listens to the drawing code's sections while it lives.
class TimedShow {
  public:
    TimedShow(const CaptureOptions& options, SteadyClock::time_point programStart)
        : options(options),
          window(&platform, options.width, options.height, 32, false, "demo-capture",
                 Color4{0, 0, 0, 1}),
          driver(playlist) {
        windowReady = SteadyClock::now();
        startup.window = millisecondsBetween(programStart, windowReady);
        frameSectionListener = &sections;
    }
    ~TimedShow() { frameSectionListener = nullptr; }
    TimedShow(const TimedShow&) = delete;
    TimedShow& operator=(const TimedShow&) = delete;

    bool hasContext() const { return window.hasContext(); }

    /// The rest of the demo's start-up, step by step, up to the first frame.
    void build() {
        {
            MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);  // no sound played
        }
        const auto musicLoaded = SteadyClock::now();
        assembleShow(window, playlist);
        const auto showBuilt = SteadyClock::now();
        driver.start(window, &playlist, nullptr, 0);
        firstFrame = timedFrame(window, sections);
        startup.music = millisecondsBetween(windowReady, musicLoaded);
        startup.show = millisecondsBetween(musicLoaded, showBuilt);
        startup.firstFrame = millisecondsBetween(showBuilt, SteadyClock::now());
    }

    /// Draws the frames of the range at options.fps, as a capture does, and
    /// times them and the ticks run for them; when the range ends with the
    /// show, its last ticks too.
    void play() {
        const std::int64_t firstIndex = frameAtOrAfter(options.fromUs, options.fps);
        const std::int64_t endIndex = frameAtOrAfter(toUs(), options.fps);
        Progress progress(endIndex - firstIndex);
        if (firstIndex == 0 && !playlist.scenes.empty())
            table.at(effectOf(playlist.scenes.front())).frames.push_back(firstFrame);
        for (std::int64_t k = std::max<std::int64_t>(firstIndex, 1); k < endIndex; ++k) {
            driver.catchUp(frameMilliseconds(k, options.fps));
            takeSteps();
            if (!driver.playing()) break;
            const FrameTime frame = timedFrame(window, sections);
            table.at(effectOf(playlist.scenes[playlist.current])).frames.push_back(frame);
            progress.update(k + 1 - firstIndex);
        }
        if (toUs() == showUs()) {
            driver.catchUp(static_cast<std::uint32_t>(showUs() / 1000));
            takeSteps();
        }
        progress.finish(endIndex - firstIndex);
        driver.finish();
    }

    BenchmarkReport report() {
        BenchmarkReport result;
        result.machine = machineLine();
        result.width = options.width;
        result.height = options.height;
        result.fps = options.fps;
        result.startup = startup;
        result.effects = table.effects;
        return result;
    }

  private:
    static std::int64_t showUs() {
        return static_cast<std::int64_t>(showTicks()) * 1000 * TickDriver::kInterval;
    }
    std::int64_t toUs() const { return options.toUs.value_or(showUs()); }

    /// Files the steps run since the last call under their effects, if in range.
    void takeSteps() {
        for (const TimedTickDriver::Step& step : driver.steps) {
            // Tick n runs at n · 49 ms of show time.
            const std::int64_t us =
                static_cast<std::int64_t>(step.time.tick) * 1000 * TickDriver::kInterval;
            if (us >= options.fromUs && (us < toUs() || toUs() == showUs()))
                table.at(step.effect).ticks.push_back(step.time);
        }
        driver.steps.clear();
    }

    const CaptureOptions& options;
    SdlPlatform platform;
    RenderWindow window;
    ScenePlaylist playlist;
    TimedTickDriver driver;
    SectionTimer sections;
    EffectTable table;
    SteadyClock::time_point windowReady;
    StartupTimes startup;
    FrameTime firstFrame;
};

}  // namespace

int runFrameBenchmark(const CaptureOptions& options, SteadyClock::time_point programStart) {
    TimedShow show(options, programStart);
    if (!show.hasContext()) {
        std::fprintf(stderr, "demo-capture: no offscreen OpenGL context\n");
        return 1;
    }
    show.build();
    show.play();
    std::fputs(formatReport(show.report()).c_str(), stdout);
    return 0;
}

}  // namespace demo
