/*
 * Reads the frame from GL into a scratch buffer of the same size, then flips its rows into the
 * caller's.
 */
#include "platform/frame_pixels.h"

#include <GL/gl.h>

#include <cstring>
#include <vector>

namespace demo {

bool readFramePixels(FrameBuffer buffer, int width, int height, std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // Rows must arrive without padding, since the copy steps by rowBytes; the setting stays in the
    // context.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(buffer == FrameBuffer::Back ? GL_BACK : GL_FRONT);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    copyRowsTopDown(bottomUp.data(), width, height, rgba);
    return true;
}

}  // namespace demo
