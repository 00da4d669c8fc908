/*
 * Checks which command lines the capture program accepts, in two stages: parsing the arguments
 * into options, then checking those options against the show's length and the file system. The
 * fixture's helper runs both in that order and returns the first reason for refusal, so the
 * accepting and refusing tables share one path. A last test goes through the program's main
 * function instead and looks at the exit code and at what is left in the scratch directory.
 */
#include "capture/capture_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "capture/capture.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

// This is 248.724 s, which is why --to 249 and --from 300 are refused below.
constexpr std::int64_t kShowUs = 248724000;  // 5076 ticks of 49 ms

TEST(CaptureOptions, DefaultsAreTheWholeShowAtSixtyFramesAndEightHundredBySixHundred) {
    std::string error;
    const auto options = parseCaptureOptions({"--frames", "out"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->fps, 60);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_EQ(options->fromUs, 0);
    // An end that was not given stays empty; the parser is not told the show's length and could
    // not fill it in.
    EXPECT_FALSE(options->toUs);
    EXPECT_EQ(options->aa, 1);
}

class CaptureInput : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("capture-options-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier run may have left under the same name, since the last test
        // compares the directory's whole contents.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // An ordinary file where a request wants a directory: --frames must refuse both it and a
        // path below it.
        std::ofstream(dir / "file") << "x";
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Parse and check; the one-line reason, or empty when accepted.
    std::string problem(std::vector<std::string> args) {
        std::string error;
        const auto options = parseCaptureOptions(args, error);
        if (!options) return error;
        return checkCaptureOptions(*options, kShowUs);
    }
    // An empty name gives the scratch directory itself, which the --audio case uses as a path that
    // can't be a file.
    std::string in(const char* name) { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(CaptureInput, AcceptsSensibleRequests) {
    // The sizes 1x1 and 7680x4320 are accepted, while 0 or one pixel more on a side is refused in
    // the next test. A --frames directory may lack its parents; a --video file may not.
    const std::vector<std::vector<std::string>> good = {
        {"--frames", in("frames")},
        {"--frames", in("new/deeper/frames"), "--fps", "25", "--size", "7680x4320"},
        {"--from", "10", "--to", "tick:300", "--audio", in("a.wav")},
        {"--frame", "5", in("one.png")},
        {"--video", in("v.mp4"), "--size", "1x1"},
        {"--frames", in("frames"), "--aa", "8"},
        {"--frame", "5", in("one.png"), "--aa", "1"},
    };
    for (const auto& args : good) EXPECT_EQ(problem(args), "") << args[0] << " " << args[1];
}

TEST_F(CaptureInput, RejectsBadInputWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--fps", "0", "--frames", in("f")},
        {"--fps", "x", "--frames", in("f")},
        {"--fps"},
        {"--size", "0x600", "--frames", in("f")},
        {"--size", "800x0", "--frames", in("f")},
        {"--size", "7681x600", "--frames", in("f")},
        {"--size", "800x4321", "--frames", in("f")},
        {"--size", "800", "--frames", in("f")},
        {"--aa", "3", "--frames", in("f")},
        {"--aa", "0", "--frames", in("f")},
        {"--aa", "16", "--frames", in("f")},
        {"--aa", "x", "--frames", in("f")},
        {"--aa"},
        {"--from", "-1", "--frames", in("f")},
        {"--from", "300", "--frames", in("f")},
        {"--to", "249", "--frames", in("f")},
        {"--from", "20", "--to", "10", "--frames", in("f")},
        {"--from", "10", "--to", "10", "--frames", in("f")},
        {"--frame", "300", in("one.png")},
        {"--frames", in("file")},          // exists, not a directory
        {"--frames", in("file/below")},    // cannot be created
        {"--frames", "/dev/null/x"},       // cannot be created
        {"--audio", in("")},               // a directory
        {"--video", in("missing/v.mp4")},  // no such directory
        {},                                // nothing to write
    };
    // The wording of the reason is left open. The empty request needs its own label because it has
    // no args[0] to print.
    for (const auto& args : bad)
        EXPECT_NE(problem(args), "") << (args.empty() ? "(none)" : args[0]);
}

TEST_F(CaptureInput, BadInputExitsWithTwoAndWritesNothing) {
    // The output names differ from case to case, so a leftover in the final comparison points to
    // the request that wrote it.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus", "--frames", in("a")},
        {"--fps", "0", "--frames", in("b")},
        {"--size", "0x0", "--frames", in("c")},
        {"--from", "20", "--to", "10", "--frames", in("d")},
        {"--frame", "1", in("e.png"), "--frames", in("e")},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(captureMain(args), 2) << args[0];
    }
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"file"});
}

}  // namespace
}  // namespace demo
