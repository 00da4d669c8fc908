/*
 * Sets the fixed-function view, ambient light and eight lights from the camera's fields, then
 * draws root under them.
 */
#include "shell/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace demo {

namespace {
constexpr unsigned kMaxLights = 8;
}

void Camera::apply() {
    const Vec3 centre = eye + direction;
    // This multiplies the current matrix, so the caller chooses the matrix mode and what it starts
    // from.
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    const float ambientArray[4] = {ambient.r, ambient.g, ambient.b, ambient.a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientArray);
    unsigned i = 0;
    for (; i < lights.size() && i < kMaxLights; ++i) lights[i].apply(i);
    // Lights left on by an earlier effect go dark.
    for (; i < kMaxLights; ++i) glDisable(GL_LIGHT0 + i);
    if (root != nullptr) root->render();
}

}  // namespace demo
