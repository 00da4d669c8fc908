// demo-capture --renderer gles against --renderer gl1: the same show. At ten
// ticks across all six effects and their fades, at 800 × 600, at most 1 % of
// the pixels may differ by more than 10 % of full scale. The pairs and a
// picture of their differences stay in the test output (renderer-match/)
// for a look, and each tick prints its figures and PSNR. With --aa the
// OpenGL ES 3 device's lines stay one pixel wide, so there they are fainter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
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

/// The frame at tick of renderer (gl1 or gles) with extra options, read back.
Image frameOf(int tick, const std::string& renderer, const std::string& name,
              const std::string& extra = "") {
    const fs::path file = outputDirectory() / (name + ".png");
    fs::remove(file);
    EXPECT_EQ(runCaptureProgram("--renderer " + renderer + " --frame tick:" + std::to_string(tick) +
                                " " + file.string() + " " + extra),
              0)
        << name;
    return testing::readPng(file.string());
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

class RendererMatch : public ::testing::TestWithParam<int> {};

TEST_P(RendererMatch, GlesDrawsTheFrameGl1Draws) {
    const int tick = GetParam();
    const std::string name = "tick_" + std::to_string(tick);
    const Image gl1 = frameOf(tick, "gl1", name + "_gl1");
    const Image gles = frameOf(tick, "gles", name + "_gles");
    ASSERT_EQ(gl1.width, 800);
    ASSERT_EQ(gl1.height, 600);
    std::string error;
    EXPECT_TRUE(writePng(testing::differencePicture(gl1, gles),
                         (outputDirectory() / (name + "_difference.png")).string(), error))
        << error;
    const PictureDifference d = comparePictures(gl1, gles, kTenPercent);
    std::printf("tick %d: %s\n", tick, d.summary(kTenPercent).c_str());
    RecordProperty("psnr_db", std::to_string(d.psnr));
    RecordProperty("differing_pixels", std::to_string(d.differing));
    EXPECT_TRUE(d.sameSize);
    EXPECT_LE(d.fraction(), 0.01) << "tick " << tick << ": " << d.summary(kTenPercent);
}

// Torsion & Fractal 0-620, Metaballs 621-1341, Tunnel 1342-1762,
// Spiral + Branches 1763-2483, 3D Plasma 2484-3104, Credits 3105-5075; each
// effect opened by a flash and closed by a fade.
INSTANTIATE_TEST_SUITE_P(Show, RendererMatch,
                         ::testing::Values(5, 300, 615, 640, 1000, 1343, 1800, 2500, 3200, 4000),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "tick_" + std::to_string(info.param);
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
