// RGBA to YUV 4:2:0 for the video encoder: BT.601 limited range, the planes
// in order, chroma from 2 x 2 blocks.
#include "capture/process/yuv420.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace demo {
namespace {

struct Colour {
    const char* name;
    std::uint8_t r, g, b;
    int y, u, v;  // BT.601, limited range
};

// The reference values of the standard's colour bars, rounded.
constexpr Colour kColours[] = {
    {"black", 0, 0, 0, 16, 128, 128},       {"white", 255, 255, 255, 235, 128, 128},
    {"red", 255, 0, 0, 81, 90, 240},        {"green", 0, 255, 0, 145, 54, 34},
    {"blue", 0, 0, 255, 41, 240, 110},      {"yellow", 255, 255, 0, 210, 16, 146},
    {"cyan", 0, 255, 255, 170, 166, 16},    {"magenta", 255, 0, 255, 106, 202, 222},
    {"grey", 128, 128, 128, 126, 128, 128},
};

std::vector<std::uint8_t> filled(int width, int height, std::uint8_t r, std::uint8_t g,
                                 std::uint8_t b) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

TEST(RgbaToYuv420, GivesEachColourItsStandardValuesInEveryPlane) {
    for (const Colour& c : kColours) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> yuv;
        rgbaToYuv420(filled(4, 2, c.r, c.g, c.b).data(), 4, 2, yuv);
        ASSERT_EQ(yuv.size(), 8u + 2u + 2u);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(yuv[i], c.y, 1) << "Y " << i;
        for (int i = 8; i < 10; ++i) EXPECT_NEAR(yuv[i], c.u, 1) << "Cb " << i;
        for (int i = 10; i < 12; ++i) EXPECT_NEAR(yuv[i], c.v, 1) << "Cr " << i;
    }
}

// A 4 x 4 picture: its top-left 2 x 2 block red and blue, the rest black.
// Only that block's chroma sample moves, to the mean of its four pixels;
// alpha changes nothing.
TEST(RgbaToYuv420, TakesEachChromaSampleFromItsOwnBlockAndIgnoresAlpha) {
    std::vector<std::uint8_t> rgba = filled(4, 4, 0, 0, 0);
    const auto set = [&](int x, int y, std::uint8_t r, std::uint8_t b, std::uint8_t a) {
        std::uint8_t* p = &rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
        p[0] = r;
        p[2] = b;
        p[3] = a;
    };
    set(0, 0, 255, 0, 0);
    set(1, 0, 255, 0, 7);
    set(0, 1, 0, 255, 255);
    set(1, 1, 0, 255, 0);
    std::vector<std::uint8_t> yuv;
    rgbaToYuv420(rgba.data(), 4, 4, yuv);
    ASSERT_EQ(yuv.size(), 16u + 4u + 4u);
    EXPECT_NEAR(yuv[0], 81, 1);  // red
    EXPECT_NEAR(yuv[4], 41, 1);  // blue, the next row
    EXPECT_EQ(yuv[2], 16);       // black
    // Cb and Cr of the block: the mean of red and blue, (90 + 240) / 2 and (240 + 110) / 2.
    EXPECT_NEAR(yuv[16], 165, 1);
    EXPECT_NEAR(yuv[20], 175, 1);
    for (int i : {17, 18, 19, 21, 22, 23}) EXPECT_EQ(yuv[i], 128) << i;
}

}  // namespace
}  // namespace demo
