#include "platform/outline_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "platform/glyphs/glyph_contours.h"
#include "platform/glyphs/glyph_extrusion.h"

namespace demo {

namespace {

/// A face inside a font file, as fontconfig names it.
struct FaceFile {
    std::string path;
    int index = 0;  // face within the file (collections hold several)
    std::string key() const { return path + "#" + std::to_string(index); }
};

/// Unicode of the Windows-1252 codes 0x80 … 0x9F (0: none); the other codes
/// below 256 are their own Unicode.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint32_t unicodeOf(int code) {
    return code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80]
                                       : static_cast<std::uint32_t>(code);
}

/// True if the family of match is one the request binds strongly: the name
/// itself or an alias fontconfig treats as the same face (Arial → Liberation
/// Sans), not a fallback to the default face.
bool matchesRequest(FcPattern* request, FcPattern* match) {
    FcChar8* found = nullptr;
    for (int m = 0; FcPatternGetString(match, FC_FAMILY, m, &found) == FcResultMatch; ++m) {
        FcValue wanted;
        FcValueBinding binding;
        for (int r = 0;
             FcPatternGetWithBinding(request, FC_FAMILY, r, &wanted, &binding) == FcResultMatch;
             ++r)
            if (binding != FcValueBindingWeak && wanted.type == FcTypeString &&
                FcStrCmpIgnoreCase(wanted.u.s, found) == 0)
                return true;
    }
    return false;
}

/// The bold face fontconfig finds for name; nothing, after one line on
/// standard error, if it offers only an unrelated face.
std::optional<FaceFile> findFace(const std::string& name) {
    if (FcInit() == FcFalse) {
        std::fprintf(stderr, "demo: font face \"%s\": fontconfig cannot start\n", name.c_str());
        return std::nullopt;
    }
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(request, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(request, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    std::optional<FaceFile> face;
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) {
        std::fprintf(stderr, "demo: font face \"%s\": fontconfig finds no font at all\n",
                     name.c_str());
    } else if (!matchesRequest(request, match)) {
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        std::fprintf(
            stderr, "demo: font face \"%s\" is not installed (closest: %s), its text stays empty\n",
            name.c_str(), family != nullptr ? reinterpret_cast<char*>(family) : "?");
    } else {
        face = FaceFile{reinterpret_cast<char*>(path), 0};
        FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(request);
    return face;
}

/// Collects a FreeType outline as flattened contours in em.
struct ContourSink {
    float scale;  // em per font unit
    std::vector<Contour> contours;
    Point2 pen;

    Point2 em(const FT_Vector* v) const {
        return {static_cast<float>(v->x) * scale, static_cast<float>(v->y) * scale};
    }
    static ContourSink& of(void* user) { return *static_cast<ContourSink*>(user); }

    static int moveTo(const FT_Vector* to, void* user) {
        ContourSink& s = of(user);
        s.pen = s.em(to);
        s.contours.push_back({s.pen});
        return 0;
    }
    static int lineTo(const FT_Vector* to, void* user) {
        ContourSink& s = of(user);
        s.pen = s.em(to);
        s.contours.back().push_back(s.pen);
        return 0;
    }
    static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        ContourSink& s = of(user);
        const Point2 end = s.em(to);
        flattenQuadratic(s.pen, s.em(control), end, kFlatness, s.contours.back());
        s.pen = end;
        return 0;
    }
    static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        ContourSink& s = of(user);
        const Point2 end = s.em(to);
        flattenCubic(s.pen, s.em(c1), s.em(c2), end, kFlatness, s.contours.back());
        s.pen = end;
        return 0;
    }
};

/// Reads and extrudes the glyph of character code into shape. False, after
/// one line on standard error, if FreeType or the tessellator fails.
bool buildGlyph(FT_Face face, const std::string& name, int code, GlyphShape& shape) {
    const FT_UInt index = FT_Get_Char_Index(face, unicodeOf(code));
    if (index == 0) return true;  // the face has no such character: empty, no advance
    const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE);
    if (error != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot load the glyph of code %d: %s\n",
                     name.c_str(), code,
                     FT_Error_String(error) ? FT_Error_String(error) : "no outline");
        return false;
    }
    const float scale = 1.0f / static_cast<float>(face->units_per_EM);
    shape.advance = static_cast<float>(face->glyph->metrics.horiAdvance) * scale;

    FT_Outline& outline = face->glyph->outline;
    ContourSink sink{scale, {}, {}};
    const FT_Outline_Funcs funcs{&ContourSink::moveTo,
                                 &ContourSink::lineTo,
                                 &ContourSink::conicTo,
                                 &ContourSink::cubicTo,
                                 0,
                                 0};
    FT_Outline_Decompose(&outline, &funcs, &sink);
    const FillRule rule =
        (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0 ? FillRule::EvenOdd : FillRule::NonZero;
    const FilledSide side = FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_POSTSCRIPT
                                ? FilledSide::Left
                                : FilledSide::Right;
    if (!extrudeContours(std::move(sink.contours), rule, side, shape)) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot tessellate the glyph of code %d\n",
                     name.c_str(), code);
        return false;
    }
    return true;
}

std::unique_ptr<OutlineFace> loadFace(const FaceFile& file, const std::string& name) {
    FT_Library library = nullptr;
    FT_Error error = FT_Init_FreeType(&library);
    if (error != 0) {
        std::fprintf(stderr, "demo: font face \"%s\": FreeType cannot start: %s\n", name.c_str(),
                     FT_Error_String(error) ? FT_Error_String(error) : "unknown error");
        return nullptr;
    }
    std::unique_ptr<OutlineFace> result;
    FT_Face face = nullptr;
    error = FT_New_Face(library, file.path.c_str(), file.index, &face);
    if (error != 0 || !FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot read %s as an outline font: %s\n",
                     name.c_str(), file.path.c_str(),
                     error != 0 && FT_Error_String(error) ? FT_Error_String(error)
                                                          : "no outlines or no Unicode map");
    } else {
        result = std::make_unique<OutlineFace>();
        result->file = file.path;
        // A glyph that fails stays empty; the rest of the face is still usable.
        for (int code = 0; code < kGlyphCount; ++code)
            buildGlyph(face, name, code, result->glyphs[code]);
    }
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return result;
}

}  // namespace

std::unique_ptr<OutlineFace> loadOutlineFace(std::string_view name) {
    const std::string faceName(name);
    const std::optional<FaceFile> file = findFace(faceName);
    return file ? loadFace(*file, faceName) : nullptr;
}

const OutlineFace* outlineFace(std::string_view name) {
    // Faces by requested name (null: reported missing) and by font file, so
    // that "Arial" and "Liberation Sans" share one set of glyphs.
    static std::map<std::string, const OutlineFace*, std::less<>> byName;
    static std::map<std::string, std::unique_ptr<OutlineFace>> byFile;
    if (const auto known = byName.find(name); known != byName.end()) return known->second;

    const std::string faceName(name);
    const OutlineFace* face = nullptr;
    if (const std::optional<FaceFile> file = findFace(faceName)) {
        std::unique_ptr<OutlineFace>& loaded = byFile[file->key()];
        if (loaded == nullptr) loaded = loadFace(*file, faceName);
        face = loaded.get();
    }
    byName.emplace(faceName, face);
    return face;
}

}  // namespace demo
