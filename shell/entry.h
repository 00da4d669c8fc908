#pragma once
#include <cstdint>

#include "platform/platform.h"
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

/// The same with the driver and the module image given: lets tests watch
/// every tick and feed a damaged module. driver reads platform's clock and
/// events; module (moduleLength bytes) must outlive the call.
int runShow(const Platform& platform, TickDriver& driver, const unsigned char* module,
            int moduleLength, const ViewerOptions& options = {}, std::uint64_t driverRoom = 0);

}  // namespace demo
