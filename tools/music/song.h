#pragma once
#include "tools/music/xm_module.h"

namespace demo::song {

/// The demo's music, "Carry the Light": A minor, 125 BPM, 8 channels,
/// ten four-bar patterns in an order of eleven (84.5 s a pass), looping to the start.
xm::Module buildSong();

}  // namespace demo::song
