/*
 * Reads back the GL current colour, normal and texture coordinates, which later vertices inherit
 * until they are set again.
 */
#include "shell/carried_state.h"

#include <GL/gl.h>

namespace demo {

CarriedState readCarriedState() {
    CarriedState state;
    glGetFloatv(GL_CURRENT_COLOR, state.colour.data());
    glGetFloatv(GL_CURRENT_NORMAL, state.normal.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, state.texCoord.data());
    return state;
}

}  // namespace demo
