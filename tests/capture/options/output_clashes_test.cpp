// Outputs of one run that would overwrite or mislabel each other are refused
// before any work (exit 2, one line, nothing made), however their names are
// spelt: relative or not, through "." and "..", a symlinked directory, a
// second hard link, the --frames directory and the names of its frames.
// Outputs that only lie side by side are accepted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "capture/capture.h"
#include "capture/options/capture_options.h"
#include "tests/support/scratch_dir.h"

namespace demo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::int64_t kShowUs = 248724000;  // 5076 ticks of 49 ms

/// Runs in a scratch directory of its own, the current directory while it
/// runs, holding: real/ and linkdir -> real, frames/ with one frame and
/// framelink -> frames, a.wav with a second name hard.mp4, kept.wav a second
/// name of frames/frame_000003.png.
class OutputClashes : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::scratchDirectory(fs::temp_directory_path(),
                                        "output-clashes-" + std::to_string(getpid()));
        before = fs::current_path();
        fs::current_path(dir);
        fs::create_directories("real");
        fs::create_directory_symlink("real", "linkdir");
        fs::create_directories("frames");
        std::ofstream("frames/frame_000003.png") << "png";
        fs::create_hard_link("frames/frame_000003.png", "kept.wav");
        fs::create_directory_symlink("frames", "framelink");
        std::ofstream("a.wav") << "wav";
        fs::create_hard_link("a.wav", "hard.mp4");
    }
    void TearDown() override {
        fs::current_path(before);
        fs::remove_all(dir);
    }

    /// Parse and check; the one-line reason, or empty when accepted.
    static std::string problem(const std::vector<std::string>& args) {
        std::string error;
        const auto options = parseCaptureOptions(args, error);
        if (!options) return error;
        return checkCaptureOptions(*options, kShowUs);
    }
    /// Every name below the scratch directory.
    std::set<std::string> everything() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            names.insert(entry.path().lexically_relative(dir).string());
        return names;
    }

    fs::path dir;
    fs::path before;
};

TEST_F(OutputClashes, AreRefusedBeforeAnyWorkWithOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        // Two files, neither there yet, spelt apart.
        {{"--audio", "v.mp4", "--video", "./v.mp4"}, "--audio and --video name the same file"},
        {{"--audio", "real/../v.mp4", "--video", "v.mp4"}, "name the same file"},
        {{"--audio", "linkdir/v.mp4", "--video", "real/v.mp4"}, "name the same file"},
        {{"--audio", dir.string() + "/v.mp4", "--video", "v.mp4"}, "name the same file"},
        // Two names of one file.
        {{"--audio", "a.wav", "--video", "hard.mp4"}, "name the same file"},
        {{"--audio", "linkdir/../a.wav", "--video", "./hard.mp4"}, "name the same file"},
        // The frames directory and a file.
        {{"--frames", "w.mp4", "--video", "w.mp4"}, "--frames and --video name the same place"},
        {{"--frames", "./w.mp4/", "--audio", "w.mp4"}, "--frames and --audio name the same place"},
        {{"--frames", "real/w.mp4", "--video", "linkdir/w.mp4"}, "name the same place"},
        {{"--video", "x.mp4", "--frames", "x.mp4/f"}, "--frames x.mp4/f lies inside --video x.mp4"},
        {{"--audio", "s.wav", "--video", "v.mp4", "--frames", "./v.mp4"}, "same place, v.mp4"},
        // A file at a frame's name, or one that already is a frame.
        {{"--frames", "frames", "--audio", "frames/frame_000010.png"}, "the name of a frame"},
        {{"--frames", "framelink", "--video", "frames/frame_000003.png"}, "the name of a frame"},
        {{"--frames", "frames/", "--audio", "real/../framelink/frame_123456.png"},
         "the name of a frame"},
        {{"--frames", "frames", "--audio", "kept.wav"}, "kept.wav is a frame already in"},
    };
    const std::set<std::string> was = everything();
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        EXPECT_THAT(problem(c.args), HasSubstr(c.reason));
        // A short, small range: a clash let through fails quickly.
        std::vector<std::string> run = c.args;
        run.insert(run.end(), {"--to", "0.1", "--size", "16x12"});
        ::testing::internal::CaptureStderr();
        const int code = captureMain(run);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(everything(), was) << "made or removed something";
    }
}

TEST_F(OutputClashes, OutputsSideBySideAreAccepted) {
    const std::vector<std::vector<std::string>> cases = {
        {"--audio", "a.mp4.wav", "--video", "a.mp4"},
        {"--audio", "real/v.wav", "--video", "linkdir/v.mp4"},
        {"--frames", ".", "--video", "show.mp4"},
        {"--frames", "frames", "--audio", "frames/music.wav"},
        {"--frames", "frames", "--audio", "frames/frame_000010.png.wav"},
        {"--frames", "frames", "--audio", "frames/frame_12.png"},
        {"--frames", "frames", "--video", "real/frame_000003.png"},
        {"--frames", "frames/inner", "--video", "frames/v.mp4"},
        {"--frames", "new", "--audio", "a.wav"},  // hard.mp4 is a.wav, but no frame
    };
    for (const auto& args : cases) {
        std::string line;
        for (const std::string& arg : args) line += arg + " ";
        EXPECT_EQ(problem(args), "") << line;
    }
}

}  // namespace
}  // namespace demo
