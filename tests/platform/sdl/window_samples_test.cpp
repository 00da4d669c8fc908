// --aa N in SDL's backend: a window with N samples per pixel (or more) where
// the driver offers them, else the most it offers below N (8, 4, 2) with one
// line saying so, else none with one line. Counted from the context itself
// (GL_SAMPLES).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "tests/support/show_harness.h"

#ifndef GL_SAMPLES
#define GL_SAMPLES 0x80A9
#endif

namespace demo {
namespace {

using namespace demo::testing;

#ifdef __SANITIZE_ADDRESS__
constexpr bool kLeaksChecked = true;  // by LeakSanitizer at exit
#else
constexpr bool kLeaksChecked = false;
#endif

struct Opened {
    int samples = -1;                // GL_SAMPLES of the window's context
    std::vector<std::string> lines;  // said on standard error meanwhile
};

Opened openWith(int samples) {
    Opened opened;
    SdlPlatform sdl(SdlPlatform::Host::Tool);
    bool made = false;
    opened.lines =
        stderrLinesOf([&] { made = sdl.createWindow(64, 48, 32, "aa", false, samples); });
    if (!made) return opened;
    GLint got = 0;
    glGetIntegerv(GL_SAMPLES, &got);
    opened.samples = got;
    return opened;
}

TEST(WindowSamples, AskingForMoreNeverGivesFewerAndFewerThanAskedIsSaidInOneLine) {
    if (kLeaksChecked) GTEST_SKIP() << "llvmpipe loses 1 MiB with each multisampled context";
    int before = 0;  // samples of the window asked for the count before
    for (const int asked : {2, 4, 8}) {
        SCOPED_TRACE(asked);
        const Opened opened = openWith(asked);
        ASSERT_GE(opened.samples, 0) << "no window";
        // The driver may give more than asked; where it has fewer, the most it has.
        EXPECT_GE(opened.samples, before);
        std::vector<std::string> expected;
        if (opened.samples < 2)
            expected.push_back("demo: no window with " + std::to_string(asked) +
                               " samples per pixel, drawing without anti-aliasing: ");
        else if (opened.samples < asked)
            expected.push_back("demo: the window has " + std::to_string(opened.samples) +
                               " samples per pixel, not " + std::to_string(asked) +
                               ": as many as the driver offers");
        ASSERT_EQ(opened.lines.size(), expected.size()) << ::testing::PrintToString(opened.lines);
        if (!expected.empty()) {
            EXPECT_EQ(opened.lines[0].rfind(expected[0], 0), 0u) << opened.lines[0];
        }
        before = opened.samples;
    }
    EXPECT_GE(before, 2) << "the driver offers no multisampled window";
}

TEST(WindowSamples, OneSampleAsksForNoneAndSaysNothing) {
    const Opened opened = openWith(1);
    EXPECT_EQ(opened.samples, 0);
    EXPECT_TRUE(opened.lines.empty()) << ::testing::PrintToString(opened.lines);
}

}  // namespace
}  // namespace demo
