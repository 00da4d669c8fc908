#pragma once
// The GL driver under the drawing, as a frame-time report sees it: waiting
// for it to finish what was drawn, and its name.

namespace demo {

/// Blocks until the driver has finished every drawing call made so far
/// (glFinish): the rasteriser threads are then idle.
void finishDrawing();

/// The renderer of the current context ("llvmpipe (LLVM 15.0.6, 256
/// bits)"); null without one.
const char* rendererName();

}  // namespace demo
