#include "scenes/fade_scene.h"

#include <cmath>

#include "base/angles.h"
#include "base/frame_blend.h"
#include "render/render_window.h"

namespace demo {

FadeScene::FadeScene(RenderWindow* window, Scene* effect, const Color4& colour, float startAlpha)
    : window(window), effect(effect), overlay(colour, startAlpha) {}

void FadeScene::begin() {
    effect->begin();
    followCamera();
}

void FadeScene::followCamera() {
    overlay.node.translation = window->camera.eye + window->camera.direction;
}

void FadeInScene::begin() {
    FadeScene::begin();
    cutBlend();  // the camera, the stage and the effect start here
}

void FadeInScene::tick() {
    if (fadeCount == 0) cutBlend();  // the effect's first tick: from its start state, no blend
    overlay.keep();
    const float alpha = 1.0f - static_cast<float>(static_cast<double>(fadeCount) / kFadeTicks);
    effect->tick();
    if (fadeCount >= kFadeTicks) return;
    followCamera();
    // Turn the quad towards a camera that looks along x; 0 for (0, 0, -1).
    // acos is only defined on -1..1, so the direction's x is clamped there.
    const float dx = std::fmax(-1.0f, std::fmin(1.0f, window->camera.direction.x));
    overlay.node.rotation.y = std::acos(dx) * kDegreesPerRadian - 90.0f;
    overlay.setAlpha(alpha);
    ++fadeCount;
}

void FadeInScene::render() {
    effect->render();
    if (fadeCount < kFadeTicks) overlay.render();
}

void FadeOutScene::tick() {
    overlay.keep();
    const float alpha = static_cast<float>(static_cast<double>(fadeCount) / kFadeTicks);
    effect->tick();
    followCamera();
    overlay.setAlpha(alpha);
    ++fadeCount;
}

void FadeOutScene::render() {
    effect->render();
    overlay.render();
}

}  // namespace demo
