// The glyph service of a build with DEMO_BAKED_GLYPHS=ON: the faces baked at
// build time (baked_faces.h) in place of the system's fonts, so that letters
// need no fontconfig, FreeType or GLU at run time (the browser build).
#include "platform/glyphs/baked_faces.h"
#include "platform/outline_glyphs.h"

namespace demo {

const OutlineFace* outlineFace(std::string_view name) {
    return bakedOutlineFace(name);
}

std::unique_ptr<OutlineFace> loadOutlineFace(std::string_view name) {
    return loadBakedOutlineFace(name);
}

}  // namespace demo
