#pragma once
// The running order of the show, assembled in one place so that the demo and
// the capture tool build exactly the same show.
#include <cstdint>

namespace demo {

class RenderWindow;
class ScenePlaylist;

/// Builds the six effects in running order (construction order matters: two
/// generators draw from the C library's rand()), each inside a FadeInScene and,
/// all but the closing credits, followed by a FadeOutScene, and appends them
/// to playlist.
void assembleShow(RenderWindow& window, ScenePlaylist& playlist);

/// Length of the assembled show in ticks: each effect lasts its tick limit
/// plus one, each fade-out 20.
std::uint32_t showTicks();

}  // namespace demo
