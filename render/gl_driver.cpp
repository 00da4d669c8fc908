/*
 * Waits for GL to finish drawing and reads the renderer's name.
 */
#include "render/gl_driver.h"

#include <GL/gl.h>

namespace demo {

void finishDrawing() {
    glFinish();
}

const char* rendererName() {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

}  // namespace demo
