#include "sim/polygonizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <optional>
#include <utility>

#include "base/frame_sections.h"
#include "base/lerp.h"
#include "sim/marching_cubes_table.h"
#include "sim/mesh_normals.h"

namespace demo {

namespace {

constexpr std::uint32_t noEdge = 0xffffffffu;

/// Axis (0 = x, 1 = y, 2 = z) along which cube edge e runs from its a corner.
constexpr std::uint32_t edgeAxis(std::uint32_t e) {
    const std::uint32_t* a = cellCornerOffsets[cellEdgeCorners[e][0]];
    const std::uint32_t* b = cellCornerOffsets[cellEdgeCorners[e][1]];
    return b[0] != a[0] ? 0 : (b[1] != a[1] ? 1 : 2);
}

}  // namespace

Polygonizer::Polygonizer(float isoLevel, std::uint32_t cellsPerSide, float size,
                         const Color4& colour)
    : points(static_cast<std::size_t>(cellsPerSide + 1) * (cellsPerSide + 1) * (cellsPerSide + 1)),
      isoLevel(isoLevel),
      pointsPerSide(cellsPerSide + 1) {
    assert(cellsPerSide >= 1 && "Polygonizer needs at least one cell per side");
    const std::uint32_t n = cellsPerSide;
    const std::uint32_t c = pointsPerSide;
    const std::size_t edgeCount = 3 * static_cast<std::size_t>(n) * c * c;
    mesh.resizeVertices(edgeCount);
    edges.reserve(edgeCount);
    surface_ = emptySurface();

    // Points and their +x, +y, +z edges, z outermost and x innermost; edge k
    // owns mesh vertex k.
    pointEdges_.assign(points.size(), {noEdge, noEdge, noEdge});
    const float half = size / 2.0f;
    for (std::uint32_t z = 0; z < c; ++z) {
        for (std::uint32_t y = 0; y < c; ++y) {
            for (std::uint32_t x = 0; x < c; ++x) {
                const std::uint32_t here[3] = {x, y, z};
                const std::size_t index = x + c * (y + static_cast<std::size_t>(c) * z);
                GridPoint& point = points[index];
                point.position = {static_cast<float>(x) * size / static_cast<float>(n) - half,
                                  static_cast<float>(y) * size / static_cast<float>(n) - half,
                                  static_cast<float>(z) * size / static_cast<float>(n) - half};
                point.colour = colour;
                const std::size_t step[3] = {1, c, static_cast<std::size_t>(c) * c};
                for (std::uint32_t axis = 0; axis < 3; ++axis) {
                    if (here[axis] == n) continue;
                    const auto k = static_cast<std::uint32_t>(edges.size());
                    mesh.vertices[k].colour = colour;
                    edges.push_back({&point, &points[index + step[axis]], &mesh.vertices[k], k});
                    pointEdges_[index][axis] = k;
                }
            }
        }
    }
    assert(edges.size() == edgeCount);

    // Cells, z outermost and x innermost: corners by offset, edge e is the edge
    // of its a corner along the axis it runs.
    cells.resize(static_cast<std::size_t>(n) * n * n);
    std::size_t cellIndex = 0;
    for (std::uint32_t z = 0; z < n; ++z) {
        for (std::uint32_t y = 0; y < n; ++y) {
            for (std::uint32_t x = 0; x < n; ++x) {
                GridCell& cell = cells[cellIndex++];
                std::size_t cornerIndex[8];
                for (std::uint32_t k = 0; k < 8; ++k) {
                    const std::uint32_t* o = cellCornerOffsets[k];
                    cornerIndex[k] =
                        (x + o[0]) + c * ((y + o[1]) + static_cast<std::size_t>(c) * (z + o[2]));
                    cell.corners[k] = &points[cornerIndex[k]];
                }
                for (std::uint32_t e = 0; e < 12; ++e) {
                    cell.edges[e] =
                        &edges[pointEdges_[cornerIndex[cellEdgeCorners[e][0]]][edgeAxis(e)]];
                }
            }
        }
    }

    // The same wiring as offsets from a cell's corner 0, for the extraction.
    const std::size_t step[3] = {1, c, static_cast<std::size_t>(c) * c};
    for (std::uint32_t e = 0; e < 12; ++e) {
        const std::uint32_t* o = cellCornerOffsets[cellEdgeCorners[e][0]];
        edgeCornerOffset_[e] = o[0] * step[0] + o[1] * step[1] + o[2] * step[2];
        edgeAxis_[e] = edgeAxis(e);
        edgeStep_[e] = step[edgeAxis_[e]];
    }
}

Polygonizer::Surface Polygonizer::emptySurface() const {
    const std::size_t c = pointsPerSide;
    const std::size_t edgeCount = 3 * (c - 1) * c * c;
    Surface surface;
    surface.crossed.resize(edgeCount);
    surface.crossedEdges.reserve(edgeCount);
    surface.insideMasks.resize(static_cast<std::size_t>(pointsPerSide) * pointsPerSide *
                               maskWords());
    return surface;
}

namespace {

/// lerp(a, b, w) of two samples; where one is infinite (a ball's centre on
/// the point), a at w = 0, else the larger, as a stepped picture of either
/// tick would have it inside: never the NaN of ∞ − ∞.
inline float blendSample(float a, float b, float w) {
    if (std::isfinite(a) && std::isfinite(b)) return lerp(a, b, w);
    return w == 0.0f ? a : std::max(a, b);
}

/// What every blend of a row of points between two ticks is: all outside,
/// all inside (each point on the same side of the threshold at both ticks,
/// by more than rounding can move it), or to be computed point by point.
enum RowBlend : std::uint8_t { kRowOutside, kRowInside, kRowMixed };

/// The RowBlend of one point: a at the first tick against level la, b at
/// the second against lb. A blend v = lerp(a, b, w) against lerp(la, lb, w)
/// is a weighted mean of a − la and b − lb up to rounding of a few units in
/// the last place of the numbers; a margin of 10⁻⁵ of their size covers it.
inline RowBlend pointBlend(float a, float b, float la, float lb) {
    if (!std::isfinite(a) || !std::isfinite(b)) return kRowMixed;
    const float margin = 1e-5f * (std::fabs(a) + std::fabs(b) + std::fabs(la) + std::fabs(lb));
    if (a < la - margin && b < lb - margin) return kRowOutside;
    if (a > la + margin && b > lb + margin) return kRowInside;
    return kRowMixed;
}

/// The samples of a list of points, as they are.
struct PlainSamples {
    static constexpr bool kKnowsRows = false;
    // Every vertex an extraction may use has a zero normal before it adds
    // its faces, and so has every other (takeAhead() moves them).
    static constexpr bool kZeroNormalsWhenCrossed = false;
    const GridPoint* points;
    float value(std::size_t i) const { return points[i].value; }
    bool inside(std::size_t i) const { return points[i].inside; }
};

/// The samples w of the way from the values a tick started from to those it
/// left (pairs, two per point), each computed where it is read; inside =
/// value > level. Positions and colours come from points. The first picture
/// after a tick extracts at the picture, in memory the driver's drawing has
/// evicted, so it reads as little as it can: the values from their own short
/// array, no sample of a row the tick found alike in every blend, and no
/// vertex of the last surface (a crossed vertex's normal is zeroed as it is
/// computed; vertices no triangle uses keep stale normals).
struct BlendedSamples {
    static constexpr bool kZeroNormalsWhenCrossed = true;
    static constexpr bool kKnowsRows = true;  // rows: a RowBlend per row of points
    const GridPoint* points;
    const float* pairs;
    const std::uint8_t* rows;
    float w;
    float level;
    RowBlend row(std::size_t r) const { return static_cast<RowBlend>(rows[r]); }
    float value(std::size_t i) const { return blendSample(pairs[2 * i], pairs[2 * i + 1], w); }
    bool inside(std::size_t i) const { return value(i) > level; }
};

}  // namespace

/// One extraction: reads the samples and threshold it is given (Source:
/// value(i) and inside(i) of point i, whose position and colour it takes
/// from samples.points) and the grid's wiring, writes only the vertices,
/// triangles and surface it is given.
template <class Source>
class Polygonizer::Extractor {
  public:
    Extractor(const Polygonizer& grid, const Source& samples, float isoLevel, Vertex* vertices,
              std::vector<Triangle>& triangles, Surface& surface)
        : grid(grid),
          samples(samples),
          isoLevel(isoLevel),
          vertices(vertices),
          triangles(triangles),
          surface(surface) {}

    /// Extracts the whole surface, layer of cells by layer, and calls
    /// slab(first, count, last) for each slab of triangles once its normals
    /// are final; the last call has last set (an empty surface gets one
    /// call, of 0 triangles).
    template <class Slab>
    void run(Slab slab);

  private:
    /// Gathers the inside flags of point layer z into its row masks.
    void maskLayer(std::uint32_t z);
    /// Crosses the edges and appends the triangles of the cells of layer z,
    /// with their face normals; point layers z and z + 1 are masked.
    void extractLayer(std::uint32_t z);
    /// Crosses the edges of the cell whose corner 0 is point p, of case r,
    /// and appends its triangles.
    void polygonizeCell(std::size_t p, std::uint32_t r);
    /// Computes the vertex of edge k, from point a to point b, and marks it crossed.
    void crossEdge(std::uint32_t k, std::size_t a, std::size_t b);

    const Polygonizer& grid;
    const Source samples;
    const float isoLevel;
    Vertex* const vertices;
    std::vector<Triangle>& triangles;
    Surface& surface;
};

template <class Source>
void Polygonizer::Extractor<Source>::crossEdge(std::uint32_t k, std::size_t a_, std::size_t b_) {
    const GridPoint& a = samples.points[a_];
    const GridPoint& b = samples.points[b_];
    const float av = samples.value(a_);
    const float bv = samples.value(b_);
    assert(av != bv && "a crossed edge needs different values at its ends");
    const float g = (isoLevel - bv) / (av - bv);
    Vertex& v = vertices[k];
    v.position = b.position + (a.position - b.position) * g;
    if constexpr (Source::kZeroNormalsWhenCrossed) v.normal = Vec3{};
    v.colour = {
        b.colour.r + (a.colour.r - b.colour.r) * g, b.colour.g + (a.colour.g - b.colour.g) * g,
        b.colour.b + (a.colour.b - b.colour.b) * g, b.colour.a + (a.colour.a - b.colour.a) * g};
    surface.crossed[k] = 1;
    surface.crossedEdges.push_back(k);
}

template <class Source>
void Polygonizer::Extractor<Source>::polygonizeCell(std::size_t p, std::uint32_t r) {
    const std::int32_t* row = marchingCubesCases[r];
    // Edge e of this cell is the edge of its a corner along the axis it runs;
    // its index is also the index of the vertex it owns.
    std::uint32_t vertexOf[12];
    for (auto mask = static_cast<std::uint32_t>(row[0]); mask != 0; mask &= mask - 1) {
        const auto e = static_cast<std::uint32_t>(std::countr_zero(mask));
        const std::size_t a = p + grid.edgeCornerOffset_[e];
        const std::uint32_t k = grid.pointEdges_[a][grid.edgeAxis_[e]];
        vertexOf[e] = k;
        if (surface.crossed[k] == 0) crossEdge(k, a, a + grid.edgeStep_[e]);
    }
    // The table's order reversed, so that normals point away from the inside.
    // Each face normal is added as its triangle is appended: list order, as
    // computeNormals adds them, while the vertices are still in cache.
    for (const std::int32_t* t = row + 1; *t != -1; t += 3) {
        const Triangle triangle{vertexOf[t[2]], vertexOf[t[1]], vertexOf[t[0]]};
        triangles.push_back(triangle);
        addFaceNormal(vertices, triangle);
    }
}

template <class Source>
void Polygonizer::Extractor<Source>::maskLayer(std::uint32_t z) {
    const std::uint32_t c = grid.pointsPerSide;
    const std::size_t words = grid.maskWords();
    for (std::uint32_t y = 0; y < c; ++y) {
        std::uint64_t* mask = &surface.insideMasks[(y + static_cast<std::size_t>(c) * z) * words];
        const std::size_t row = static_cast<std::size_t>(c) * (y + static_cast<std::size_t>(c) * z);
        if constexpr (Source::kKnowsRows) {
            // A row alike in every blend is masked without computing its samples.
            const RowBlend known = samples.row(y + static_cast<std::size_t>(c) * z);
            if (known != kRowMixed) {
                for (std::size_t w = 0; w < words; ++w) {
                    const std::uint32_t bits = std::min<std::uint32_t>(64, c - 64 * w);
                    const std::uint64_t all =
                        bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
                    mask[w] = known == kRowInside ? all : 0;
                }
                continue;
            }
        }
        for (std::size_t w = 0; w < words; ++w) mask[w] = 0;
        for (std::uint32_t x = 0; x < c; ++x)
            mask[x / 64] |= static_cast<std::uint64_t>(samples.inside(row + x)) << (x % 64);
    }
}

template <class Source>
void Polygonizer::Extractor<Source>::extractLayer(std::uint32_t z) {
    // The cells of the layer in list order (x fastest). A row of cells reads
    // the inside flags of four rows of points as bit masks: a cell's corners
    // 0 and 1 are bits x and x + 1 of its row y, z; 3 and 2 of row y + 1;
    // 4 and 5 of row y, z + 1; 7 and 6 of row y + 1, z + 1. Cells with all
    // eight corners alike are skipped 64 at a time.
    const std::uint32_t n = grid.pointsPerSide - 1;
    const std::size_t c = grid.pointsPerSide;
    const std::size_t words = grid.maskWords();
    auto rowMask = [&](std::size_t y, std::size_t layer) {
        return &surface.insideMasks[(y + c * layer) * words];
    };
    for (std::uint32_t y = 0; y < n; ++y) {
        const std::uint64_t* rows[4] = {rowMask(y, z), rowMask(y + 1, z), rowMask(y, z + 1),
                                        rowMask(y + 1, z + 1)};
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t at[4];    // bit x: the point of cell x's lower x
            std::uint64_t next[4];  // bit x: the point of cell x's upper x
            std::uint64_t any = 0;
            std::uint64_t all = ~std::uint64_t{0};
            for (int i = 0; i < 4; ++i) {
                at[i] = rows[i][w];
                next[i] = at[i] >> 1 | (w + 1 < words ? rows[i][w + 1] << 63 : 0);
                any |= at[i] | next[i];
                all &= at[i] & next[i];
            }
            const std::size_t first = 64 * w;
            const std::size_t cellsHere = std::min<std::size_t>(64, n - first);
            const std::uint64_t inRange =
                cellsHere == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << cellsHere) - 1;
            for (std::uint64_t active = any & ~all & inRange; active != 0; active &= active - 1) {
                const auto x = static_cast<unsigned>(std::countr_zero(active));
                auto bit = [x](std::uint64_t m, unsigned k) {
                    return static_cast<std::uint32_t>(m >> x & 1) << k;
                };
                const std::uint32_t r = bit(at[0], 0) | bit(next[0], 1) | bit(next[1], 2) |
                                        bit(at[1], 3) | bit(at[2], 4) | bit(next[2], 5) |
                                        bit(next[3], 6) | bit(at[3], 7);
                polygonizeCell(first + x + c * (y + c * z), r);
            }
        }
    }
}

template <class Source>
template <class Slab>
void Polygonizer::Extractor<Source>::run(Slab slab) {
    triangles.clear();
    surface.slabEnds.clear();
    // Only the edges crossed by the last extraction have their flag set and a
    // vertex with a normal; every other vertex's normal is already zero.
    for (std::uint32_t k : surface.crossedEdges) {
        surface.crossed[k] = 0;
        if constexpr (!Source::kZeroNormalsWhenCrossed) vertices[k].normal = Vec3{};
    }
    surface.crossedEdges.clear();

    // computeNormals() layer by layer, restricted to the vertices in
    // use: the same sums in the same order. An edge crossed by a cell of layer
    // z has its lower end on point layer z or z + 1, and only cells of layers
    // up to z + 1 share it: once layer z + 1 has added its faces, the normals
    // of every vertex crossed up to layer z are final, and so are the
    // triangles of layers up to z. The vertices of uncrossed edges keep their
    // zero normals.
    const std::uint32_t n = grid.pointsPerSide - 1;
    std::size_t done = 0;        // triangles in finished slabs
    std::size_t normalised = 0;  // entries of crossedEdges normalised
    auto finishUpTo = [&](std::size_t crossed, std::size_t count, bool last) {
        for (; normalised < crossed; ++normalised)
            normalise(vertices[surface.crossedEdges[normalised]]);
        const std::size_t pending = count - done;
        // At the end: what is left, or one slab of 0 triangles for an empty surface.
        const bool due = last ? pending > 0 || surface.slabEnds.empty() : pending >= kSlabTriangles;
        if (!due) return;
        surface.slabEnds.push_back(count);
        slab(done, pending, last);
        done = count;
    };
    maskLayer(0);
    for (std::uint32_t z = 0; z < n; ++z) {
        const std::size_t layerTriangles = triangles.size();
        const std::size_t layerCrossed = surface.crossedEdges.size();
        maskLayer(z + 1);
        extractLayer(z);
        finishUpTo(layerCrossed, layerTriangles, false);
    }
    finishUpTo(surface.crossedEdges.size(), triangles.size(), true);
}

/// The next samples and their surface: a copy of the points, a vertex per
/// edge and a triangle list, swapped in by takeAhead().
struct Polygonizer::Ahead {
    std::vector<GridPoint> points;  // positions and colours as the grid's
    float isoLevel = 0.0f;
    std::vector<Vertex> vertices;  // per edge; normals zero but at surface.crossedEdges
    std::vector<Triangle> triangles;
    Surface surface;
    bool ready = false;  // made, and neither taken nor dropped
};

/// The surface of blended samples: a vertex per edge and a triangle list,
/// drawn by the picture that made them.
struct Polygonizer::Blended {
    MeshData mesh;  // vertex k belongs to edge k, as the grid's mesh
    Surface surface;
    float w = 0.0f;            // the blend made
    std::uint64_t keptAt = 0;  // of the samples kept then (0: none made)
};

Polygonizer::~Polygonizer() = default;

void Polygonizer::polygonize() {
    extract(nullptr);
}

void Polygonizer::extract(const SlabSink& slab) {
    // The extraction is one section, cut by the sink's work on its slabs.
    std::optional<FrameSectionScope> extraction(std::in_place, FrameSection::Extraction);
    Extractor<PlainSamples> extractor(*this, PlainSamples{points.data()}, isoLevel,
                                      mesh.vertices.data(), mesh.triangles, surface_);
    extractor.run([&](std::size_t first, std::size_t count, bool last) {
        if (!slab) return;
        extraction.reset();
        slab(first, count);
        if (!last) extraction.emplace(FrameSection::Extraction);
    });
    extracted = true;
}

void Polygonizer::reserveAhead() {
    if (ahead_) return;
    ahead_ = std::make_unique<Ahead>();
    ahead_->points = points;
    ahead_->vertices.resize(edges.size());
    ahead_->surface = emptySurface();
}

void Polygonizer::prepareAhead(const NextSamples& next) {
    if (aheadReady() || currentBlend().smooth) return;
    reserveAhead();
    Ahead& ahead = *ahead_;
    ahead.isoLevel = next(ahead.points.data());
    Extractor<PlainSamples>(*this, PlainSamples{ahead.points.data()}, ahead.isoLevel,
                            ahead.vertices.data(), ahead.triangles, ahead.surface)
        .run([](std::size_t, std::size_t, bool) {});
    ahead.ready = true;
}

bool Polygonizer::takeAhead() {
    if (!aheadReady()) return false;
    Ahead& ahead = *ahead_;
    ahead.ready = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].value = ahead.points[i].value;
        points[i].inside = ahead.points[i].inside;
    }
    isoLevel = ahead.isoLevel;
    keepTickResult();
    // The old surface's vertices out, the new one's in; the vertices made
    // ahead keep zero normals for the next extraction there.
    for (std::uint32_t k : surface_.crossedEdges) mesh.vertices[k].normal = Vec3{};
    for (std::uint32_t k : ahead.surface.crossedEdges) {
        mesh.vertices[k] = ahead.vertices[k];
        ahead.vertices[k].normal = Vec3{};
    }
    std::swap(mesh.triangles, ahead.triangles);
    std::swap(surface_, ahead.surface);
    extracted = true;
    return true;
}

void Polygonizer::dropAhead() {
    if (ahead_) ahead_->ready = false;
}

bool Polygonizer::aheadReady() const {
    return ahead_ != nullptr && ahead_->ready;
}

void Polygonizer::keepSamples() {
    Samples* samples = kept_.keepInPlace();
    if (samples == nullptr) return;
    samples->values.resize(2 * points.size());
    for (std::size_t i = 0; i < points.size(); ++i) samples->values[2 * i] = points[i].value;
    samples->isoLevel = isoLevel;
    samples->leftAt = 0;
}

void Polygonizer::keepTickResult() {
    const FrameBlend& blend = currentBlend();
    if (!blend.smooth || kept_.keptAt != blend.tick) return;
    Samples& samples = kept_.value;
    const std::size_t c = pointsPerSide;
    samples.rows.resize(c * c);
    for (std::size_t row = 0; row < c * c; ++row) {
        RowBlend known = kRowMixed;
        for (std::size_t i = row * c; i < row * c + c; ++i) {
            const float b = points[i].value;
            samples.values[2 * i + 1] = b;
            const RowBlend here = pointBlend(samples.values[2 * i], b, samples.isoLevel, isoLevel);
            known = i == row * c ? here : known == here ? known : kRowMixed;
        }
        samples.rows[row] = known;
    }
    samples.leftAt = kept_.keptAt;
    samples.levelLeft = isoLevel;
}

const MeshData& Polygonizer::blendedMesh() const {
    assert(blended_ && "blendedMesh() before the first extractBlended()");
    return blended_->mesh;
}

const std::vector<std::size_t>& Polygonizer::blendedSlabEnds() const {
    assert(blended_ && "blendedSlabEnds() before the first extractBlended()");
    return blended_->surface.slabEnds;
}

bool Polygonizer::blendedAt(float w) const {
    return kept_.forPictures() && blended_ && blended_->keptAt == kept_.keptAt && blended_->w == w;
}

void Polygonizer::prepareBlended(float w) {
    if (!kept_.forPictures() || w >= 1.0f || blendedAt(w)) return;
    extractBlended(w, nullptr);
}

void Polygonizer::extractBlended(float w, const SlabSink& slab) {
    assert(kept_.value.values.size() == 2 * points.size() &&
           "extractBlended() without kept samples");
    // A tick that kept the samples but has not called gridChanged(), or moved
    // the threshold since: its values are the points' as they are.
    if (kept_.value.leftAt != kept_.keptAt || kept_.value.levelLeft != isoLevel) keepTickResult();
    if (!blended_) {
        blended_ = std::make_unique<Blended>();
        blended_->mesh.resizeVertices(edges.size());
        for (std::size_t k = 0; k < edges.size(); ++k)
            blended_->mesh.vertices[k].colour = mesh.vertices[k].colour;
        blended_->surface = emptySurface();
    }
    Blended& blended = *blended_;
    std::optional<FrameSectionScope> extraction(std::in_place, FrameSection::Extraction);
    const float level = lerp(kept_.value.isoLevel, isoLevel, w);
    const BlendedSamples samples{points.data(), kept_.value.values.data(), kept_.value.rows.data(),
                                 w, level};
    Extractor<BlendedSamples> extractor(*this, samples, level, blended.mesh.vertices.data(),
                                        blended.mesh.triangles, blended.surface);
    extractor.run([&](std::size_t first, std::size_t count, bool last) {
        if (!slab) return;
        extraction.reset();
        slab(first, count);
        if (!last) extraction.emplace(FrameSection::Extraction);
    });
    blended.w = w;
    blended.keptAt = kept_.keptAt;
}

}  // namespace demo
