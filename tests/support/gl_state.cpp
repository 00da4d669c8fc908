/*
 * Reads fixed-function state back from the current OpenGL context and compares it with the values
 * drawing starts from. Mismatches add labels to one list instead of stopping at the first, so a
 * test can show them together. The queries change nothing, apart from the error flag read at the
 * end.
 */
#include "tests/support/gl_state.h"

#include <GL/gl.h>

#ifndef GL_RESCALE_NORMAL
#define GL_RESCALE_NORMAL 0x803A
#endif

namespace demo::testing {

std::vector<std::string> startStateDifferences(unsigned lightsInUse) {
    std::vector<std::string> differences;
    struct Capability {
        GLenum name;
        const char* label;
        bool enabled;
    };
    const Capability capabilities[] = {
        {GL_DEPTH_TEST, "GL_DEPTH_TEST", true},
        {GL_LIGHTING, "GL_LIGHTING", true},
        {GL_BLEND, "GL_BLEND", true},
        {GL_CULL_FACE, "GL_CULL_FACE", true},
        {GL_COLOR_MATERIAL, "GL_COLOR_MATERIAL", true},
        {GL_TEXTURE_2D, "GL_TEXTURE_2D", true},
        {GL_NORMALIZE, "GL_NORMALIZE", false},
        {GL_RESCALE_NORMAL, "GL_RESCALE_NORMAL", false},
    };
    for (const Capability& c : capabilities)
        if ((glIsEnabled(c.name) == GL_TRUE) != c.enabled) differences.push_back(c.label);
    GLint value = 0;
    glGetIntegerv(GL_FRONT_FACE, &value);
    if (value != GL_CCW) differences.push_back("GL_FRONT_FACE");
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    if (value != GL_LESS) differences.push_back("GL_DEPTH_FUNC");
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    // Both factors share one label because glBlendFunc sets them together.
    if (source != GL_SRC_ALPHA || destination != GL_ONE_MINUS_SRC_ALPHA)
        differences.push_back("glBlendFunc");
    glGetIntegerv(GL_SHADE_MODEL, &value);
    if (value != GL_SMOOTH) differences.push_back("GL_SHADE_MODEL");
    glGetIntegerv(GL_MATRIX_MODE, &value);
    if (value != GL_MODELVIEW) differences.push_back("GL_MATRIX_MODE");
    // With nothing pushed, the modelview stack has depth 1 and the attribute stack depth 0, so a
    // push without its pop shows here.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
    if (value != 1) differences.push_back("GL_MODELVIEW_STACK_DEPTH");
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &value);
    if (value != 0) differences.push_back("GL_ATTRIB_STACK_DEPTH");
    // Lights below lightsInUse are not looked at, on or off. With 2, GL_LIGHT2 to GL_LIGHT7 must
    // be off.
    for (unsigned i = lightsInUse; i < 8; ++i)
        if (glIsEnabled(GL_LIGHT0 + i)) differences.push_back("GL_LIGHT" + std::to_string(i));
    // Reading the flag clears it. Coming last, this also catches an error raised by the queries
    // above.
    if (glGetError() != GL_NO_ERROR) differences.push_back("glGetError");
    return differences;
}

}  // namespace demo::testing
