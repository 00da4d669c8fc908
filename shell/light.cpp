/*
 * Sets up one fixed-function OpenGL light: switches it on, sets attenuation, then sends the values
 * its kind uses. GL transforms position and spot direction by the modelview matrix current at the
 * call, so the view must be loaded before apply() for world units to hold.
 */
#include "shell/light.h"

#include <GL/gl.h>

namespace demo {

void Light::apply(std::uint32_t index) {
    const GLenum l = GL_LIGHT0 + index;
    glEnable(l);
    glLightf(l, GL_CONSTANT_ATTENUATION, constantAttenuation);
    glLightf(l, GL_LINEAR_ATTENUATION, linearAttenuation);
    glLightf(l, GL_QUADRATIC_ATTENUATION, quadraticAttenuation);
    const float colourArray[4] = {colour.r, colour.g, colour.b, colour.a};
    switch (kind) {
        case LightKind::Ambient: glLightfv(l, GL_AMBIENT, colourArray); break;
        case LightKind::Point:
        case LightKind::Directional:
        case LightKind::Spot:
            // With w 0, GL takes x, y, z as the direction towards the light and ignores
            // attenuation.
            position[3] = kind == LightKind::Directional ? 0.0f : 1.0f;
            glLightfv(l, GL_POSITION, position);
            glLightfv(l, GL_DIFFUSE, colourArray);
            if (kind == LightKind::Spot) {
                const float direction[3] = {spotDirection.x, spotDirection.y, spotDirection.z};
                glLightfv(l, GL_SPOT_DIRECTION, direction);
                glLightf(l, GL_SPOT_CUTOFF, spotCutoff);
                glLightf(l, GL_SPOT_EXPONENT, spotExponent);
            }
            break;
    }
}

}  // namespace demo
