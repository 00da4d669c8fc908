// demo-capture --aa: the default pictures untouched, smoother edges with it,
// the same overall look, and sizes the driver cannot draw refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "capture/output/image.h"
#include "tests/support/capture_program.h"
#include "tests/support/png_reader.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

using testing::readAll;
using testing::runCaptureProgram;

/// Mean over the picture of the squared colour steps to the right and lower
/// neighbours (levels² per pixel): stair-stepped edges and crawling lines
/// are where it comes from.
double edgeEnergy(const Image& image) {
    double sum = 0.0;
    for (int y = 0; y + 1 < image.height; ++y) {
        for (int x = 0; x + 1 < image.width; ++x) {
            const Rgba p = image.at(x, y);
            for (const Rgba q : {image.at(x + 1, y), image.at(x, y + 1)}) {
                for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b})
                    sum += static_cast<double>(d) * d;
            }
        }
    }
    return sum / (static_cast<double>(image.width) * image.height);
}

/// Mean level (0..255) of the red, green and blue channels.
double meanLevel(const Image& image) {
    double sum = 0.0;
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        if (i % 4 != 3) sum += image.rgba[i];
    return sum / (static_cast<double>(image.rgba.size()) * 3 / 4);
}

class AntialiasedCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            fs::path(DEMO_TEST_OUTPUT_DIR) /
            ("aa-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    /// The frame at time (seconds or tick:N) at 400 × 300 with extra options.
    fs::path frame(const std::string& time, const std::string& name, const std::string& extra) {
        const fs::path file = dir / (name + ".png");
        EXPECT_EQ(
            runCaptureProgram("--frame " + time + " " + file.string() + " --size 400x300 " + extra),
            0)
            << name;
        return file;
    }
    fs::path dir;
};

TEST_F(AntialiasedCapture, AaOneIsTheDefaultPictureByteForByte) {
    for (const char* time : {"tick:1000", "tick:2200", "tick:640"}) {
        EXPECT_EQ(readAll(frame(time, "default", "")), readAll(frame(time, "aa1", "--aa 1")))
            << time;
    }
}

TEST_F(AntialiasedCapture, SixteenSamplesSmoothEdgesAndKeepTheLook) {
    struct Case {
        const char* name;
        const char* time;
        double mostEnergyKept;  // --aa 16 energy / --aa 1 energy at most
    };
    const Case cases[] = {
        {"spiral-branches", "tick:2200", 0.7},  // one-pixel lines and tube silhouettes
        {"spiral-edge-on", "tick:2100", 0.7},   // the lines bunched into moiré bands
        {"metaballs", "tick:1000", 0.8},        // blob silhouettes and letters
        {"fade-to-white", "tick:615", 0.8},     // Torsion & Fractal under the overlay
        {"credits", "tick:4000", 0.8},          // text slabs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image plain =
            testing::readPng(frame(c.time, c.name + std::string("-1"), "").string());
        const Image smooth =
            testing::readPng(frame(c.time, c.name + std::string("-16"), "--aa 16").string());
        ASSERT_EQ(plain.width, 400);
        ASSERT_EQ(smooth.width, 400);
        EXPECT_LT(edgeEnergy(smooth), c.mostEnergyKept * edgeEnergy(plain));
        // Fades, blending, lines and the overlay weigh as much as without it.
        EXPECT_NEAR(meanLevel(smooth), meanLevel(plain), 1.5);
    }
}

TEST_F(AntialiasedCapture, SizeTheDriverCannotDrawExitsWithTwoAndWritesNothing) {
    const fs::path file = dir / "big.png";
    EXPECT_EQ(runCaptureProgram("--frame 1 " + file.string() + " --size 7680x4320 --aa 16"), 2);
    EXPECT_EQ(
        runCaptureProgram("--frames " + (dir / "frames").string() + " --audio " +
                          (dir / "a.wav").string() + " --from 1 --to 2 --size 3840x2160 --aa 64"),
        2);
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace demo
