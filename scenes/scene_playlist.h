#pragma once
#include <cstddef>
#include <vector>

#include "scenes/scene.h"

namespace demo {

/// Plays scenes one after another. The old scene's last tick, its end() and
/// the next scene's begin() fall in the same tick; the new scene gets its
/// first tick() on the following tick. Does not own the scenes.
class ScenePlaylist : public Scene {
  public:
    /// Appends a scene. A null scene (a failed allocation) is left out, so an
    /// entry without a scene is never ticked or drawn.
    void add(Scene* scene);

    void begin() override;
    void tick() override;
    /// Prepares the playing scene's next tick.
    void prepareTick() override;
    /// Prepares the playing scene's next picture.
    void preparePicture(float alpha) override;
    /// Finishes the playlist without calling the current scene's end().
    void end() override;
    bool isFinished() override { return current >= scenes.size(); }
    void render() override;

    std::vector<Scene*> scenes;
    std::size_t current = 0;  // index of the playing scene; scenes.size() once finished
};

}  // namespace demo
