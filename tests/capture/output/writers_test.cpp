// The PNG and WAV writers on a full disk: the system's reason comes back for
// demo-capture's one line, and the libraries say nothing of their own. A
// picture shown by several frames is written as complete files of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "capture/output/image.h"
#include "capture/output/png_sequence_writer.h"
#include "capture/output/wav_writer.h"
#include "platform/file_system.h"
#include "tests/support/capture_program.h"
#include "tests/support/scratch_dir.h"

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

// The bytes are encoded once; each frame's file is still a file of its own,
// not a link to the first: changing one leaves the others.
TEST(CaptureWriters, APictureShownByManyFramesIsACompleteFileUnderEachName) {
    namespace fs = std::filesystem;
    const fs::path dir =
        testing::scratchDirectory(fs::temp_directory_path(), "writers-" + std::to_string(getpid()));
    auto image = std::make_shared<Image>();
    image->width = 48;
    image->height = 32;
    for (int i = 0; i < 48 * 32 * 4; ++i) image->rgba.push_back(static_cast<std::uint8_t>(i));
    std::vector<std::string> paths;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        paths.push_back((dir / name).string());
    {
        PngSequenceWriter pngs(2);
        ASSERT_TRUE(pngs.write(image, paths));
        ASSERT_TRUE(pngs.finish()) << pngs.error();
    }
    const std::string bytes = testing::readAll(paths[0]);
    EXPECT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::error_code unknown;
    const auto first = fileFacts(paths[0], true, unknown);
    ASSERT_TRUE(first);
    for (std::size_t i = 1; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(testing::readAll(paths[i]), bytes);
        const auto copy = fileFacts(paths[i], true, unknown);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->inode, first->inode);
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    EXPECT_EQ(names.size(), paths.size()) << "a temporary file is left";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace demo
