#pragma once
// Reading a rendered frame back from the current GL context, for tests and
// frame capture on every backend.
#include <cstdint>

namespace demo {

/// Which colour buffer a frame is read from: the back buffer of a
/// double-buffered window (before the swap), the only buffer of a memory bitmap.
enum class FrameBuffer { Back, Front };

/// Copies the width × height pixels of buffer as top-down RGBA rows
/// (width × height × 4 bytes) into rgba. False when there is nothing to read.
bool readFramePixels(FrameBuffer buffer, int width, int height, std::uint8_t* rgba);

}  // namespace demo
