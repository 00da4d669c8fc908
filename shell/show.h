#pragma once
// The running order of the show, assembled in one place so that the demo and
// the capture tool build exactly the same show.
namespace demo {

class RenderWindow;
class ScenePlaylist;

/// Builds the six effects in running order (construction order matters: two
/// generators draw from the C library's rand()), each inside a FadeInScene and,
/// all but the closing credits, followed by a FadeOutScene, and appends them
/// to playlist.
void assembleShow(RenderWindow& window, ScenePlaylist& playlist);

}  // namespace demo
