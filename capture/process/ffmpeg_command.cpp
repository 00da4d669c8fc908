#include "capture/process/ffmpeg_command.h"

namespace demo {

namespace {

// x264's threads: fixed, as its bitstream depends on how many there are
// (never on the cores). Its lookahead, one thread by default, held a
// 1920 x 1080 60 fps capture to 45 frames a second on 15 cores; sixteen
// threads with four of them looking ahead encode about twice as fast
// there, 1.5 times at 800 x 600, and faster on four cores too.
constexpr int kEncoderThreads = 16;
constexpr int kLookaheadThreads = 4;

// x264's instruction sets: on x86-64 those of every such processor (SSE2);
// x264's own choice takes the newest the processor has, and SSSE3 and
// AVX-512 each give other bytes. Elsewhere x264 chooses.
#if defined(__x86_64__)
constexpr const char* kX264InstructionSets = ":asm=SSE2";
#else
constexpr const char* kX264InstructionSets = "";
#endif

}  // namespace

std::vector<std::string> ffmpegCommand(const std::string& outputPath, int width, int height,
                                       int fps, const std::string& audioPath) {
    const std::string threads = std::to_string(kEncoderThreads);
    // -xerror: a failed write of the file (a full disk) is an exit code, not
    // only a message. The frames come as YUV 4:2:0 already (yuv420.h), so
    // ffmpeg converts nothing.
    std::vector<std::string> args = {"ffmpeg",
                                     "-loglevel",
                                     "error",
                                     "-xerror",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "yuv420p",
                                     "-s",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "-r",
                                     std::to_string(fps),
                                     "-i",
                                     "pipe:0"};
    if (!audioPath.empty()) args.insert(args.end(), {"-i", "file:" + audioPath});
    // Tagged as what the frames are (BT.601, limited range), so that a
    // player does not take a high-definition video for BT.709. x264 with a
    // fixed number of threads (lookahead and sliced threads too) and fixed
    // instruction sets.
    args.insert(args.end(), {"-colorspace", "smpte170m", "-color_range", "tv"});
    args.insert(args.end(),
                {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-crf", "18",
                 "-threads", threads, "-x264-params",
                 "threads=" + threads + ":lookahead-threads=" + std::to_string(kLookaheadThreads) +
                     ":sliced-threads=0" + kX264InstructionSets});
    // ffmpeg's AAC encoder has no threads, and its SIMD code writes what its
    // C code writes (-cpuflags 0 gives the same bytes).
    if (!audioPath.empty()) args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k"});
    args.insert(args.end(), {"-f", "mp4", "file:" + outputPath});
    return args;
}

}  // namespace demo
