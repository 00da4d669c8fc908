// demo-capture end to end: the real show, offscreen, on the simulated clock.
#include "capture/capture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <filesystem>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "base/frame_sections.h"
#include "capture/offscreen/frame_clock.h"
#include "capture/offscreen/offscreen_show.h"
#include "capture/output/image.h"
#include "shell/show.h"
#include "shell/tick_length.h"
#include "tests/support/capture_program.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/picture_difference.h"
#include "tests/support/pixel_count.h"
#include "tests/support/png_reader.h"
#include "tests/support/scratch_dir.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

using testing::readAll;
using testing::runCaptureProgram;

class CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing::scratchDirectory(DEMO_TEST_OUTPUT_DIR, "capture"); }
    fs::path dir;
};

TEST_F(CaptureTest, TwoCapturesOfTheSameRangeAreByteIdentical) {
    for (const std::string aa : {"1", "16"}) {
        SCOPED_TRACE("--aa " + aa);
        const std::string range =
            "--fps 10 --size 160x120 --from tick:30 --to tick:40 --aa " + aa + " --frames ";
        const fs::path a = dir / ("a" + aa);
        const fs::path b = dir / ("b" + aa);
        ASSERT_EQ(runCaptureProgram(range + a.string()), 0);
        ASSERT_EQ(runCaptureProgram(range + b.string()), 0);
        int frames = 0;
        for (const auto& entry : fs::directory_iterator(a)) {
            ++frames;
            EXPECT_TRUE(readAll(entry.path()) == readAll(b / entry.path().filename()))
                << entry.path().filename() << " differs between the two runs";
        }
        // Frames 15 to 19 at 10 fps: show times 1.5 s to 1.9 s.
        EXPECT_EQ(frames, 5);
        EXPECT_TRUE(fs::exists(a / "frame_000015.png"));
    }
}

// A picture changes only at a tick: at 60 fps two frames in three follow no
// new tick and are the picture before them again, written without drawing
// it, byte for byte what a capture at 20 fps writes at the same show time.
// What is drawn is counted by the drawing code's sections: the same pictures,
// the same sections.
TEST_F(CaptureTest, FramesAfterNoNewTickRepeatThePictureWithoutDrawingIt) {
    struct Run {
        const char* fps;
        fs::path dir;
        int sections = 0;
    };
    Run runs[] = {{"20", dir / "at20"}, {"60", dir / "at60"}};
    for (Run& run : runs) {
        struct Counter : FrameSectionListener {
            void enter(FrameSection) override { ++count; }
            void leave(FrameSection) override {}
            int count = 0;
        } counter;
        frameSectionListener = &counter;
        // One job: the pictures are drawn in this process, where the counter listens.
        const int status =
            captureMain({"--fps", run.fps, "--size", "160x120", "--from", "tick:700", "--to",
                         "tick:710", "--jobs", "1", "--frames", run.dir.string()});
        frameSectionListener = nullptr;
        ASSERT_EQ(status, 0) << run.fps;
        run.sections = counter.count;
    }
    // Ticks 700 … 709, each followed by a picture (34.3 s to 34.79 s). At
    // 60 fps each is drawn once, and the first once more (it leaves other GL
    // values than the new context had: see EveryFrameIsWhatDrawingEveryFrameGives);
    // drawing every frame would draw three times as much.
    EXPECT_GT(runs[0].sections, 10);
    EXPECT_GE(runs[1].sections, runs[0].sections);
    EXPECT_LT(runs[1].sections, runs[0].sections * 12 / 10) << "the same pictures drawn at 60 fps";
    int frames = 0, same = 0;
    for (std::int64_t k = 2058; k < 2088; ++k) {  // 60 fps: 34.3 s .. 34.8 s
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
        char before[32];
        std::snprintf(before, sizeof before, "frame_%06lld.png", static_cast<long long>(k - 1));
        const std::string bytes = readAll(runs[1].dir / name);
        ASSERT_FALSE(bytes.empty()) << name;
        ++frames;
        if (k > 2058) same += bytes == readAll(runs[1].dir / before);
        if (k % 3 == 0) {
            char at20[32];
            std::snprintf(at20, sizeof at20, "frame_%06lld.png", static_cast<long long>(k / 3));
            EXPECT_TRUE(bytes == readAll(runs[0].dir / at20)) << name << " against " << at20;
        }
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(same, 29 - 9) << "29 frames after the first, 9 of them after a new tick";
}

// Several processes, each ticking the show silently up to its chunks, write
// the same frames, video and sound as one, byte for byte.
TEST_F(CaptureTest, SeveralJobsWriteExactlyWhatOneWrites) {
    struct Case {
        const char* name;
        std::string range;
        const char* jobs;
        int frames;
        bool videoAndSound;
    };
    const Case cases[] = {
        // The fade from Torsion & Fractal into Metaballs; at 60 fps two frames
        // in three repeat the picture before them. Frames 1735 to 1940.
        {"fade", "--fps 60 --size 160x120 --from tick:590 --to tick:660 --aa 4", "4", 206, true},
        // Frame 1800 (90 s) starts the chunk of a job that last drew the
        // Tunnel, where one process had just drawn Spiral + Branches: the
        // spiral is lit with the normal the last text drawn left behind.
        {"history", "--fps 20 --size 160x120 --from 76 --to 100", "3", 480, false},
        // Smooth: every frame drawn at its own time, across the cut into
        // Metaballs, with --aa, a video and its sound.
        {"smooth-fade", "--smooth --fps 60 --size 160x120 --from tick:590 --to tick:660 --aa 4",
         "4", 206, true},
        // Smooth at 20 fps across Tunnel into Spiral + Branches, in three jobs.
        {"smooth-history", "--smooth --fps 20 --size 160x120 --from 76 --to 100", "3", 480, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* jobs : {"1", c.jobs}) {
            const fs::path run = dir / c.name / jobs;
            fs::create_directories(run);
            std::string outputs = " --frames " + (run / "frames").string();
            if (c.videoAndSound)
                outputs +=
                    " --video " + (run / "v.mp4").string() + " --audio " + (run / "a.wav").string();
            ASSERT_EQ(runCaptureProgram(c.range + " --jobs " + jobs + outputs), 0)
                << "--jobs " << jobs;
        }
        const fs::path one = dir / c.name / "1";
        const fs::path many = dir / c.name / c.jobs;
        int frames = 0;
        for (const auto& entry : fs::directory_iterator(one / "frames")) {
            ++frames;
            EXPECT_TRUE(readAll(entry.path()) == readAll(many / "frames" / entry.path().filename()))
                << entry.path().filename() << " differs between one job and " << c.jobs;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(std::distance(fs::directory_iterator(many / "frames"), {}), frames);
        for (const char* file : {"v.mp4", "a.wav"}) {
            if (!c.videoAndSound) continue;
            const std::string bytes = readAll(one / file);
            EXPECT_FALSE(bytes.empty()) << file;
            EXPECT_TRUE(bytes == readAll(many / file))
                << file << " differs between one job and " << c.jobs;
        }
    }
}

TEST_F(CaptureTest, BenchmarkTimesOneProcessAndRefusesJobs) {
    EXPECT_EQ(captureMain({"--benchmark", "--jobs", "2"}), 2);
}

// A picture also depends on the GL values the frame before it left (a line
// strip is lit with the current normal, which the last text drawn set). Where
// the first frame after a tick leaves other values than it found, the frame
// after it is drawn again; every frame of the capture is then what drawing
// every frame gives. Ticks 2458 to 2466 of Spiral + Branches hold such a
// tick.
TEST_F(CaptureTest, EveryFrameIsWhatDrawingEveryFrameGives) {
    const fs::path frames = dir / "frames";
    ASSERT_EQ(captureMain({"--fps", "60", "--size", "160x120", "--from", "tick:2458", "--to",
                           "tick:2466", "--jobs", "1", "--frames", frames.string()}),
              0);
    std::srand(1);  // rand() as a fresh process has it: the show draws from it
    OffscreenShow reference(160, 120);
    ASSERT_TRUE(reference.hasContext());
    reference.start();
    int repeatsUnlikeTheirFirst = 0;
    std::vector<std::uint8_t> firstOfTick;
    const std::int64_t first = frameAtOrAfter(2458 * kTickUs, 60);
    for (std::int64_t k = first; k < frameAtOrAfter(2466 * kTickUs, 60); ++k) {
        const bool newTick = reference.catchUp(frameMilliseconds(k, 60)) > 0 || k == first;
        reference.render();
        const Image drawn = reference.readFrame();
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
        ASSERT_TRUE(testing::readPng((frames / name).string()).rgba == drawn.rgba) << name;
        if (newTick)
            firstOfTick = drawn.rgba;
        else
            repeatsUnlikeTheirFirst += drawn.rgba != firstOfTick;
    }
    EXPECT_GT(repeatsUnlikeTheirFirst, 0)
        << "no frame of the range depends on the one before: the test needs another range";
}

// Progress lines come every few seconds of the run, so a slow or busy machine
// says some and a quick one none: any number of them may come first, each in
// the progress report's form; the last line says what was written.
TEST_F(CaptureTest, EndsWithOneLineSayingWhatWasWrittenItsSizeAndTheTime) {
    const fs::path frames = dir / "frames";
    const fs::path wav = dir / "a.wav";
    const std::string command =
        std::string(DEMO_CAPTURE_PROGRAM) + " --fps 10 --size 160x120 --from 1 --to 1.5 --frames " +
        frames.string() + " --audio " + wav.string() + " 2> " + (dir / "err.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string err = readAll(dir / "err.txt");
    ASSERT_FALSE(err.empty());
    ASSERT_EQ(err.back(), '\n') << err;
    const std::size_t lastStart = err.rfind('\n', err.size() - 2) + 1;  // 0 for a single line
    const std::string last = err.substr(lastStart);
    const std::regex progressLine(
        R"(demo-capture: [0-9]+/5 frames \([0-9]+%\), [0-9]+\.[0-9] fps, [^\n]*)");
    std::istringstream before(err.substr(0, lastStart));
    for (std::string line; std::getline(before, line);)
        EXPECT_TRUE(std::regex_match(line, progressLine)) << "not a progress line: " << line;
    const std::string start = "demo-capture: wrote " + frames.string() + " (5 frames, ";
    ASSERT_EQ(last.rfind(start, 0), 0u) << err;
    // 0.5 s of 16-bit stereo at 44100 Hz and the 44-byte header: 88.2 kB.
    EXPECT_NE(last.find(") and " + wav.string() + " (88.2 kB) in "), std::string::npos) << err;
    EXPECT_NE(last.find(" frames per second\n"), std::string::npos) << err;
}

TEST_F(CaptureTest, FirstFrameIsTheOpaqueWhiteOfTheFirstFadeIn) {
    const fs::path file = dir / "first.png";
    ASSERT_EQ(captureMain({"--frame", "0", file.string(), "--size", "200x150"}), 0);
    const Image image = testing::readPng(file.string());
    ASSERT_EQ(image.width, 200);
    for (auto [x, y] : {std::pair{0, 0}, {100, 75}, {199, 149}})
        EXPECT_EQ(image.at(x, y), (Rgba{255, 255, 255, 255})) << x << "," << y;
}

TEST_F(CaptureTest, FrameInTheMiddleOfTorsionAndFractalHasItsDarkGreyBackground) {
    const fs::path file = dir / "torsion.png";
    ASSERT_EQ(captureMain({"--frame", "15", file.string()}), 0);
    const Image image = testing::readPng(file.string());
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    for (auto [x, y] : {std::pair{799, 0}, {650, 10}})
        EXPECT_EQ(image.at(x, y), (Rgba{76, 76, 76, 255})) << x << "," << y;
}

TEST_F(CaptureTest, LastFrameOfTheShowIsTheCredits) {
    // The last frame drawn before the show's final tick is the credits' black
    // screen, the column gone past the top; 70 ticks earlier its last line,
    // the greeting "and YOU!", is still in view.
    const Rgba black{0, 0, 0, 255};
    const double lastMs = showTicks() * 49.0 - 1.0;
    const double earlierMs = (showTicks() - 70) * 49.0;
    const fs::path last = dir / "last.png";
    const fs::path earlier = dir / "earlier.png";
    ASSERT_EQ(captureMain({"--frame", std::to_string(lastMs / 1000.0), last.string()}), 0);
    ASSERT_EQ(captureMain({"--frame", std::to_string(earlierMs / 1000.0), earlier.string()}), 0);
    const Image image = testing::readPng(last.string());
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}})
        EXPECT_EQ(image.at(x, y), black) << x << "," << y;
    const Image greeting = testing::readPng(earlier.string());
    EXPECT_EQ(greeting.at(0, 599), black);
    EXPECT_GT(
        testing::countPixels(greeting, 0, 0, 800, 300, testing::differsFrom(black)).fraction(),
        0.002);
}

TEST_F(CaptureTest, VideoHasH264PictureAndAacSound) {
    const fs::path file = dir / "clip.mp4";
    ASSERT_EQ(runCaptureProgram("--from 1 --to 2 --size 320x240 --video " + file.string()), 0);
    ASSERT_TRUE(fs::exists(file));
    const fs::path probe = dir / "probe.txt";
    const std::string command =
        "ffprobe -v error -show_entries stream=codec_name,width,height "
        "-of csv=p=0 " +
        file.string() + " > " + probe.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readAll(probe), "h264,320,240\naac\n");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind(".partial", 0), std::string::npos)
            << "left behind: " << entry.path();
}

// The video's pictures are the captured ones: a frame decoded from it is
// close to the PNG of the same frame (colours, planes and range as
// tagged), as far as the encoding's losses allow.
TEST_F(CaptureTest, VideoFramesAreThePicturesInTheirTaggedColours) {
    const fs::path file = dir / "clip.mp4";
    const fs::path frames = dir / "frames";
    ASSERT_EQ(runCaptureProgram("--from 1 --to 2 --fps 10 --size 320x240 --video " + file.string() +
                                " --frames " + frames.string()),
              0);
    const fs::path tags = dir / "tags.txt";
    const std::string probe =
        "ffprobe -v error -select_streams v -show_entries stream=pix_fmt,color_space,color_range "
        "-of csv=p=0 " +
        file.string() + " > " + tags.string();
    ASSERT_EQ(std::system(probe.c_str()), 0);
    EXPECT_EQ(readAll(tags), "yuv420p,tv,smpte170m\n");
    const fs::path decoded = dir / "decoded.png";
    const std::string decode = "ffmpeg -v error -i " + file.string() +
                               " -vf 'select=eq(n\\,5)' -frames:v 1 " + decoded.string();
    ASSERT_EQ(std::system(decode.c_str()), 0);
    const Image fromVideo = testing::readPng(decoded.string());
    const Image captured = testing::readPng((frames / "frame_000015.png").string());
    const testing::PictureDifference d = testing::comparePictures(fromVideo, captured, 24);
    ASSERT_TRUE(d.sameSize);
    EXPECT_GT(d.psnr, 32.0) << d.summary(24);
    EXPECT_LT(d.fraction(), 0.02) << d.summary(24);
}

TEST_F(CaptureTest, VideoWithoutFfmpegSaysHowToInstallItAndWritesNothing) {
    const fs::path file = dir / "clip.mp4";
    const std::string command = "PATH=" + dir.string() + " " + DEMO_CAPTURE_PROGRAM + " --video " +
                                file.string() + " 2> " + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readAll(dir / "err.txt").find("apt-get install ffmpeg"), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(CaptureTest, AudioLengthMatchesTheRangeToTheSample) {
    const fs::path file = dir / "music.wav";
    ASSERT_EQ(captureMain({"--from", "1", "--to", "3.5", "--audio", file.string()}), 0);
    const std::string wav = readAll(file);
    ASSERT_GE(wav.size(), 44u);
    const std::size_t dataBytes = wav.size() - 44;
    EXPECT_EQ(dataBytes, static_cast<std::size_t>(2.5 * 44100) * 4);
}

// Only the pictures the show draws are drawn: at 20 fps every frame follows a
// new tick; at 60 fps only every third or so does.
TEST_F(CaptureTest, BenchmarkReportsThePicturesAndTicksOfTheRange) {
    struct Case {
        const char* fps;
        int frames;    // of the range, ticks 10 to 30 (0.49 s to 1.47 s)
        int pictures;  // the first, then one for each of ticks 11 … 29
    };
    struct SmoothCase : Case {
        bool smooth;
    };
    // Smooth, every frame is a picture of its own.
    const SmoothCase cases[] = {
        {{"20", 20, 20}, false}, {{"60", 59, 20}, false}, {{"60", 59, 59}, true}};
    for (const SmoothCase& c : cases) {
        SCOPED_TRACE(std::string(c.fps) + (c.smooth ? " smooth" : ""));
        ::testing::internal::CaptureStdout();
        std::vector<std::string> args = {"--benchmark", "--fps",   c.fps,  "--size", "160x120",
                                         "--from",      "tick:10", "--to", "tick:30"};
        if (c.smooth) args.push_back("--smooth");
        const int status = captureMain(args);
        const std::string report = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, 0);
        const std::string name = "\nTorsion & Fractal ";
        const std::size_t row = report.find(name);
        ASSERT_NE(row, std::string::npos) << report;
        std::istringstream fields(report.substr(row + name.size()));
        int pictures = 0;
        fields >> pictures;
        EXPECT_EQ(pictures, c.pictures) << report;
        EXPECT_NE(report.find("Pictures drawn: " + std::to_string(c.pictures) + " of the range's " +
                              std::to_string(c.frames) + " frames"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("s per second of show"), std::string::npos) << report;
        const std::size_t costliest = report.find("Costliest tick of the run: ");
        ASSERT_NE(costliest, std::string::npos) << report;
        const int tick = std::stoi(report.substr(report.find("at tick ", costliest) + 8));
        EXPECT_GE(tick, 10);
        EXPECT_LE(tick, 29);
        EXPECT_NE(report.find("160x120"), std::string::npos);
        EXPECT_NE(report.find("Start-up to the first frame"), std::string::npos);
        EXPECT_EQ(report.find("Driver floor"), std::string::npos);
        EXPECT_EQ(report.find("smooth: every frame drawn") != std::string::npos, c.smooth)
            << report;
    }
}

// A smooth 60 fps capture where everything moves: every frame a picture of
// its own, each the frame a smooth show draws at its exact show time; frame
// k × 147 falls on a tick (2.45 s), where α = 0 gives the tick before it.
TEST_F(CaptureTest, SmoothFramesAreEachAPictureOfTheirOwnShowTime) {
    const fs::path frames = dir / "smooth";
    // 0.6 s of Spiral + Branches from 98 s: frames 5880 to 5915.
    std::srand(1);  // both shows built with rand() as a fresh process has it
    ASSERT_EQ(captureMain({"--smooth", "--size", "160x120", "--from", "98", "--to", "98.6",
                           "--jobs", "1", "--frames", frames.string()}),
              0);
    std::srand(1);
    OffscreenShow reference(160, 120);
    ASSERT_TRUE(reference.hasContext());
    reference.start(nullptr, nullptr, true);
    std::string before;
    int frameCount = 0;
    for (std::int64_t k = 5880; k < 5916; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(k));
        const std::string bytes = readAll(frames / name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_NE(bytes, before) << name << " repeats the frame before it";
        before = bytes;
        ++frameCount;
        reference.catchUp(frameMilliseconds(k, 60));
        reference.render(frameBlend(k, 60, reference.tickedUpTo()));
        EXPECT_TRUE(testing::readPng((frames / name).string()).rgba == reference.readFrame().rgba)
            << name;
    }
    EXPECT_EQ(frameCount, 36);
    EXPECT_EQ(frameBlend(5880, 60, 98000), 0.0f) << "frame 5880 is 98 s, the time of tick 2000";
}

TEST_F(CaptureTest, BenchmarkWithFloorDrawsEachPictureTwiceAndComparesThem) {
    ::testing::internal::CaptureStdout();
    const int status = captureMain({"--benchmark", "--floor", "--fps", "20", "--size", "160x120",
                                    "--from", "tick:700", "--to", "tick:710"});
    const std::string report = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    const std::size_t table = report.find("Driver floor");
    ASSERT_NE(table, std::string::npos) << report;
    const std::string rows = report.substr(table);
    const std::size_t row = rows.find("\nMetaballs ");
    ASSERT_NE(row, std::string::npos) << report;
    std::istringstream fields(rows.substr(row + 11));
    int pictures = 0;
    fields >> pictures;
    EXPECT_EQ(pictures, 10) << report;
}

TEST_F(CaptureTest, BenchmarkWritesNoFiles) {
    EXPECT_EQ(captureMain({"--benchmark", "--frames", (dir / "frames").string()}), 2);
    EXPECT_FALSE(fs::exists(dir / "frames"));
}

}  // namespace
}  // namespace demo
