// demo-capture --renderer gles against --renderer gl1: the same show. At ten
// ticks across all six effects and their fades, and at three smooth pictures
// between ticks, at 800 × 600, at most 1 % of the pixels may differ by more
// than 10 % of full scale. The pairs and a
// picture of their differences stay in the test output (renderer-match/)
// for a look, and each tick prints its figures and PSNR. With --aa the
// OpenGL ES 3 device's lines stay one pixel wide, so there they are fainter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "capture/output/image.h"
#include "tests/support/capture_program.h"
#include "tests/support/picture_difference.h"
#include "tests/support/png_reader.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

using testing::comparePictures;
using testing::PictureDifference;
using testing::runCaptureProgram;

constexpr int kTenPercent = 25;  // levels of 255: a step of 26 or more is over 10 %

fs::path outputDirectory() {
    const fs::path dir = fs::path(DEMO_TEST_OUTPUT_DIR) / "renderer-match";
    fs::create_directories(dir);
    return dir;
}

/// The frame at show time at (as --frame takes it) of renderer (gl1 or
/// gles) with extra options, read back.
Image frameAt(const std::string& at, const std::string& renderer, const std::string& name,
              const std::string& extra = "") {
    const fs::path file = outputDirectory() / (name + ".png");
    fs::remove(file);
    EXPECT_EQ(runCaptureProgram("--renderer " + renderer + " --frame " + at + " " + file.string() +
                                " " + extra),
              0)
        << name;
    return testing::readPng(file.string());
}

/// frameAt at tick.
Image frameOf(int tick, const std::string& renderer, const std::string& name,
              const std::string& extra = "") {
    return frameAt("tick:" + std::to_string(tick), renderer, name, extra);
}

Image solid(int width, int height, Rgba colour) {
    Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return image;
}

TEST(ComparePictures, CountsPixelsOverTheThresholdAndMeasuresThePeakSignalToNoise) {
    const Image grey = solid(10, 10, {100, 100, 100, 255});
    Image changed = grey;
    changed.rgba[0] = 126;         // pixel 0: red 26 levels up, over 25
    changed.rgba[4 * 5 + 2] = 75;  // pixel 5: blue 25 down, not over
    changed.rgba[4 * 7 + 3] = 0;   // pixel 7: alpha only, not compared
    const PictureDifference d = comparePictures(grey, changed, kTenPercent);
    EXPECT_EQ(d.total, 100);
    EXPECT_EQ(d.differing, 1);
    EXPECT_EQ(d.changed, 2);
    EXPECT_DOUBLE_EQ(d.fraction(), 0.01);
    EXPECT_EQ(d.largestStep, 26);
    // Mean square over 300 channels: (26² + 25²) / 300.
    EXPECT_NEAR(d.psnr, 10.0 * std::log10(255.0 * 255.0 * 300.0 / (26 * 26 + 25 * 25)), 1e-9);

    const PictureDifference same = comparePictures(grey, grey, 0);
    EXPECT_EQ(same.differing, 0);
    EXPECT_EQ(same.psnr, std::numeric_limits<double>::infinity());

    const PictureDifference sizes = comparePictures(grey, solid(10, 9, {}), 0);
    EXPECT_FALSE(sizes.sameSize);
    EXPECT_EQ(sizes.fraction(), 1.0);
}

struct MatchCase {
    std::string at;       // the frame's show time, as --frame takes it
    std::string name;     // of the test and its files
    bool smooth = false;  // --smooth: a picture blended between two ticks
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

class RendererMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RendererMatch, GlesDrawsTheFrameGl1Draws) {
    const MatchCase& c = GetParam();
    const std::string extra = c.smooth ? "--smooth" : "";
    const Image gl1 = frameAt(c.at, "gl1", c.name + "_gl1", extra);
    const Image gles = frameAt(c.at, "gles", c.name + "_gles", extra);
    ASSERT_EQ(gl1.width, 800);
    ASSERT_EQ(gl1.height, 600);
    std::string error;
    EXPECT_TRUE(writePng(testing::differencePicture(gl1, gles),
                         (outputDirectory() / (c.name + "_difference.png")).string(), error))
        << error;
    const PictureDifference d = comparePictures(gl1, gles, kTenPercent);
    std::printf("%s: %s\n", c.name.c_str(), d.summary(kTenPercent).c_str());
    RecordProperty("psnr_db", std::to_string(d.psnr));
    RecordProperty("differing_pixels", std::to_string(d.differing));
    EXPECT_TRUE(d.sameSize);
    EXPECT_LE(d.fraction(), 0.01) << c.name << ": " << d.summary(kTenPercent);
    if (c.smooth) {
        // The blend shows: gles drawing the tick's own state would fail the bound above.
        const Image stepped = frameAt(c.at, "gl1", c.name + "_gl1_stepped");
        const PictureDifference blend = comparePictures(gl1, stepped, kTenPercent);
        EXPECT_GT(blend.fraction(), 0.01) << c.name << " stepped: " << blend.summary(kTenPercent);
    }
}

MatchCase atTick(int tick) {
    return {"tick:" + std::to_string(tick), "tick_" + std::to_string(tick)};
}

// Torsion & Fractal 0-620, Metaballs 621-1341, Tunnel 1342-1762,
// Spiral + Branches 1763-2483, 3D Plasma 2484-3104, Credits 3105-5075; each
// effect opened by a flash and closed by a fade. Smooth, halfway between
// two ticks: the torsion tube's blended vertices, the Metaballs surface of
// blended samples, the spiral's blended poses.
INSTANTIATE_TEST_SUITE_P(Show, RendererMatch,
                         ::testing::Values(atTick(5), atTick(300), atTick(615), atTick(640),
                                           atTick(1000), atTick(1343), atTick(1800), atTick(2500),
                                           atTick(3200), atTick(4000),
                                           MatchCase{"14.7245", "smooth_tick_300_5", true},
                                           MatchCase{"49.0245", "smooth_tick_1000_5", true},
                                           MatchCase{"107.8245", "smooth_tick_2200_5", true}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             return info.param.name;
                         });

TEST(RendererMatchWithoutEs, AnOpenGl33CoreContextDrawsTheSameFrame) {
    // Mesa told to offer OpenGL ES 2.0 at most: no 3.0 context, so the
    // platform falls back to 3.3 core, where the same device draws.
    const Image gl1 = frameOf(1000, "gl1", "core_tick_1000_gl1");
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    const Image core = frameOf(1000, "gles", "core_tick_1000_gles");
    unsetenv("MESA_GLES_VERSION_OVERRIDE");
    const PictureDifference d = comparePictures(gl1, core, kTenPercent);
    std::printf("tick 1000 on 3.3 core: %s\n", d.summary(kTenPercent).c_str());
    EXPECT_TRUE(d.sameSize);
    EXPECT_LE(d.fraction(), 0.01) << d.summary(kTenPercent);
}

TEST(RendererMatchSupersampled, GlesLinesStayOnePixelWideSoOnlyTheyComeOutFainter) {
    // The spiral's lines over a light background, at 16 samples per pixel.
    const Image gl1 = frameOf(2200, "gl1", "aa16_tick_2200_gl1", "--aa 16 --size 400x300");
    const Image gles = frameOf(2200, "gles", "aa16_tick_2200_gles", "--aa 16 --size 400x300");
    ASSERT_EQ(gl1.width, 400);
    ASSERT_EQ(gles.width, 400);
    long lighter = 0;  // gles lighter by over 10 %: where a line lost its weight
    long darker = 0;
    for (int y = 0; y < gl1.height; ++y) {
        for (int x = 0; x < gl1.width; ++x) {
            const Rgba a = gl1.at(x, y);
            const Rgba b = gles.at(x, y);
            const int step = (b.r + b.g + b.b - a.r - a.g - a.b) / 3;
            lighter += step > kTenPercent;
            darker += step < -kTenPercent;
        }
    }
    const long pixels = static_cast<long>(gl1.width) * gl1.height;
    EXPECT_GT(lighter, pixels / 200) << "the lines should be fainter with gles";
    EXPECT_LT(darker, pixels / 1000) << "nothing should be darker with gles";
}

}  // namespace
}  // namespace demo
