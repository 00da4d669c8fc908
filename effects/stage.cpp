/*
 * Overwrites the window's clear colour and camera settings with fixed values, apart from the
 * background and eye that the caller passes in, then rebuilds the light list from kLightPositions.
 */
#include "effects/stage.h"

#include "render/render_window.h"

namespace demo {

namespace {
constexpr Color4 kAmbient{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec3 kLightPositions[] = {{-1.0f, 6.0f, -2.0f}, {0.0f, 2.5f, 10.0f}};  // world units
constexpr float kLinearAttenuation = 0.4f;                                       // per world unit
}  // namespace

void setStage(RenderWindow& window, const Color4& background, const Vec3& eye) {
    window.clearColour = background;
    // A reference, so the assignments below change the window's own camera and not a copy.
    Camera& camera = window.camera;
    camera.eye = eye;
    camera.direction = Vec3{0.0f, 0.0f, -1.0f};
    camera.up = Vec3{0.0f, 1.0f, 0.0f};
    camera.ambient = kAmbient;
    camera.lights.clear();
    for (const Vec3& position : kLightPositions) {
        camera.lights.emplace_back(LightKind::Point, kWhite, position, Vec3{0.0f, 0.0f, 1.0f});
        camera.lights.back().linearAttenuation = kLinearAttenuation;
    }
}

}  // namespace demo
