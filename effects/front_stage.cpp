#include "effects/front_stage.h"

#include <array>

#include "shell/render_window.h"

namespace demo {

namespace {
constexpr Vec3 kEye{0.0f, 0.0f, 7.0f};
constexpr Vec3 kDirection{0.0f, 0.0f, -1.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr Color4 kAmbient{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr std::array<Vec3, 2> kLightPositions = {Vec3{-1.0f, 6.0f, -2.0f}, Vec3{0.0f, 2.5f, 10.0f}};
constexpr Vec3 kSpotDirection{0.0f, 0.0f, 1.0f};
constexpr float kLinearAttenuation = 0.4f;  // per world unit
}  // namespace

void setFrontStage(RenderWindow& window, const Color4& background) {
    window.clearColour = background;
    Camera& camera = window.camera;
    camera.eye = kEye;
    camera.direction = kDirection;
    camera.up = kUp;
    camera.lights.clear();
    camera.ambient = kAmbient;
    for (const Vec3& position : kLightPositions) {
        camera.lights.push_back(Light(LightKind::Point, kWhite, position, kSpotDirection));
        camera.lights.back().linearAttenuation = kLinearAttenuation;
    }
}

}  // namespace demo
