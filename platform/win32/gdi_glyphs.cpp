// The outline source on Windows: GDI chooses the bold face (CreateFontA) and
// gives each glyph's quadratic outline (GetGlyphOutline, GGO_NATIVE) in font
// units, from a font one em square high, unhinted.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/glyphs/glyph_contours.h"
#include "platform/glyphs/glyph_extrusion.h"
#include "platform/glyphs/outline_source.h"
#include "platform/glyphs/windows1252.h"

namespace demo {

namespace {

/// Metric-compatible faces taken in place of a missing one, as fontconfig's
/// aliases do on Linux: Wine and many installs carry Liberation, not Arial.
struct StandIn {
    const char* face;
    const char* standIn;
};
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

/// A memory device context with the bold face name selected at height
/// pixels; the font and the context go with it.
class FontContext {
  public:
    FontContext(const std::string& name, int height)
        : dc(CreateCompatibleDC(nullptr)),
          font(CreateFontA(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, name.c_str())) {
        if (dc != nullptr && font != nullptr) previous = SelectObject(dc, font);
    }
    ~FontContext() {
        if (previous != nullptr) SelectObject(dc, previous);
        if (font != nullptr) DeleteObject(font);
        if (dc != nullptr) DeleteDC(dc);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    bool ready() const { return previous != nullptr; }
    /// The face GDI chose; empty on failure.
    std::string faceName() const {
        char face[LF_FACESIZE] = {};
        return GetTextFaceA(dc, LF_FACESIZE, face) > 0 ? face : "";
    }
    /// The outline metrics' em square (font units) and full face name; false
    /// for a face without outlines.
    bool outlineMetrics(unsigned& emSquare, std::string& fullName) const {
        const UINT size = GetOutlineTextMetricsA(dc, 0, nullptr);
        if (size == 0) return false;
        std::vector<char> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
        if (GetOutlineTextMetricsA(dc, size, metrics) == 0) return false;
        emSquare = metrics->otmEMSquare;
        fullName = buffer.data() + reinterpret_cast<std::uintptr_t>(metrics->otmpFaceName);
        return true;
    }

    HDC dc;

  private:
    HFONT font;
    HGDIOBJ previous = nullptr;
};

int CALLBACK countFamily(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return 0;  // one is enough
}

/// True if a font family of this name is installed.
bool installed(const char* family) {
    const HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
    int count = 0;
    EnumFontFamiliesExA(dc, &wanted, &countFamily, reinterpret_cast<LPARAM>(&count), 0);
    DeleteDC(dc);
    return count > 0;
}

float em(FIXED value, float scale) {
    return static_cast<float>(value.value + value.fract / 65536.0) * scale;
}

/// Turns GetGlyphOutline's polygons into flattened contours in em.
std::vector<Contour> contoursOf(const std::vector<char>& outline, float scale) {
    std::vector<Contour> contours;
    const auto point = [scale](const POINTFX& p) { return Point2{em(p.x, scale), em(p.y, scale)}; };
    std::size_t at = 0;
    while (at + sizeof(TTPOLYGONHEADER) <= outline.size()) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, outline.data() + at, sizeof header);
        const std::size_t end = at + header.cb;
        Contour& contour = contours.emplace_back();
        Point2 pen = point(header.pfxStart);
        contour.push_back(pen);
        std::size_t curveAt = at + sizeof header;
        while (curveAt + sizeof(WORD) * 2 <= end) {
            WORD type = 0;
            WORD count = 0;
            std::memcpy(&type, outline.data() + curveAt, sizeof type);
            std::memcpy(&count, outline.data() + curveAt + sizeof type, sizeof count);
            std::vector<POINTFX> points(count);
            std::memcpy(points.data(), outline.data() + curveAt + 2 * sizeof(WORD),
                        count * sizeof(POINTFX));
            if (type == TT_PRIM_LINE) {
                for (const POINTFX& p : points) contour.push_back(pen = point(p));
            } else if (type == TT_PRIM_QSPLINE) {
                // Off-curve points in a row imply the on-curve points halfway between.
                for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                    const Point2 control = point(points[i]);
                    const Point2 next = point(points[i + 1]);
                    const Point2 to = i + 2 == points.size() ? next
                                                             : Point2{(control.x + next.x) / 2,
                                                                      (control.y + next.y) / 2};
                    flattenQuadratic(pen, control, to, kFlatness, contour);
                    pen = to;
                }
            } else if (type == TT_PRIM_CSPLINE) {
                for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
                    const Point2 to = point(points[i + 2]);
                    flattenCubic(pen, point(points[i]), point(points[i + 1]), to, kFlatness,
                                 contour);
                    pen = to;
                }
            }
            curveAt += 2 * sizeof(WORD) + count * sizeof(POINTFX);
        }
        at = end;
    }
    return contours;
}

/// Reads and extrudes the glyph of character code into shape. False, after
/// one line on standard error, if GDI or the tessellator fails.
bool buildGlyph(HDC dc, const std::string& name, int code, float scale, GlyphShape& shape) {
    const std::uint32_t unicode = unicodeOf(code);
    if (unicode == 0) return true;
    const WCHAR character = static_cast<WCHAR>(unicode);
    WORD index = 0;
    if (GetGlyphIndicesW(dc, &character, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
        index == 0xFFFF)
        return true;  // the face has no such character: empty, no advance
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    const UINT format = GGO_NATIVE | GGO_UNHINTED;
    const DWORD size = GetGlyphOutlineW(dc, character, format, &metrics, 0, nullptr, &identity);
    std::vector<char> outline(size == GDI_ERROR ? 0 : size);
    if (size == GDI_ERROR ||
        (size > 0 && GetGlyphOutlineW(dc, character, format, &metrics, size, outline.data(),
                                      &identity) == GDI_ERROR)) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot load the glyph of code %d\n",
                     name.c_str(), code);
        return false;
    }
    shape.advance = static_cast<float>(metrics.gmCellIncX) * scale;
    // TrueType: filled where the winding is non-zero, outer contours clockwise.
    if (!extrudeContours(contoursOf(outline, scale), FillRule::NonZero, FilledSide::Right, shape)) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot tessellate the glyph of code %d\n",
                     name.c_str(), code);
        return false;
    }
    return true;
}

}  // namespace

std::optional<FaceLocation> locateFace(const std::string& name) {
    const char* family = name.c_str();
    if (!installed(family)) {
        for (const StandIn& s : kStandIns)
            if (_stricmp(s.face, family) == 0 && installed(s.standIn)) family = s.standIn;
    }
    if (!installed(family)) {
        const FontContext fallback(name, 12);
        std::fprintf(
            stderr, "demo: font face \"%s\" is not installed (closest: %s), its text stays empty\n",
            name.c_str(), fallback.ready() ? fallback.faceName().c_str() : "?");
        return std::nullopt;
    }
    // By the name GDI spells it, so that "arial" and "Arial" share one face.
    const FontContext chosen(family, 12);
    return FaceLocation{chosen.ready() ? chosen.faceName() : std::string(family), 0};
}

std::unique_ptr<OutlineFace> readFace(const FaceLocation& location, const std::string& name) {
    unsigned emSquare = 0;
    std::string fullName;
    {
        const FontContext probe(location.source, 12);
        if (!probe.ready() || !probe.outlineMetrics(emSquare, fullName) || emSquare == 0) {
            std::fprintf(stderr, "demo: font face \"%s\": %s has no outlines\n", name.c_str(),
                         location.source.c_str());
            return nullptr;
        }
    }
    // One em square high, outlines come in whole font units.
    const FontContext font(location.source, static_cast<int>(emSquare));
    if (!font.ready()) {
        std::fprintf(stderr, "demo: font face \"%s\": cannot select %s\n", name.c_str(),
                     location.source.c_str());
        return nullptr;
    }
    auto face = std::make_unique<OutlineFace>();
    face->source = fullName;
    const float scale = 1.0f / static_cast<float>(emSquare);
    // A glyph that fails stays empty; the rest of the face is still usable.
    for (int code = 0; code < kGlyphCount; ++code)
        buildGlyph(font.dc, name, code, scale, face->glyphs[code]);
    return face;
}

}  // namespace demo
