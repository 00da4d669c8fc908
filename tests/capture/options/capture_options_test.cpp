/*
 * Checks how command-line arguments become capture options and which requests are refused before
 * any work starts. Most cases go through the fixture's problem(), which parses the arguments and
 * then checks the result against the show's length, giving one reason or an empty string. The last
 * two tests call captureMain instead, to pin the exit code, the printed line and what is left on
 * disk. Each fixture test works in a scratch directory that starts with one regular file, and the
 * later listings of that directory rely on this.
 */
#include "capture/options/capture_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "capture/capture.h"
#include "tests/support/scratch_dir.h"

namespace demo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Handed to checkCaptureOptions as the end of the show. The rejected --to of 249 seconds lies only
// 0.276 seconds past it.
constexpr std::int64_t kShowUs = 248724000;  // 5076 ticks of 49 ms

TEST(CaptureOptions, DefaultsAreTheWholeShowAtSixtyFramesAndEightHundredBySixHundred) {
    std::string error;
    const auto options = parseCaptureOptions({"--frames", "out"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->fps, 60);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_EQ(options->fromUs, 0);
    // Parsing is not given the show's length, so a missing --to stays unset instead of becoming
    // the end of the show.
    EXPECT_FALSE(options->toUs);
    EXPECT_EQ(options->aa, 1);
    EXPECT_EQ(options->renderer, GlContextKind::Gl1);
    EXPECT_FALSE(options->smooth);
    const auto smooth = parseCaptureOptions({"--frames", "out", "--smooth"}, error);
    ASSERT_TRUE(smooth) << error;
    EXPECT_TRUE(smooth->smooth);
}

TEST(CaptureOptions, RendererNamesTheContextAndDevice) {
    const struct {
        const char* name;
        GlContextKind kind;
    } cases[] = {{"gl1", GlContextKind::Gl1}, {"gles", GlContextKind::Gles3}};
    for (const auto& c : cases) {
        std::string error;
        const auto options = parseCaptureOptions({"--renderer", c.name, "--frames", "out"}, error);
        ASSERT_TRUE(options) << c.name << ": " << error;
        EXPECT_EQ(options->renderer, c.kind) << c.name;
    }
}

class CaptureInput : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directories.
        dir = testing::scratchDirectory(fs::temp_directory_path(),
                                        "capture-options-" + std::to_string(getpid()));
        // Stands in for a path that exists but is no directory, and is the one entry expected
        // after runs that must write nothing. The temporary stream closes at the end of the
        // statement, so the byte is on disk before the test body starts.
        std::ofstream(dir / "file") << "x";
    }
    // remove_all deletes symbolic links themselves without following them, so the dangling and
    // looping links made below are no obstacle. An immutable file would be, which is why its flag
    // must be cleared first.
    void TearDown() override { fs::remove_all(dir); }

    /// Parse and check; the one-line reason, or empty when accepted.
    std::string problem(std::vector<std::string> args) {
        std::string error;
        const auto options = parseCaptureOptions(args, error);
        if (!options) return error;
        // Reached only when parsing succeeded, so a reason can come from either stage and the
        // callers need not know which.
        return checkCaptureOptions(*options, kShowUs);
    }
    // An empty name gives the directory with a trailing slash, so in("") serves both as a
    // directory path and as a prefix to which a file name can be added.
    std::string in(const char* name) { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(CaptureInput, AcceptsSensibleRequests) {
    // Several cases sit on a limit whose other side is refused below: 7680x4320 against 7681 or
    // 4321, and 64 jobs against 65. Missing parent directories are accepted for --frames but not
    // for --video. tick:300 is 300 * 49 ms = 14.7 s, so it lies after --from 10.
    const std::vector<std::vector<std::string>> good = {
        {"--frames", in("frames")},
        {"--frames", in("new/deeper/frames"), "--fps", "25", "--size", "7680x4320"},
        {"--from", "10", "--to", "tick:300", "--audio", in("a.wav")},
        {"--frame", "5", in("one.png")},
        {"--video", in("v.mp4"), "--size", "2x2"},
        {"--frames", in("frames"), "--aa", "4"},
        {"--frames", in("frames"), "--aa", "16"},
        {"--frames", in("frames"), "--aa", "64"},
        {"--frame", "5", in("one.png"), "--aa", "1"},
        {"--benchmark", "--floor"},
        {"--benchmark", "--smooth"},
        {"--frames", in("frames"), "--smooth", "--jobs", "4", "--aa", "4"},
        {"--frame", "5", in("one.png"), "--smooth"},
        {"--video", in("v.mp4"), "--smooth", "--from", "60"},
        {"--frames", in("frames"), "--jobs", "1"},
        {"--video", in("v.mp4"), "--jobs", "64"},
    };
    // Printing args[1] requires that a case added to this table has at least two arguments.
    for (const auto& args : good) EXPECT_EQ(problem(args), "") << args[0] << " " << args[1];
}

TEST_F(CaptureInput, RejectsBadInputWithAReason) {
    // Equal --from and --to are refused because the range excludes its end and would be empty.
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
        {"--aa", "2", "--frames", in("f")},  // samples per pixel: not a square
        {"--aa", "8", "--frames", in("f")},
        {"--aa", "256", "--frames", in("f")},
        {"--aa", "x", "--frames", in("f")},
        {"--aa"},
        {"--floor", "--frames", in("f")},        // a benchmark's option
        {"--benchmark", "--floor", "--smooth"},  // the floor of stepped pictures
        {"--jobs", "0", "--frames", in("f")},
        {"--jobs", "65", "--frames", in("f")},
        {"--jobs", "two", "--frames", in("f")},
        {"--jobs", "--frames", in("f")},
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
    // The last case has no arguments, so args[0] may be read only after the test for empty.
    for (const auto& args : bad)
        EXPECT_NE(problem(args), "") << (args.empty() ? "(none)" : args[0]);
}

// What used to be found only after the work, or not at all.
TEST_F(CaptureInput, RefusesUpFrontWhatWouldFailLate) {
    std::ofstream(dir / "x.mp4") << "old";
    // The link gives one file two different names, so a comparison of the path texts alone would
    // miss that sound and video go to the same place.
    fs::create_symlink(in("x.mp4"), in("link-to-x.mp4"));
    // One byte over the 255 a file name may have. It is used both as a last name and as a
    // directory in the middle of a path, so checking only the final part would not be enough.
    const std::string tooLong(256, 'a');
    // Each reason is a part of the expected message, which leaves the rest of its wording free.
    // For the ranges without a frame, frames at 60 fps fall at 0 and about 16.7 ms, so none lies
    // between 1 and 2 ms.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--frame", "5", "--help"}, "--frame needs a file name, not the option '--help'"},
        {{"--video", "--help"}, "--video needs a file name, not the option '--help'"},
        {{"--audio", "-x.wav"}, "as ./-x.wav"},
        {{"--frames", ""}, "--frames needs a file name, not an empty one"},
        {{"--aa", "3", "--frames", in("f")}, "--aa must be 1, 4, 16 or 64, not '3'"},
        {{"--renderer", "gl2", "--frames", in("f")}, "--renderer must be gl1 or gles, not 'gl2'"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--video", in("v.mp4"), "--size", "161x120"}, "even width and height, not 161x120"},
        {{"--audio", in("x.mp4"), "--video", in("x.mp4")}, "name the same file"},
        {{"--audio", in("x.mp4"), "--video", in("link-to-x.mp4")}, "name the same file"},
        {{"--from", "0.001", "--to", "0.002", "--frames", in("f")}, "holds no frame at 60 fps"},
        {{"--from", "0.001", "--to", "0.002", "--video", in("v.mp4")}, "holds no frame"},
        {{"--from", "0.00001", "--to", "0.00002", "--audio", in("a.wav")}, "holds no sound"},
        {{"--audio", in("") + tooLong + ".wav"}, "longer than 255 bytes"},
        {{"--frames", in("d/") + tooLong + "/e"}, "longer than 255 bytes"},
        {{"--frame", "5", in("one.png"), "--audio", in("a.wav")}, "--frame writes one picture"},
        {{"--benchmark", "--frames", in("f")}, "--benchmark writes no files"},
        {{"--benchmark", "--frame", "5", in("one.png")}, "--benchmark writes no files"},
        {{"--benchmark", "--jobs", "2"}, "--benchmark times one process"},
    };
    for (const auto& c : cases) EXPECT_THAT(problem(c.args), HasSubstr(c.reason)) << c.reason;
}

TEST_F(CaptureInput, BadInputExitsWithTwoAndWritesNothing) {
    // The cases use different output names, so a stray entry in the listing below points to the
    // run that made it.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus", "--frames", in("a")},
        {"--fps", "0", "--frames", in("b")},
        {"--size", "0x0", "--frames", in("c")},
        {"--from", "20", "--to", "10", "--frames", in("d")},
        {"--frame", "1", in("e.png"), "--frames", in("e")},
        {"--aa", "3", "--frames", in("f")},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(captureMain(args), 2) << args[0];
    }
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
    // Comparing the whole listing also catches output directories that were created and left
    // empty.
    EXPECT_EQ(left, std::vector<fs::path>{"file"});
}

/// Sets or clears the immutable flag (chattr +i); false where not allowed.
bool setImmutable(const fs::path& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes. If reading fails,
    // the && below skips the write, which would otherwise replace the file's other flags with a
    // value built from zero.
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// Places that are no place for a new regular file, for every output: the run
// is refused before any work (exit 2, one line) and the place is left as it
// was. An immutable file (chattr +i) is tried where this user may set it.
TEST_F(CaptureInput, BadPathsAreRefusedForEveryOutputAndLeftAlone) {
    // Opening a FIFO for writing normally waits for a reader, so a run that got as far as opening
    // this one would hang instead of failing.
    ASSERT_EQ(mkfifo(in("fifo").c_str(), 0644), 0);
    // Opening such a link for writing could create its missing target. The final listing has no
    // "nothing" in it, which shows that this did not happen.
    fs::create_symlink(in("nothing"), in("dangling"));
    // A link to itself can never be resolved, so looking it up gives an error other than "not
    // found".
    fs::create_symlink(in("loop"), in("loop"));
    std::ofstream(dir / "frozen") << "x";
    const bool frozen = setImmutable(dir / "frozen", true);
    // Setting the flag needs a privilege and a file system that supports it. The test report
    // records whether the case ran, since a skipped one would otherwise go unnoticed.
    RecordProperty("immutable_file_tried", frozen ? "yes" : "no");
    std::vector<std::string> places = {in("fifo"),
                                       "/dev/null",
                                       "/dev/full",
                                       in("dangling"),
                                       in("loop"),
                                       in("") + std::string(256, 'n'),
                                       "/proc/demo-capture-test/x"};
    if (frozen) places.push_back(in("frozen"));
    for (const std::string& place : places) {
        // Seven places with four kinds of output make 28 runs, or 32 with the immutable file.
        const std::vector<std::vector<std::string>> outputs = {
            {"--frame", "1", place}, {"--audio", place}, {"--video", place}, {"--frames", place}};
        for (const auto& args : outputs) {
            ::testing::internal::CaptureStderr();
            const int code = captureMain(args);
            const std::string said = ::testing::internal::GetCapturedStderr();
            // These checks must not end the test early: the immutable flag is cleared after the
            // loop, and without that TearDown could not delete the file.
            EXPECT_EQ(code, 2) << args[0] << " " << place;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(said.rfind("demo-capture: ", 0), 0u) << said;
        }
    }
    if (frozen) setImmutable(dir / "frozen", false);
    EXPECT_TRUE(fs::is_fifo(in("fifo")));
    EXPECT_TRUE(fs::is_symlink(in("dangling")));
    // A writer that removes or renames over its target could replace the device with a regular
    // file, given enough rights.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    // "frozen" is listed whether or not the flag could be set, because the file itself is created
    // in both cases.
    EXPECT_EQ(left, (std::vector<std::string>{"dangling", "fifo", "file", "frozen", "loop"}));
}

}  // namespace
}  // namespace demo
