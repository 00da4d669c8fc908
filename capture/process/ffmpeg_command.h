#pragma once
// The ffmpeg command line of a video: raw YUV 4:2:0 frames on its standard input
// and an optional WAV, encoded as H.264 (libx264) and AAC into MP4. Every
// setting that ffmpeg and libx264 would otherwise take from the machine (the
// number of cores, the processor's instruction sets) is fixed, so that the
// same frames make the same bytes on any x86-64 machine with the same ffmpeg
// and libx264. Every path is handed over with the "file:" protocol, so that
// ffmpeg takes it literally (not "-x.mp4" as an option, nor "a:b.mp4" or
// "pipe:d/v.mp4" as a protocol).
#include <string>
#include <vector>

namespace demo {

/// The arguments (args[0] = "ffmpeg") that make ffmpeg write an MP4 at
/// outputPath from width × height frames at fps; audioPath may be empty.
std::vector<std::string> ffmpegCommand(const std::string& outputPath, int width, int height,
                                       int fps, const std::string& audioPath);

}  // namespace demo
