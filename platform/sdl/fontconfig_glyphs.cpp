// The outline source on Linux: fontconfig finds the face's file, FreeType
// reads its outlines.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <vector>

#include "platform/glyphs/glyph_contours.h"
#include "platform/glyphs/glyph_extrusion.h"
#include "platform/glyphs/outline_source.h"
#include "platform/glyphs/windows1252.h"

namespace demo {

namespace {

/// True if the family of match is one the request binds strongly: the name
/// itself or an alias fontconfig treats as the same face (Arial → Liberation
/// Sans), not a fallback to the default face.
bool matchesRequest(FcPattern* request, FcPattern* match) {
    FcChar8* found = nullptr;
    // Both patterns can list several family names, so every name of the match is compared with the
    // names of the request until one pair agrees. The request must already have been through
    // FcConfigSubstitute, which is what adds the aliases and their bindings.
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

}  // namespace

// Builds a request for a bold, scalable face, lets fontconfig pick the nearest font and accepts it
// only if matchesRequest agrees, because FcFontMatch normally returns some font even for an
// unknown name. Each way of failing prints one line and gives nullopt.
std::optional<FaceLocation> locateFace(const std::string& name) {
    if (FcInit() == FcFalse) {
        std::fprintf(stderr, "demo: font face \"%s\": fontconfig cannot start\n", name.c_str());
        return std::nullopt;
    }
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(request, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(request, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions first: this one applies the configured rules and
    // aliases, the next fills in properties still unset.
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    std::optional<FaceLocation> face;
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    // The null test comes first, since there is no pattern to read a path from without a match.
    if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) {
        std::fprintf(stderr, "demo: font face \"%s\": fontconfig finds no font at all\n",
                     name.c_str());
    } else if (!matchesRequest(request, match)) {
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        std::fprintf(
            stderr, "demo: font face \"%s\" is not installed (closest: %s), its text stays empty\n",
            name.c_str(), family != nullptr ? reinterpret_cast<char*>(family) : "?");
    } else {
        face = FaceLocation{reinterpret_cast<char*>(path), 0};
        // The index selects a face inside a collection file; it stays 0 when the pattern has none.
        FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    }
    // The path and family strings belong to the match, so it is released only after they have been
    // used.
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(request);
    return face;
}

namespace {

/// Collects a FreeType outline as flattened contours in em.
struct ContourSink {
    // With 2048 units per em the scale is 1/2048, and a coordinate of 1024 becomes 0.5 em.
    float scale;  // em per font unit
    std::vector<Contour> contours;
    // The end of the last segment. FreeType passes only the control and end points of a curve, so
    // its start has to be remembered here.
    Point2 pen;

    Point2 em(const FT_Vector* v) const {
        return {static_cast<float>(v->x) * scale, static_cast<float>(v->y) * scale};
    }
    static ContourSink& of(void* user) { return *static_cast<ContourSink*>(user); }

    // FreeType begins each contour with this call, so the other callbacks can rely on
    // contours.back(). Returning 0, as all four do, lets the decomposition go on; another value
    // would stop it.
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
        // The pen still holds the start of the curve here and moves to its end only afterwards.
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
    // The lookup needs the Unicode map that readFace selects before it builds glyphs.
    const FT_UInt index = FT_Get_Char_Index(face, unicodeOf(code));
    if (index == 0) return true;  // the face has no such character: empty, no advance
    // FT_LOAD_NO_SCALE keeps coordinates in font units, unhinted, so no pixel size has to be set
    // and dividing by units_per_EM gives em.
    const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE);
    if (error != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot load the glyph of code %d: %s\n",
                     name.c_str(), code,
                     FT_Error_String(error) ? FT_Error_String(error) : "no outline");
        return false;
    }
    const float scale = 1.0f / static_cast<float>(face->units_per_EM);
    // Taken from the metrics, not the contours, so a space still gets its width. An advance of
    // 1139 units at 2048 per em becomes about 0.556.
    shape.advance = static_cast<float>(face->glyph->metrics.horiAdvance) * scale;

    FT_Outline& outline = face->glyph->outline;
    ContourSink sink{scale, {}, {}};
    // The two zeros are the shift and delta, which leave the coordinates passed to the callbacks
    // unchanged.
    const FT_Outline_Funcs funcs{&ContourSink::moveTo,
                                 &ContourSink::lineTo,
                                 &ContourSink::conicTo,
                                 &ContourSink::cubicTo,
                                 0,
                                 0};
    FT_Outline_Decompose(&outline, &funcs, &sink);
    const FillRule rule =
        (outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0 ? FillRule::EvenOdd : FillRule::NonZero;
    // PostScript outlines have their filled area to the left of the path direction, TrueType ones
    // to the right. An outline whose orientation FreeType cannot tell also counts as Right.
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

}  // namespace

// Opens the file with a FreeType library of its own and builds every glyph before closing it, so
// the result holds no FreeType handles. Null means that FreeType did not start or the file is
// unusable.
std::unique_ptr<OutlineFace> readFace(const FaceLocation& file, const std::string& name) {
    FT_Library library = nullptr;
    FT_Error error = FT_Init_FreeType(&library);
    if (error != 0) {
        // FT_Error_String gives null when FreeType was built without error texts, hence the
        // substitute.
        std::fprintf(stderr, "demo: font face \"%s\": FreeType cannot start: %s\n", name.c_str(),
                     FT_Error_String(error) ? FT_Error_String(error) : "unknown error");
        return nullptr;
    }
    std::unique_ptr<OutlineFace> result;
    FT_Face face = nullptr;
    error = FT_New_Face(library, file.source.c_str(), file.index, &face);
    // The order matters: face is set only when FT_New_Face succeeds, and the two later tests read
    // it.
    if (error != 0 || !FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot read %s as an outline font: %s\n",
                     name.c_str(), file.source.c_str(),
                     error != 0 && FT_Error_String(error) ? FT_Error_String(error)
                                                          : "no outlines or no Unicode map");
    } else {
        result = std::make_unique<OutlineFace>();
        result->source = file.source;
        // A glyph that fails stays empty; the rest of the face is still usable.
        for (int code = 0; code < kGlyphCount; ++code)
            buildGlyph(face, name, code, result->glyphs[code]);
    }
    // A face that opened but was rejected, for lack of outlines or a Unicode map, is released here
    // too. It goes before the library that owns it.
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return result;
}

}  // namespace demo
