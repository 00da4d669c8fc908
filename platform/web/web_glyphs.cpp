// The glyph service of the web build without baked glyphs: a page has no
// system fonts to read, so every face is missing and the show plays without
// its letters, said once.
#include "platform/outline_glyphs.h"
#include "platform/web/web_platform.h"

namespace demo {

const OutlineFace* outlineFace(std::string_view) {
    static const bool said = [] {
        sayOnPage("no font in this build: the show plays without its letters");
        return true;
    }();
    (void)said;
    return nullptr;
}

std::unique_ptr<OutlineFace> loadOutlineFace(std::string_view name) {
    outlineFace(name);
    return nullptr;
}

}  // namespace demo
