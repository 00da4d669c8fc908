// The glyph service's cache over the backend's outline source.
#include <map>

#include "platform/glyphs/outline_source.h"

namespace demo {

std::unique_ptr<OutlineFace> loadOutlineFace(std::string_view name) {
    const std::string faceName(name);
    const std::optional<FaceLocation> location = locateFace(faceName);
    return location ? readFace(*location, faceName) : nullptr;
}

const OutlineFace* outlineFace(std::string_view name) {
    // Faces by requested name (null: reported missing) and by location, so
    // that "Arial" and "Liberation Sans" share one set of glyphs.
    static std::map<std::string, const OutlineFace*, std::less<>> byName;
    static std::map<std::string, std::unique_ptr<OutlineFace>> byLocation;
    if (const auto known = byName.find(name); known != byName.end()) return known->second;

    const std::string faceName(name);
    const OutlineFace* face = nullptr;
    if (const std::optional<FaceLocation> location = locateFace(faceName)) {
        std::unique_ptr<OutlineFace>& loaded = byLocation[location->key()];
        if (loaded == nullptr) loaded = readFace(*location, faceName);
        face = loaded.get();
    }
    byName.emplace(faceName, face);
    return face;
}

}  // namespace demo
