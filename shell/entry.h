#pragma once
#include "shell/platform.h"

namespace demo {

/// The whole program: asks the full-screen question, opens the window, loads
/// the music, builds the show, plays it and tears everything down.
/// Returns the exit code, 0.
int runShow(const Platform& platform);

}  // namespace demo
