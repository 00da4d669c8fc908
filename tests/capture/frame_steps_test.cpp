// The demo's loop, the capture and the benchmark each ask the frame policy
// (shell/frame_policy.h) when to draw and when to do the next tick's work
// ahead. Played on the same scripted clock by a scene whose frames leave
// other GL values at scripted ticks, all three must take the same steps: the
// same pictures and the same work ahead, each after the same ticks. The
// scene draws in a real offscreen GL context, so what a frame left is what
// the context says (RenderWindow::changedCarriedState). Offscreen no window
// event spoils a picture, so the scripts hold none (the demo's loop redraws
// after them: tests/shell/tick_driver_test.cpp).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "capture/benchmark/frame_benchmark.h"
#include "capture/offscreen/frame_clock.h"
#include "capture/offscreen/offscreen_show.h"
#include "capture/offscreen/range_capture.h"
#include "capture/options/capture_options.h"
#include "capture/process/frame_split.h"
#include "scenes/scene.h"
#include "shell/tick_driver.h"
#include "shell/tick_length.h"
#include "tests/support/fakes.h"

namespace demo {
namespace {

using testing::ManualClock;
using testing::ScriptedEvents;

constexpr int kWidth = 32;  // pixels: the pictures are one colour
constexpr int kHeight = 24;

// A range of show time and the ticks at which what frames leave changes.
struct Script {
    const char* name;
    int fps;
    std::uint32_t fromTick, toTick;  // the range, [fromTick, toTick) in ticks of 49 ms
    // Ticks from which every frame leaves another current normal than the
    // frames of the tick before: the first picture of such a tick changes
    // what it leaves. Before the first, frames leave the normal a fresh
    // context has.
    std::set<std::uint32_t> normalSteps;

    std::int64_t first() const { return frameAtOrAfter(fromTick * kTickUs, fps); }
    std::int64_t end() const { return frameAtOrAfter(toTick * kTickUs, fps); }
    std::uint32_t fromMs() const { return frameMilliseconds(first(), fps); }
    /// Ticks run, silently, by the range's first frame.
    std::uint32_t ticksBefore() const { return fromMs() / kTickMs; }
};

// Never finishes. Records its pictures ("d") and its work ahead ("p") with
// the ticks run before each, from the range's ticks on. Each picture is one
// colour: its tick and the current normal it found, as a frame of the show
// depends on the normal the frame before left.
class ScriptedScene : public Scene {
  public:
    explicit ScriptedScene(const Script& script) : script(script) {}
    void tick() override { ++ticks; }
    void prepareTick() override { record("p"); }
    void preparePicture(float) override { record("q"); }
    void begin() override {}
    void end() override {}
    bool isFinished() override { return false; }
    void render() override {
        float found[3] = {};
        glGetFloatv(GL_CURRENT_NORMAL, found);
        glClearColor(static_cast<float>(ticks % 256) / 255.0f, found[0] / 255.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glNormal3f(static_cast<float>(normalLeft()), 0.0f, 1.0f);  // (0, 0, 1): a fresh context's
        record("d");
    }
    std::string steps;  // "12d 12p 13d 13d 13p ..."

  private:
    // x of the normal this tick's frames leave: the steps so far.
    std::size_t normalLeft() const {
        return static_cast<std::size_t>(std::count_if(script.normalSteps.begin(),
                                                      script.normalSteps.end(),
                                                      [&](std::uint32_t t) { return t <= ticks; }));
    }
    // The benchmark draws its start-up frame before its range: left out.
    void record(const char* what) {
        if (ticks < script.ticksBefore()) return;
        steps += (steps.empty() ? "" : " ") + std::to_string(ticks) + what;
    }
    const Script& script;
    std::uint32_t ticks = 0;
};

// The demo's loop on a clock whose every reading is the next frame's time
// (one pass a frame, as the capture takes one look a frame; waits return at
// once), started at the range (--from); a quit once the frames are done.
std::string demoSteps(const Script& script, bool smooth = false) {
    ScriptedScene scene(script);
    OffscreenShow host(kWidth, kHeight);  // for its window and GL context
    EXPECT_TRUE(host.hasContext());
    std::vector<std::uint32_t> readings{0};  // the start
    for (std::int64_t k = script.first(); k < script.end(); ++k)
        readings.push_back(frameMilliseconds(k, script.fps) - script.fromMs());
    ManualClock clock;
    clock.onRead = [&](ManualClock& c) {
        c.now = readings[std::min<std::size_t>(c.reads, readings.size()) - 1];
    };
    ScriptedEvents events;
    events.onPoll = [&](ScriptedEvents& e) {
        if (static_cast<std::size_t>(clock.reads) > readings.size() && e.queue.empty())
            e.push(WindowEvent::Kind::Quit);
    };
    TickDriver driver(&clock, &events);
    driver.smooth = smooth;
    driver.refresh = {static_cast<double>(script.fps), false};  // a refresh a frame
    EXPECT_FALSE(driver.run(host.window, &scene, nullptr, script.fromMs()));
    return scene.steps;
}

// The pictures of a capture's frames: each frame's one colour (RGBA).
using Pictures = std::map<std::int64_t, std::uint32_t>;

/// drawChunk over the given chunks, in order, in one show from its start.
std::string captureSteps(const Script& script, const std::vector<FrameChunk>& chunks,
                         Pictures& pictures, bool smooth = false) {
    ScriptedScene scene(script);  // outlives the show, which ends it
    OffscreenShow show(kWidth, kHeight);
    EXPECT_TRUE(show.hasContext());
    show.start(nullptr, &scene, smooth);
    const auto take = [&](std::int64_t k, const std::shared_ptr<const Image>& picture) {
        if (picture == nullptr) {
            ADD_FAILURE() << "no picture for frame " << k;
            return false;
        }
        const std::uint8_t* p = picture->rgba.data();
        pictures[k] = std::uint32_t{p[0]} | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24;
        return true;
    };
    for (const FrameChunk& chunk : chunks) {
        const bool drawn = drawChunk(show, chunk, script.first(), script.fps, take);
        EXPECT_TRUE(drawn);
    }
    return scene.steps;
}

std::string benchmarkSteps(const Script& script, bool smooth = false) {
    CaptureOptions options;
    options.smooth = smooth;
    options.fps = script.fps;
    options.width = kWidth;
    options.height = kHeight;
    options.fromUs = script.fromTick * kTickUs;
    options.toUs = script.toTick * kTickUs;
    ScriptedScene scene(script);
    ::testing::internal::CaptureStdout();  // the report
    EXPECT_EQ(runFrameBenchmark(options, std::chrono::steady_clock::now(), &scene), 0);
    ::testing::internal::GetCapturedStdout();
    return scene.steps;
}

const Script kScripts[] = {
    // Every frame after a new tick, one after two ticks (frame 49); the
    // first picture changes what frames leave, and so do two ticks in a row.
    {"20 fps from the start", 20, 0, 60, {0, 9, 10}},
    // Three frames in most ticks: a picture that changed what it leaves is
    // drawn once more at the next frame, and the frames between repeat it.
    {"60 fps", 60, 10, 30, {12, 20, 21}},
    // Two ticks between most frames, and one step inside such a burst.
    {"10 fps", 10, 5, 45, {8, 30}},
    {"24 fps", 24, 3, 40, {4, 17, 18, 19}},
    // Six frames: cut for jobs, a chunk of one frame each, and no tick
    // between some chunk and the one its job drew before.
    {"60 fps, two ticks", 60, 10, 12, {11}},
};

TEST(FrameSteps, DemoCaptureAndBenchmarkDrawAndPrepareTheSameSteps) {
    std::size_t drawnOnceMore = 0;  // pictures of a tick after its first, all scripts
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        ASSERT_TRUE(script.fromTick == 0 || script.ticksBefore() > 0);
        ASSERT_TRUE(script.fromTick == 0 || !script.normalSteps.count(0))
            << "the benchmark's start-up frame at tick 0 must leave what a fresh context has";
        Pictures pictures;
        const std::string capture =
            captureSteps(script, {{script.first(), script.end()}}, pictures);
        EXPECT_EQ(demoSteps(script), capture) << "the demo's loop, then the capture's";
        EXPECT_EQ(benchmarkSteps(script), capture) << "the benchmark, then the capture";

        // Every tick a frame shows is drawn.
        std::set<std::uint32_t> shown, drawn;
        for (std::int64_t k = script.first(); k < script.end(); ++k)
            shown.insert(frameMilliseconds(k, script.fps) / kTickMs);
        std::size_t pictureCount = 0;
        for (std::size_t at = capture.find('d'); at != std::string::npos;
             at = capture.find('d', at + 1), ++pictureCount) {
            const std::size_t start = capture.rfind(' ', at) + 1;  // npos + 1 = 0
            drawn.insert(static_cast<std::uint32_t>(std::stoul(capture.substr(start, at - start))));
        }
        EXPECT_EQ(drawn, shown) << capture;
        EXPECT_NE(capture.find('p'), std::string::npos) << capture;
        EXPECT_EQ(pictures.size(), static_cast<std::size_t>(script.end() - script.first()));
        drawnOnceMore += pictureCount - drawn.size();
    }
    EXPECT_GT(drawnOnceMore, 0u) << "no script drew a picture once more";
}

/// steps without the pictures made ahead ("q").
std::string withoutPicturesAhead(const std::string& steps) {
    std::string kept;
    std::size_t at = 0;
    while (at < steps.size()) {
        const std::size_t end = std::min(steps.find(' ', at), steps.size());
        const std::string step = steps.substr(at, end - at);
        if (step.back() != 'q') kept += (kept.empty() ? "" : " ") + step;
        at = end + 1;
    }
    return kept;
}

// Smooth, each of the three draws every frame (the demo at a refresh rate of
// the frame rate) and does the next tick's work ahead once a tick between
// them: the same steps again. The capture and the benchmark also make the
// next frame's picture ahead ("q") after each picture whose next frame comes
// before the next tick; the demo does so by its own clock, where the next
// refresh is due, which rounds to whole milliseconds: where it misjudges, a
// picture is made ahead in vain or made at its time, the same picture.
TEST(FrameSteps, SmoothTheDemoCaptureAndBenchmarkDrawEveryFrameAndPrepareTheSameSteps) {
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        Pictures pictures;
        const std::string capture =
            captureSteps(script, {{script.first(), script.end()}}, pictures, true);
        EXPECT_EQ(withoutPicturesAhead(demoSteps(script, true)), withoutPicturesAhead(capture))
            << "the demo's loop, then the capture's";
        EXPECT_EQ(benchmarkSteps(script, true), capture) << "the benchmark, then the capture";
        // One picture a frame, each after the ticks due by its time, then the
        // tick's work ahead once, then the next frame's where no tick comes first.
        std::string expected;
        std::uint32_t prepared = ~0u;
        for (std::int64_t k = script.first(); k < script.end(); ++k) {
            const std::uint32_t ticks = frameMilliseconds(k, script.fps) / kTickMs;
            expected += (expected.empty() ? "" : " ") + std::to_string(ticks) + "d";
            if (ticks != prepared) expected += " " + std::to_string(ticks) + "p";
            prepared = ticks;
            if (k + 1 < script.end() && frameMilliseconds(k + 1, script.fps) / kTickMs == ticks)
                expected += " " + std::to_string(ticks) + "q";
        }
        EXPECT_EQ(capture, expected);
        EXPECT_EQ(pictures.size(), static_cast<std::size_t>(script.end() - script.first()));
    }
}

// A chunk of --jobs that does not start the range is drawn in a show that
// drew other chunks before it, or none: from the frame before it, drawn
// unseen, its frames show what one process shows.
TEST(FrameSteps, ChunksOfSeveralJobsShowThePicturesOfOneProcess) {
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "stepped");
        for (const Script& script : kScripts) {
            SCOPED_TRACE(script.name);
            Pictures whole;
            captureSteps(script, {{script.first(), script.end()}}, whole, smooth);
            for (const int jobs : {2, 3}) {
                SCOPED_TRACE(jobs);
                const FrameSplit split = splitFrames(script.first(), script.end(), jobs, false, 0);
                ASSERT_GT(split.jobs, 1);
                Pictures cut;
                for (int job = 0; job < split.jobs; ++job)
                    captureSteps(script, split.chunksOf(job), cut, smooth);
                EXPECT_EQ(cut, whole);
            }
        }
    }
}

}  // namespace
}  // namespace demo
