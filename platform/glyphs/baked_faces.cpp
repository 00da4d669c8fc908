// The baked faces by name, decoded on first use (baked_faces.h).
#include "platform/glyphs/baked_faces.h"

#include <cstdio>
#include <map>
#include <string>

namespace demo {

namespace {

/// Equal names ignoring ASCII case, as fontconfig compares families.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

/// The tables baked under name; null, after one line on standard error, if none.
const BakedFace* findBaked(std::string_view name) {
    for (const BakedFace& face : bakedFaceTables())
        if (sameName(face.name, name)) return &face;
    std::string baked;
    for (const BakedFace& face : bakedFaceTables())
        baked += (baked.empty() ? "" : ", ") + std::string(face.name);
    std::fprintf(stderr,
                 "demo: font face \"%.*s\" is not baked into this build (baked: %s), its text "
                 "stays empty\n",
                 static_cast<int>(name.size()), name.data(),
                 baked.empty() ? "none" : baked.c_str());
    return nullptr;
}

std::unique_ptr<OutlineFace> decode(const BakedFace& face) {
    std::unique_ptr<OutlineFace> result = decodeBakedFace(face);
    if (result == nullptr)
        std::fprintf(stderr, "demo: font face \"%s\": its baked tables are damaged\n", face.name);
    return result;
}

}  // namespace

std::unique_ptr<OutlineFace> loadBakedOutlineFace(std::string_view name) {
    const BakedFace* face = findBaked(name);
    return face != nullptr ? decode(*face) : nullptr;
}

const OutlineFace* bakedOutlineFace(std::string_view name) {
    // Faces by requested name (null: reported missing) and by table, so that
    // "Arial" and "arial" share one set of glyphs.
    static std::map<std::string, const OutlineFace*, std::less<>> byName;
    static std::map<const BakedFace*, std::unique_ptr<OutlineFace>> byTable;
    if (const auto known = byName.find(name); known != byName.end()) return known->second;

    const OutlineFace* result = nullptr;
    if (const BakedFace* face = findBaked(name)) {
        std::unique_ptr<OutlineFace>& decoded = byTable[face];
        if (decoded == nullptr) decoded = decode(*face);
        result = decoded.get();
    }
    byName.emplace(std::string(name), result);
    return result;
}

}  // namespace demo
