#pragma once
#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "render/render_window.h"
#include "shell/viewer_options.h"

namespace demo {

class TickDriver;

/// The whole program: asks the full-screen question (unless options chose
/// the screen), opens the window, loads the music, builds the show, plays it
/// (again and again with --loop) and tears everything down. While the music
/// and the show are first built they leave driverRoom bytes of an
/// address-space limit to the GL driver (platform/driver_room.h). Returns the
/// exit code, 0.
int runShow(const Platform& platform, const ViewerOptions& options = {},
            std::uint64_t driverRoom = 0);

/// Whether the show plays full screen: the options' choice, else the
/// platform's question ("Start FullScreen?"), anything but No meaning yes.
bool chooseFullScreen(const Platform& platform, const ViewerOptions& options);

/// The show's window, titled "demo", on the platform's display: the options'
/// size, samples per pixel and renderer, full screen or not.
std::unique_ptr<RenderWindow> openShowWindow(const Platform& platform, const ViewerOptions& options,
                                             bool fullscreen);

/// The same with the driver and the module image given: lets tests watch
/// every tick and feed a damaged module. driver reads platform's clock and
/// events; module (moduleLength bytes) must outlive the call.
int runShow(const Platform& platform, TickDriver& driver, const unsigned char* module,
            int moduleLength, const ViewerOptions& options = {}, std::uint64_t driverRoom = 0);

}  // namespace demo
