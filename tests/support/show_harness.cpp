/*
 * Logs a show's steps, runs the show on fakes and collects what it writes to standard error.
 * step() notes clock and scene before handing over to TickDriver, and the burst and scene counts
 * are worked out from that log afterwards.
 */
#include "tests/support/show_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "shell/entry.h"

namespace demo::testing {

void RecordingDriver::step() {
    if (onStep) onStep(*this);
    scenes = playlist()->scenes.size();
    steps.push_back({clock->now, clock->reads, currentScene()});
    TickDriver::step();
}

std::size_t RecordingDriver::longestBurst() const {
    std::size_t longest = 0;
    // Each pass takes one run of equal readings, i to j: readings 3, 3, 4 give runs of 2 and 1, so
    // the result is 2.
    for (std::size_t i = 0; i < steps.size();) {
        std::size_t j = i;
        while (j < steps.size() && steps[j].reading == steps[i].reading) ++j;
        longest = std::max(longest, j - i);
        i = j;
    }
    return longest;
}

std::size_t RecordingDriver::sceneSteps() const {
    std::size_t n = 0;
    for (const Step& s : steps) n += s.scene < scenes;
    return n;
}

FakeShow::FakeShow(Answer answer, std::uint32_t start) : question(answer), clock(start) {
    clock.onRead = [](ManualClock& c) { c.now += kMsPerReading; };
}

int FakeShow::run(const unsigned char* module, int length) {
    return runShow(platform(), driver, module, length);
}

std::vector<std::string> stderrLinesOf(const std::function<void()>& body) {
    // Flushed before the capture starts, so that earlier buffered text is not taken for body's.
    std::fflush(stderr);
    ::testing::internal::CaptureStderr();
    body();
    std::fflush(stderr);
    std::istringstream text(::testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

}  // namespace demo::testing
