#pragma once
#include "platform/platform.h"

namespace demo {

class TickDriver;

/// The whole program: asks the full-screen question, opens the window, loads
/// the music, builds the show, plays it and tears everything down.
/// Returns the exit code, 0.
int runShow(const Platform& platform);

/// The same with the driver and the module image given: lets tests watch
/// every tick and feed a damaged module. driver reads platform's clock and
/// events; module (moduleLength bytes) must outlive the call.
int runShow(const Platform& platform, TickDriver& driver, const unsigned char* module,
            int moduleLength);

}  // namespace demo
