/*
 * Lights a scene by rewriting the camera's light list and ambient from constants, so neither keeps
 * anything from an earlier effect.
 */
#include "effects/two_point_lights.h"

#include "shell/camera.h"

namespace demo {

namespace {
constexpr Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec3 kPositions[] = {{-1.0f, 6.0f, -2.0f}, {0.0f, 2.5f, 10.0f}};  // world units
constexpr float kLinearAttenuation = 0.4f;                                  // per world unit
}  // namespace

void setTwoPointLights(Camera& camera) {
    // Without this, a second call would leave four lights in the list instead of two.
    camera.lights.clear();
    camera.ambient = Color4{0.5f, 0.5f, 0.5f, 1.0f};
    for (const Vec3& position : kPositions) {
        camera.lights.emplace_back(LightKind::Point, kWhite, position, Vec3{0.0f, 0.0f, 1.0f});
        camera.lights.back().linearAttenuation = kLinearAttenuation;
    }
}

}  // namespace demo
