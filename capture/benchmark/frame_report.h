#pragma once
// The figures of the frame-time report (demo-capture --benchmark) and their
// table: start-up, per effect the frame-time percentiles with the split of a
// frame between our code and the GL driver, and the costliest tick; checked
// against the show's targets. Plain data and text, no GL and no clock.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

/// One frame's time by where it went; milliseconds of wall-clock time.
struct FrameTime {
    double extraction = 0.0;  // isosurface extraction and its normals (our code)
    double walk = 0.0;        // the rest of our code: tree walk, matrices, lights, fades
    double drawing = 0.0;     // inside the driver's clear and draw calls (vertex work, binning)
    double finish = 0.0;      // glFinish: waiting for the rasteriser threads

    double own() const { return extraction + walk; }
    double total() const { return extraction + walk + drawing + finish; }
};

/// One tick of the show: its number (1 = the first tick) and its cost.
struct TickTime {
    std::uint32_t tick = 0;
    double milliseconds = 0.0;
};

/// Everything measured while one effect played (its fade-in and fade-out).
struct EffectTimes {
    std::string name;
    std::vector<FrameTime> frames;  // the pictures drawn, in show order
    std::vector<TickTime> ticks;    // in show order
    // With --floor, per picture (same order): ms to draw it once more from the
    // surfaces already extracted, the same draw calls with every array in
    // memory: what the driver alone needs for the frame.
    std::vector<double> floors;
    // Per picture (same order, where it ran): ms of the main thread's
    // processor time for the next tick's work done ahead after it, in the
    // idle time before that tick (TickDriver::prepareNextTick).
    std::vector<double> ahead;
    // Smooth, per picture made ahead (the next frame's, before the next
    // tick): ms of the main thread's processor time for it.
    std::vector<double> pictureAhead;
};

/// Program start to the first frame, by step; milliseconds.
struct StartupTimes {
    double window = 0.0;      // video, window and GL context
    double music = 0.0;       // the module loaded from memory
    double show = 0.0;        // every effect built: geometry, fonts, display lists
    double firstFrame = 0.0;  // driver started, first frame drawn and finished

    double total() const { return window + music + show + firstFrame; }
};

struct BenchmarkReport {
    std::string machine;  // one line: processor, cores, renderer, LP_NUM_THREADS
    int width = 0;        // pixels
    int height = 0;       // pixels
    int fps = 0;          // frames per second of show time
    int aa = 1;           // samples per pixel, by √aa × √aa supersampling; 1 none
    bool smooth = false;  // --smooth: every frame drawn at its show time, blending two ticks
    StartupTimes startup;
    std::vector<EffectTimes> effects;  // in running order
    // The range as the show pays it: of its frames at fps, only the first and
    // those after a new tick are drawn (a picture changes only at a tick);
    // smooth, every frame.
    std::int64_t frames = 0;        // frames of the range at fps
    std::int64_t pictures = 0;      // of them drawn
    double showSeconds = 0.0;       // show time the range covers
    double processorSeconds = 0.0;  // every thread of the process, while it played
};

/// What the show must reach (llvmpipe, two rasteriser threads, 800 × 600).
struct FrameTargets {
    static constexpr double medianFrame = 16.7;  // ms: 60 frames per second
    static constexpr double p99Frame = 33.0;     // ms
    static constexpr double startup = 1000.0;    // ms
    static constexpr double tick = 5.0;          // ms, one core
};

/// Nearest-rank percentile of values, fraction in 0 .. 1 (0.5: the median of
/// an odd count); 0 for no values.
double percentile(std::vector<double> values, double fraction);

/// The costliest of the ticks; tick 0 and 0 ms when there are none.
TickTime costliestTick(const std::vector<TickTime>& ticks);

/// One line per missed target, naming the effect and the figure; empty when all are met.
std::vector<std::string> missedTargets(const BenchmarkReport& report);

/// The whole report as a table with a heading and a closing line on the targets.
std::string formatReport(const BenchmarkReport& report);

}  // namespace demo
