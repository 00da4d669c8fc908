#include "scenes/fade_scene.h"

#include <GL/gl.h>

#include <cmath>

#include "base/angles.h"
#include "shell/render_window.h"

namespace demo {

namespace {
constexpr float kHalfSize = 3.0f;  // world units
}  // namespace

FadeScene::FadeScene(RenderWindow* window, Scene* effect, const Color4& colour, float startAlpha)
    : window(window), effect(effect), overlay(&quad, Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 1, 1}) {
    const Color4 c{colour.r, colour.g, colour.b, startAlpha};
    const Vec3 corners[4] = {{-kHalfSize, -kHalfSize, 0},
                             {kHalfSize, -kHalfSize, 0},
                             {kHalfSize, kHalfSize, 0},
                             {-kHalfSize, kHalfSize, 0}};
    for (const Vec3& corner : corners) {
        Vertex vertex;
        vertex.position = corner;
        vertex.normal = Vec3{0, 0, 1};
        vertex.colour = c;
        quad.vertices.push_back(vertex);
    }
    quad.triangles.push_back({0, 1, 2});
    quad.triangles.push_back({2, 3, 0});
}

void FadeScene::begin() {
    effect->begin();
    followCamera();
}

void FadeScene::followCamera() {
    overlay.translation = window->camera.eye + window->camera.direction;
}

void FadeScene::setQuadAlpha(float alpha) {
    for (Vertex& vertex : quad.vertices) vertex.colour.a = alpha;
}

void FadeScene::renderOverlay() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    overlay.render();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void FadeInScene::tick() {
    const float alpha = 1.0f - static_cast<float>(static_cast<double>(fadeCount) / kFadeTicks);
    effect->tick();
    if (fadeCount >= kFadeTicks) return;
    followCamera();
    // Turn the quad towards a camera that looks along x; 0 for (0, 0, -1).
    // acos is only defined on -1..1, so the direction's x is clamped there.
    const float dx = std::fmax(-1.0f, std::fmin(1.0f, window->camera.direction.x));
    overlay.rotation.y = std::acos(dx) * kDegreesPerRadian - 90.0f;
    setQuadAlpha(alpha);
    ++fadeCount;
}

void FadeInScene::render() {
    effect->render();
    if (fadeCount < kFadeTicks) renderOverlay();
}

void FadeOutScene::tick() {
    const float alpha = static_cast<float>(static_cast<double>(fadeCount) / kFadeTicks);
    effect->tick();
    followCamera();
    setQuadAlpha(alpha);
    ++fadeCount;
}

void FadeOutScene::render() {
    effect->render();
    renderOverlay();
}

}  // namespace demo
