#pragma once
// An RGBA picture in memory (top row first), and writing it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes, top row first

    Rgba at(int x, int y) const;
};

/// Writes image as an 8-bit RGBA PNG. False with error set to the reason
/// (the system's, or libpng's) on failure; a stop request abandons it.
bool writePng(const Image& image, const std::string& path, std::string& error);

}  // namespace demo
