#pragma once
// RGBA pictures as the planar YUV 4:2:0 frames the video encoder takes:
// ITU-R BT.601 coefficients, limited range (Y 16–235, Cb and Cr 16–240),
// each chroma sample the mean of a 2 × 2 block. Integer arithmetic only, so
// every machine gives the same bytes; done here rather than in ffmpeg,
// whose bit-exact conversion runs in one thread and held 1920 × 1080
// captures to 45 frames a second.
#include <cstdint>
#include <vector>

namespace demo {

/// Converts a width × height RGBA picture (top row first; alpha ignored)
/// into out: the Y plane (width × height bytes), then Cb, then Cr (each
/// width/2 × height/2). width and height must be even.
void rgbaToYuv420(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>& out);

}  // namespace demo
