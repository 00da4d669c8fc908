#pragma once
#include "tools/music/xm_module.h"

namespace demo::song {

/// The demo's music, "Carry the Light": one pass as long as the show
/// (248.724 s), a section for each scene, 8 channels, restarting into the
/// silence after its final chord.
xm::Module buildSong();

}  // namespace demo::song
