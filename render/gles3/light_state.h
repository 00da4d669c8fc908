#pragma once
// The lighting state of OpenGL 1.x as the fixed-function pipeline keeps it,
// for a backend that evaluates the lighting equation itself: eight lights
// with GL's defaults and the light model. Device::setLight changes exactly
// the values Gl1Device's calls change (render/gl1/gl1_device.cpp) and no
// other, so a value a light kind leaves alone stays as an earlier call or
// GL's default left it, as it does in GL: light 0 keeps a white specular
// and diffuse until set, lights 1 … 7 black ones; an Ambient light keeps
// the position and diffuse it had.
#include <array>

#include "base/vec3.h"
#include "render/device.h"
#include "render/gles3/matrix4.h"

namespace demo {

struct LightState {
    bool enabled = false;
    std::array<float, 4> ambient{0, 0, 0, 1};   // each 0..1
    std::array<float, 4> diffuse{0, 0, 0, 1};   // light 0: white
    std::array<float, 4> specular{0, 0, 0, 1};  // light 0: white; never set by the device
    std::array<float, 4> position{0, 0, 1, 0};  // eye coordinates; w 0: a direction
    Vec3 spotDirection{0, 0, -1};               // eye coordinates
    float spotExponent = 0.0f;                  // 0..128
    float spotCutoff = 180.0f;                  // degrees; 180: no cone
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;     // per eye-space unit
    float quadraticAttenuation = 0.0f;  // per eye-space unit squared
};

struct LightingState {
    LightingState();

    std::array<LightState, Device::kMaxLights> lights;
    std::array<float, 4> modelAmbient{0.2f, 0.2f, 0.2f, 1.0f};  // GL's default
    bool twoSided = false;

    /// Device::setLightModel: two-sided with ambient.
    void setModel(const Color4& ambient);
    /// Device::setLight: light index on with light's values, positions and
    /// directions taken through modelview.
    void set(unsigned index, const Light& light, const Matrix4& modelview);
    /// Device::disableLight.
    void disable(unsigned index);
};

}  // namespace demo
