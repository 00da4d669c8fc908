/*
 * Hands each call to the scene at current; an index equal to the list's size means finished, so an
 * empty playlist is finished from the start.
 */
#include "scenes/scene_playlist.h"

namespace demo {

void ScenePlaylist::add(Scene* scene) {
    if (scene != nullptr) scenes.push_back(scene);
}

void ScenePlaylist::begin() {
    current = 0;
    if (!scenes.empty()) scenes[current]->begin();
}

void ScenePlaylist::tick() {
    if (isFinished()) return;
    Scene* playing = scenes[current];
    playing->tick();
    if (!playing->isFinished()) return;
    playing->end();
    // Moves on only after end(), so the old scene closes before the next begins.
    ++current;
    if (!isFinished()) scenes[current]->begin();
}

void ScenePlaylist::prepareTick() {
    if (!isFinished()) scenes[current]->prepareTick();
}

void ScenePlaylist::preparePicture(float alpha) {
    if (!isFinished()) scenes[current]->preparePicture(alpha);
}

void ScenePlaylist::end() {
    current = scenes.size();
}

void ScenePlaylist::render() {
    if (!isFinished()) scenes[current]->render();
}

}  // namespace demo
