#include "capture/benchmark/frame_benchmark.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/frame_sections.h"
#include "capture/benchmark/frame_report.h"
#include "capture/console/messages.h"
#include "capture/console/progress.h"
#include "capture/offscreen/frame_clock.h"
#include "capture/offscreen/offscreen_show.h"
#include "capture/process/stop_request.h"
#include "data/music_module.h"
#include "platform/process_info.h"
#include "render/gl_driver.h"
#include "shell/music_player.h"
#include "shell/show.h"
#include "shell/tick_driver.h"
#include "shell/tick_length.h"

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
    return threadProcessorMilliseconds();
}

/// Processor time of the whole process, every thread (the driver's
/// rasteriser threads too), in seconds.
double processSeconds() {
    return processProcessorSeconds();
}

/// The tick driver with each step timed and put down to the act playing
/// when it began.
class TimedTickDriver : public TickDriver {
  public:
    struct Step {
        const Act* act;  // playing when the step began
        TickTime time;
    };

    TimedTickDriver() : TickDriver(nullptr, nullptr) {}
    void step() override {
        if (!playing()) return;
        const Act* act = show != nullptr ? show->playing() : nullptr;
        const double started = threadMilliseconds();
        TickDriver::step();
        steps.push_back({act, {++ticksRun, threadMilliseconds() - started}});
    }
    std::vector<Step> steps;     // since the caller last emptied it
    const Show* show = nullptr;  // the show driven, set before it starts; null: a test's scene

  private:
    std::uint32_t ticksRun = 0;
};

/// Results per act, in the order the acts first play.
class EffectTable {
  public:
    EffectTimes& at(const Act* act) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == act) return effects[i];
        keys.push_back(act);
        effects.push_back({act != nullptr ? act->name : "(none)", {}, {}, {}, {}, {}});
        return effects.back();
    }
    std::vector<EffectTimes> effects;

  private:
    std::vector<const Act*> keys;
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
    const char* renderer = rendererName();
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

/// The offscreen show timed: start-up, ticks and frames. Listens to the
/// drawing code's sections while it lives.
class Benchmark {
  public:
    Benchmark(const CaptureOptions& options, SteadyClock::time_point programStart, Scene* scene)
        : options(options),
          scene(scene),
          show(options.width, options.height, options.aa, options.renderer) {
        windowReady = SteadyClock::now();
        startup.window = millisecondsBetween(programStart, windowReady);
        frameSectionListener = &sections;
    }
    ~Benchmark() { frameSectionListener = nullptr; }
    Benchmark(const Benchmark&) = delete;
    Benchmark& operator=(const Benchmark&) = delete;

    bool hasContext() const { return show.hasContext(); }
    std::string antialiasingProblem() const { return show.antialiasingProblem(); }
    std::string contextFailure() const { return show.contextFailure(); }

    /// The rest of the demo's start-up, step by step, up to the first frame.
    void build() {
        {
            MusicPlayer music(kMusicModule, kMusicModuleLength, nullptr);  // no sound played
        }
        const auto musicLoaded = SteadyClock::now();
        if (scene == nullptr) show.build();
        const auto showBuilt = SteadyClock::now();
        driver.show = show.show ? &*show.show : nullptr;
        show.start(&driver, scene, options.smooth);
        firstFrame = timedFrame();
        if (options.floor) firstFloor = timedFrame().total();
        startup.music = millisecondsBetween(windowReady, musicLoaded);
        startup.show = millisecondsBetween(musicLoaded, showBuilt);
        startup.firstFrame = millisecondsBetween(showBuilt, SteadyClock::now());
    }

    /// Plays the frames of the range at options.fps, as a capture does, and
    /// draws and times the pictures the frame policy asks for, as the show
    /// draws them (shell/frame_policy.h), with the ticks run for them; when
    /// the range ends with the show, its last ticks too. The process's
    /// processor time is taken over the range.
    void play() {
        const std::int64_t firstIndex = frameAtOrAfter(options.fromUs, options.fps);
        const std::int64_t endIndex = frameAtOrAfter(toUs(), options.fps);
        Progress progress(endIndex - firstIndex);
        // The show up to the range, outside its figures.
        show.catchUp(frameMilliseconds(firstIndex, options.fps));
        takeSteps();
        const double processorStart = processSeconds();
        if (firstIndex == 0 && driver.playing()) {
            // The start-up's first frame is the range's first picture.
            EffectTimes& effect = table.at(playingAct());
            effect.frames.push_back(firstFrame);
            if (options.floor) effect.floors.push_back(firstFloor);
            ++pictures;
            timedAhead(0);
        } else {
            show.redraw();  // the range's first picture, as a capture of it draws
        }
        for (std::int64_t k = std::max<std::int64_t>(firstIndex, 1); k < endIndex; ++k) {
            if (stopRequested()) return;
            show.catchUp(frameMilliseconds(k, options.fps));
            takeSteps();
            if (!driver.playing()) break;
            progress.update(k + 1 - firstIndex);
            show.refreshDue();  // smooth: every frame is a picture of its own time
            if (show.pictureDue()) {
                EffectTimes& effect = table.at(playingAct());
                effect.frames.push_back(timedFrame(frameBlend(k, options.fps, show.tickedUpTo())));
                if (options.floor) effect.floors.push_back(timedFrame().total());
                ++pictures;
            }
            timedAhead(k);
        }
        if (toUs() == showUs()) {
            show.catchUp(static_cast<std::uint32_t>(showUs() / 1000));
            takeSteps();
        }
        processorSeconds = processSeconds() - processorStart;
        frames = endIndex - firstIndex;
        progress.finish();
        driver.finish();
    }

    BenchmarkReport report() {
        BenchmarkReport result;
        result.machine = machineLine();
        result.width = options.width;
        result.height = options.height;
        result.fps = options.fps;
        result.aa = options.aa;
        result.smooth = options.smooth;
        result.startup = startup;
        result.effects = table.effects;
        result.frames = frames;
        result.pictures = pictures;
        result.showSeconds = static_cast<double>(toUs() - options.fromUs) / 1e6;
        result.processorSeconds = processorSeconds;
        return result;
    }

  private:
    static std::int64_t showUs() { return static_cast<std::int64_t>(showTicks()) * kTickUs; }
    std::int64_t toUs() const { return options.toUs.value_or(showUs()); }

    /// Draws one frame into the back buffer, blended by alpha in a smooth
    /// show, and waits for the driver to finish it.
    FrameTime timedFrame(float alpha = 1.0f) {
        sections.reset();
        const auto started = SteadyClock::now();
        show.render(alpha);
        const auto drawn = SteadyClock::now();
        finishDrawing();
        const auto finished = SteadyClock::now();
        FrameTime frame;
        frame.extraction = sections.milliseconds(FrameSection::Extraction);
        frame.drawing = sections.milliseconds(FrameSection::Drawing);
        frame.walk = millisecondsBetween(started, drawn) - frame.extraction - frame.drawing;
        frame.finish = millisecondsBetween(drawn, finished);
        return frame;
    }

    /// After frame k: the next tick's work done ahead when the frame policy
    /// asks, as the show's loop does in the idle time before that tick, then,
    /// smooth, the next frame's picture; their costs filed under the act playing.
    void timedAhead(std::int64_t k) {
        const Act* act = playingAct();
        double started = threadMilliseconds();
        if (show.prepareNextTick()) table.at(act).ahead.push_back(threadMilliseconds() - started);
        started = threadMilliseconds();
        if (show.prepareFrameAfter(k, options.fps))
            table.at(act).pictureAhead.push_back(threadMilliseconds() - started);
    }

    /// The act playing; null for a test's scene.
    const Act* playingAct() const { return show.show ? show.show->playing() : nullptr; }

    /// Files the steps run since the last call under their acts, if in range.
    void takeSteps() {
        for (const TimedTickDriver::Step& step : driver.steps) {
            // Tick n runs at n · 49 ms of show time.
            const std::int64_t us = static_cast<std::int64_t>(step.time.tick) * kTickUs;
            if (us >= options.fromUs && (us < toUs() || toUs() == showUs()))
                table.at(step.act).ticks.push_back(step.time);
        }
        driver.steps.clear();
    }

    const CaptureOptions& options;
    Scene* scene;            // played instead of the show when not null
    TimedTickDriver driver;  // outlives the show, which finishes it
    OffscreenShow show;
    SectionTimer sections;
    EffectTable table;
    SteadyClock::time_point windowReady;
    StartupTimes startup;
    FrameTime firstFrame;
    double firstFloor = 0.0;        // ms, with --floor
    std::int64_t frames = 0;        // of the range at fps
    std::int64_t pictures = 0;      // of them drawn
    double processorSeconds = 0.0;  // over the range, every thread
};

}  // namespace

int runFrameBenchmark(const CaptureOptions& options, SteadyClock::time_point programStart,
                      Scene* scene) {
    Benchmark show(options, programStart, scene);
    if (!show.hasContext()) {
        say(show.contextFailure());
        return 1;
    }
    if (const std::string problem = show.antialiasingProblem(); !problem.empty()) {
        say(problem);
        return 2;
    }
    show.build();
    show.play();
    if (stopRequested()) return 1;  // no report of a part
    std::fputs(formatReport(show.report()).c_str(), stdout);
    return 0;
}

}  // namespace demo
