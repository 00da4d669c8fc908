// What demo-capture says: one line each, in its own words, never glued to
// the progress bar, and never the libraries' own lines.
#include "capture/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "capture/image.h"
#include "capture/wav_writer.h"

namespace demo {
namespace {

TEST(CaptureMessages, AMessageEndsTheProgressBarItFollows) {
    ::testing::internal::CaptureStderr();
    sayProgress("[###---] 1/2 frames", true);
    sayProgress("[######] 2/2 frames", true);
    say("cannot write x.png: No space left on device");
    say("second");
    endProgressLine();  // nothing left open: nothing written
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\r[###---] 1/2 frames\r[######] 2/2 frames\n"
              "demo-capture: cannot write x.png: No space left on device\n"
              "demo-capture: second\n");
}

// /dev/full takes the file and refuses its bytes, as a full disk does.
TEST(CaptureMessages, WritersOnAFullDiskGiveTheSystemsReasonAndSayNothing) {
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
