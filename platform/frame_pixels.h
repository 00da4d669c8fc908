#pragma once
// Reading a rendered frame back from the current GL context, for tests and
// frame capture on every backend.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace demo {

/// Which colour buffer a frame is read from: the back buffer of a
/// double-buffered window (before the swap), the only buffer of a memory bitmap.
enum class FrameBuffer { Back, Front };

/// Copies the width × height pixels of buffer as top-down RGBA rows
/// (width × height × 4 bytes) into rgba. False when there is nothing to read.
bool readFramePixels(FrameBuffer buffer, int width, int height, std::uint8_t* rgba);

/// GL's bottom-up rows of width × height RGBA pixels copied top-down into rgba.
inline void copyRowsTopDown(const std::uint8_t* bottomUp, int width, int height,
                            std::uint8_t* rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba + rowBytes * static_cast<std::size_t>(y),
                    bottomUp + rowBytes * static_cast<std::size_t>(height - 1 - y), rowBytes);
}

}  // namespace demo
