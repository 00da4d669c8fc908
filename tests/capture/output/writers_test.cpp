// The PNG and WAV writers on a full disk: the system's reason comes back for
// demo-capture's one line, and the libraries say nothing of their own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "capture/output/image.h"
#include "capture/output/wav_writer.h"

namespace demo {
namespace {

// /dev/full takes the file and refuses its bytes, as a full disk does.
TEST(CaptureWriters, OnAFullDiskGiveTheSystemsReasonAndSayNothing) {
    Image image;
    image.width = 64;
    image.height = 64;
    image.rgba.assign(64 * 64 * 4, 200);
    const std::vector<std::int16_t> sound(2 * 44100, 100);
    const std::string full = std::strerror(ENOSPC);

    ::testing::internal::CaptureStderr();
    std::string pngError;
    const bool png = writePng(image, "/dev/full", pngError);
    std::string wavError;
    WavWriter wav;
    const bool wavOk = wav.open("/dev/full", 44100, 44100, wavError) &&
                       wav.write(sound.data(), 44100, wavError) && wav.close(wavError);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "libpng's own line";
    EXPECT_FALSE(png);
    EXPECT_EQ(pngError, full);
    EXPECT_FALSE(wavOk);
    EXPECT_EQ(wavError, full);
}

}  // namespace
}  // namespace demo
