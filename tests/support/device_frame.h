#pragma once
// One frame drawn by the device of a given kind on an offscreen window of
// its own, for comparing two devices on the same drawing: SDL's offscreen
// driver, a context of that kind, the window's own frame (clear, camera,
// lights, the drawing under the view), read back. Needs SDL to itself: not
// in a process that made the shared GlContext (ctest runs each test alone).
#include <functional>
#include <string>

#include "capture/output/image.h"
#include "platform/gl_context_kind.h"
#include "render/carried_state.h"
#include "render/device.h"
#include "render/render_window.h"

namespace demo::testing {

struct DeviceFrame {
    bool opened = false;     // the window and its context were made
    std::string version;     // GL_VERSION of the context
    bool esContext = false;  // version names OpenGL ES
    Image image;
    CarriedState before;  // the device's carried values before the frame
    CarriedState after;   // and after it
};

/// Sets the frame's camera, lights and clear colour on the new window.
using FrameSetup = std::function<void(RenderWindow&)>;
/// Draws under the camera's view with the window's device.
using FrameDrawing = std::function<void(Device&)>;

/// Opens a width × height window with a context of kind, runs setup, then
/// renders frames frames of draw (the last one is read back) and closes it.
DeviceFrame drawFrameWith(GlContextKind kind, int width, int height, const FrameSetup& setup,
                          const FrameDrawing& draw, int frames = 1);

}  // namespace demo::testing
