#include "capture/process/ffmpeg_command.h"

namespace demo {

namespace {

// x264's threads: fixed, as its bitstream depends on how many there are.
// Eight keep an 800 x 600 capture about as fast as x264's own choice (one
// and a half per core) on 15 cores, and cost little where there are fewer.
constexpr int kEncoderThreads = 8;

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
    // only a message. -filter_threads 1: the RGBA to YUV conversion in one
    // thread, not as many as there are cores.
    std::vector<std::string> args = {"ffmpeg",
                                     "-loglevel",
                                     "error",
                                     "-xerror",
                                     "-y",
                                     "-filter_threads",
                                     "1",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgba",
                                     "-s",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "-r",
                                     std::to_string(fps),
                                     "-i",
                                     "pipe:0"};
    if (!audioPath.empty()) args.insert(args.end(), {"-i", "file:" + audioPath});
    // The conversion exactly as its C code does it: its SIMD code for this
    // processor rounds otherwise, and only the bit-exact routines are kept.
    args.insert(args.end(), {"-sws_flags", "bicubic+accurate_rnd+bitexact"});
    // x264 with a fixed number of threads (lookahead and sliced threads
    // too) and fixed instruction sets.
    args.insert(args.end(), {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-crf",
                             "18", "-threads", threads, "-x264-params",
                             "threads=" + threads + ":lookahead-threads=1:sliced-threads=0" +
                                 kX264InstructionSets});
    // ffmpeg's AAC encoder has no threads, and its SIMD code writes what its
    // C code writes (-cpuflags 0 gives the same bytes).
    if (!audioPath.empty()) args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k"});
    args.insert(args.end(), {"-f", "mp4", "file:" + outputPath});
    return args;
}

}  // namespace demo
