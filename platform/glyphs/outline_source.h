#pragma once
// What each backend supplies to the glyph service: where a face name leads
// (fontconfig and a font file on Linux, GDI's own choice on Windows) and the
// glyphs read from there. The cache of outline_glyphs.h sits on top, the
// same for every backend.
#include <memory>
#include <optional>
#include <string>

#include "platform/outline_glyphs.h"

namespace demo {

/// A face the backend can read.
struct FaceLocation {
    std::string source;  // a font file (fontconfig) or the face name the system chose (GDI)
    int index = 0;       // face within a font file that holds several; 0 otherwise
    /// Equal for two requested names that lead to the same glyphs.
    std::string key() const { return source + "#" + std::to_string(index); }
};

/// The bold face the system gives for name. Nothing, after one line on
/// standard error naming the face, if it is not installed.
std::optional<FaceLocation> locateFace(const std::string& name);

/// Every glyph of the face at location, flattened and extruded; name is for
/// messages. Null, after one line on standard error, if it cannot be read.
std::unique_ptr<OutlineFace> readFace(const FaceLocation& location, const std::string& name);

}  // namespace demo
