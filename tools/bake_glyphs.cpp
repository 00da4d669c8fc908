// bake-glyphs: the glyph solids of named faces, built by the run-time path
// (outline_glyphs.h: fontconfig and FreeType, the GLU tessellator) on the
// build machine, written as C++ source of tables (platform/glyphs/
// baked_faces.h) for a build without a font at run time (DEMO_BAKED_GLYPHS).
//
//   bake-glyphs OUTPUT.cpp CODES FACE...     e.g.  bake-glyphs baked.cpp 32-126 Arial
//
// CODES: character codes (Windows-1252) and ranges, "32-126,233". Every
// glyph is decoded back from its tables and compared with the solid it came
// from, vertex for vertex; any difference, a missing face or a failed write
// exits with code 1 and one line, nothing written. OUTPUT is replaced only
// when complete, and not touched when its contents would not change.
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/glyphs/baked_faces.h"
#include "platform/outline_glyphs.h"

namespace demo {
namespace {

/// A face's tables as vectors, before they are written out.
struct FaceTables {
    std::string name, source;
    std::vector<BakedGlyph> glyphs;
    std::vector<std::uint16_t> contourLengths;
    std::vector<std::uint32_t> points;
    std::vector<std::uint16_t> triangles;
    std::vector<std::uint8_t> corners;
    std::vector<std::uint32_t> wallNormals;
    std::uint32_t frontZ = 0, backZ = std::bit_cast<std::uint32_t>(-kGlyphDepth);
    std::uint32_t frontNormal[3] = {0, 0, std::bit_cast<std::uint32_t>(1.0f)};
    std::uint32_t backNormal[3] = {0, 0, std::bit_cast<std::uint32_t>(-1.0f)};

    BakedFace view() const {
        return BakedFace{name.c_str(),
                         source.c_str(),
                         frontZ,
                         backZ,
                         {frontNormal[0], frontNormal[1], frontNormal[2]},
                         {backNormal[0], backNormal[1], backNormal[2]},
                         glyphs,
                         contourLengths,
                         points,
                         triangles,
                         corners,
                         wallNormals};
    }
};

std::uint32_t bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

bool sameBits(const Vec3& a, const Vec3& b) {
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

/// Where two solids differ, bit for bit; empty when they are the same.
std::string difference(const GlyphShape& baked, const GlyphShape& built) {
    if (bits(baked.advance) != bits(built.advance)) return "the advance";
    if (baked.vertices.size() != built.vertices.size()) return "the number of vertices";
    if (baked.indices != built.indices) return "the indices";
    for (std::size_t i = 0; i < built.vertices.size(); ++i)
        if (!sameBits(baked.vertices[i].position, built.vertices[i].position) ||
            !sameBits(baked.vertices[i].normal, built.vertices[i].normal))
            return "vertex " + std::to_string(i);
    return {};
}

/// Appends shape's tables, read from the layout glyph_extrusion.cpp gives it:
/// m front-face vertices, their m back copies, then for each contour point 2
/// wall vertices (smooth) or 4 (sharp); the face triangles in front / back
/// pairs, then 2 wall triangles per contour point, a contour's last pair
/// pointing back at its first vertex. Whether that reading was right is for
/// the round trip to tell.
void appendGlyph(int code, const GlyphShape& shape, FaceTables& out) {
    BakedGlyph glyph{static_cast<std::uint8_t>(code), 0, 0, 0, 0, bits(shape.advance)};
    const std::vector<GlyphVertex>& v = shape.vertices;
    const std::vector<std::uint32_t>& t = shape.indices;
    const Vec3 front{0.0f, 0.0f, 1.0f};
    std::size_t m = 0;
    while (m < v.size() && sameBits(v[m].normal, front)) ++m;
    glyph.points = static_cast<std::uint16_t>(m);
    for (std::size_t j = 0; j < m; ++j) {
        out.points.push_back(bits(v[j].position.x));
        out.points.push_back(bits(v[j].position.y));
    }
    std::size_t k = 0;  // the first index of a triangle
    const auto inFaces = [&](std::size_t at) {
        return at + 2 < t.size() && t[at] < 2 * m && t[at + 1] < 2 * m && t[at + 2] < 2 * m;
    };
    while (inFaces(k) && inFaces(k + 3)) {
        for (int i = 0; i < 3; ++i) out.triangles.push_back(static_cast<std::uint16_t>(t[k + i]));
        ++glyph.triangles;
        k += 6;
    }
    // Walls: pair by pair, the cursor on the wall vertices of the point.
    std::size_t cursor = 2 * m, length = 0;
    while (k + 5 < t.size()) {
        const std::uint32_t a0 = t[k];
        glyph.filledSide = t[k + 2] == a0 + 1 ? 0 : 1;
        const std::uint32_t b0 = glyph.filledSide == 0 ? t[k + 1] : t[k + 2];
        const bool sharp = a0 == cursor + 2;
        out.corners.push_back(sharp ? 1 : 0);
        for (std::size_t at : {cursor, cursor + 2}) {
            if (at >= v.size()) break;
            for (const float c : {v[at].normal.x, v[at].normal.y, v[at].normal.z})
                out.wallNormals.push_back(bits(c));
            if (!sharp) break;
        }
        cursor += sharp ? 4 : 2;
        ++length;
        k += 6;
        if (b0 < a0) {  // back to the contour's first vertex: its last point
            out.contourLengths.push_back(static_cast<std::uint16_t>(length));
            ++glyph.contours;
            length = 0;
        }
    }
    out.glyphs.push_back(glyph);
}

/// Codes from "32-126,233"; false on a malformed list.
bool parseCodes(const std::string& list, std::vector<int>& codes) {
    std::vector<bool> wanted(kGlyphCount, false);
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        int first = 0, last = 0;
        char dash = 0, extra = 0;
        const int read = std::sscanf(item.c_str(), "%d%c%d%c", &first, &dash, &last, &extra);
        if (read == 1)
            last = first;
        else if (read != 3 || dash != '-')
            return false;
        if (first < 0 || last >= kGlyphCount || first > last) return false;
        for (int c = first; c <= last; ++c) wanted[c] = true;
    }
    for (int c = 0; c < kGlyphCount; ++c)
        if (wanted[c]) codes.push_back(c);
    return !codes.empty();
}

/// The face's tables, checked by decoding them back; false after one line.
bool bakeFace(const std::string& name, const std::vector<int>& codes, FaceTables& tables) {
    const std::unique_ptr<OutlineFace> built = loadOutlineFace(name);
    if (built == nullptr) {
        std::fprintf(stderr, "bake-glyphs: no face \"%s\" to bake\n", name.c_str());
        return false;
    }
    tables.name = name;
    tables.source = built->source;
    for (const int code : codes) appendGlyph(code, built->glyphs[code], tables);
    const std::unique_ptr<OutlineFace> baked = decodeBakedFace(tables.view());
    if (baked == nullptr) {
        std::fprintf(stderr, "bake-glyphs: face \"%s\": its tables do not decode\n", name.c_str());
        return false;
    }
    std::vector<bool> isBaked(kGlyphCount, false);
    for (const int code : codes) isBaked[code] = true;
    for (int code = 0; code < kGlyphCount; ++code) {
        const GlyphShape& b = baked->glyphs[code];
        const std::string differs = isBaked[code] ? difference(b, built->glyphs[code])
                                    : (b.vertices.empty() && b.indices.empty() && b.advance == 0)
                                        ? ""
                                        : "an unbaked glyph";
        if (!differs.empty()) {
            std::fprintf(stderr,
                         "bake-glyphs: face \"%s\", code %d: the baked solid differs from the "
                         "built one in %s (has glyph_extrusion.cpp's layout changed?)\n",
                         name.c_str(), code, differs.c_str());
            return false;
        }
    }
    return true;
}

/// A C++ string literal of s.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

/// "constexpr TYPE NAME[] = {...};" wrapped at 100 columns; an empty stream
/// gets one entry, as C++ has no empty arrays, and a span over none of it.
template <typename T>
std::string array(std::ostream& out, const std::string& type, const std::string& name,
                  const std::vector<T>& values) {
    out << "constexpr " << type << " " << name << "[] = {";
    std::size_t column = 100;
    for (const T value : values) {
        const std::string text = std::to_string(value) + ",";
        if (column + text.size() > 99) {
            out << "\n    ";
            column = 4;
        }
        out << text;
        column += text.size();
    }
    out << (values.empty() ? "0};\n" : "\n};\n");
    return values.empty() ? "std::span<const " + type + ">(" + name + ", 0)" : name;
}

std::string source(const std::vector<FaceTables>& faces, const std::string& codes) {
    std::ostringstream out;
    out << "// Generated by bake-glyphs (tools/bake_glyphs.cpp) at build time; not to be edited\n"
        << "// or committed. Character codes " << codes << " of the faces";
    for (const FaceTables& f : faces) out << " \"" << f.name << "\" (" << f.source << ")";
    out << ".\n// The tables are read by platform/glyphs/baked_face_decode.cpp; floats are their\n"
        << "// IEEE-754 bits, so that every compiler reads the values exactly.\n"
        << "#include <cstdint>\n#include <span>\n\n"
        << "#include \"platform/glyphs/baked_faces.h\"\n\n"
        << "namespace demo {\n\nnamespace {\n\n";
    std::vector<std::string> records;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const FaceTables& f = faces[i];
        const std::string p = "kFace" + std::to_string(i);
        out << "// \"" << f.name << "\": " << f.glyphs.size() << " glyphs.\n";
        out << "constexpr BakedGlyph " << p << "Glyphs[] = {\n";
        for (const BakedGlyph& g : f.glyphs)
            out << "    {" << int{g.code} << ", " << int{g.filledSide} << ", " << g.points << ", "
                << g.contours << ", " << g.triangles << ", " << g.advance << "},\n";
        out << "};\n";
        const std::string lengths =
            array(out, "std::uint16_t", p + "ContourLengths", f.contourLengths);
        const std::string points = array(out, "std::uint32_t", p + "Points", f.points);
        const std::string triangles = array(out, "std::uint16_t", p + "Triangles", f.triangles);
        const std::string corners = array(out, "std::uint8_t", p + "Corners", f.corners);
        const std::string normals = array(out, "std::uint32_t", p + "WallNormals", f.wallNormals);
        std::ostringstream record;
        record << "    {" << quoted(f.name) << ",\n     " << quoted(f.source) << ",\n     "
               << f.frontZ << ", " << f.backZ << ", {" << f.frontNormal[0] << ", "
               << f.frontNormal[1] << ", " << f.frontNormal[2] << "}, {" << f.backNormal[0] << ", "
               << f.backNormal[1] << ", " << f.backNormal[2] << "},\n     " << p << "Glyphs, "
               << lengths << ", " << points << ", " << triangles << ", " << corners << ", "
               << normals << "},\n";
        records.push_back(record.str());
        out << "\n";
    }
    out << "constexpr BakedFace kFaces[] = {\n";
    for (const std::string& r : records) out << r;
    out << "};\n\n}  // namespace\n\n"
        << "std::span<const BakedFace> bakedFaceTables() { return kFaces; }\n\n"
        << "}  // namespace demo\n";
    return out.str();
}

/// Writes text to path through a temporary file; false after one line.
bool writeFile(const std::string& path, const std::string& text) {
    {
        std::ifstream existing(path, std::ios::binary);
        std::ostringstream had;
        had << existing.rdbuf();
        if (existing && had.str() == text) return true;
    }
    const std::string temporary = path + ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    std::error_code error;
    if (!file) {
        std::fprintf(stderr, "bake-glyphs: cannot write %s: %s\n", temporary.c_str(),
                     std::strerror(errno));
    } else {
        std::filesystem::rename(temporary, path, error);
        if (!error) return true;
        std::fprintf(stderr, "bake-glyphs: cannot write %s: %s\n", path.c_str(),
                     error.message().c_str());
    }
    std::filesystem::remove(temporary, error);
    return false;
}

int run(int argc, char** argv) {
    std::vector<int> codes;
    if (argc < 4 || !parseCodes(argv[2], codes)) {
        std::fprintf(stderr, "usage: bake-glyphs OUTPUT.cpp CODES FACE...  (CODES: 32-126,233)\n");
        return 2;
    }
    std::vector<FaceTables> faces(static_cast<std::size_t>(argc - 3));
    for (int i = 3; i < argc; ++i)
        if (!bakeFace(argv[i], codes, faces[static_cast<std::size_t>(i - 3)])) return 1;
    const std::string text = source(faces, argv[2]);
    if (!writeFile(argv[1], text)) return 1;
    std::printf("bake-glyphs: %zu face(s), %zu codes, %s: %zu bytes\n", faces.size(), codes.size(),
                argv[1], text.size());
    return 0;
}

}  // namespace
}  // namespace demo

int main(int argc, char** argv) {
    return demo::run(argc, argv);
}
