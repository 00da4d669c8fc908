#pragma once
// Polygonizer: a fixed cubic grid of samples whose isosurface is extracted with
// marching cubes into a triangle list it holds (render/isosurface.h draws it).
// A field derived from it writes value and inside into every point each tick
// and then calls gridChanged(); the surface is extracted again at the next
// picture only, once however many pictures show it. A field whose next samples follow from its
// present state can instead have them, and their surface, made ahead in the
// idle time between pictures (prepareAhead) and take them at its next tick
// (takeAhead): the same samples and triangles, off the picture's path. In a
// smooth show (base/frame_blend.h) the field keeps its samples at the start of
// each tick (keepSamples), and a picture extracts the surface of the samples
// blended between the last two ticks into a surface of its own
// (extractBlended), leaving the grid's samples and mesh as the ticks left
// them; nothing is made ahead there.
// It computes only: it draws nothing and needs no GL context.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/color4.h"
#include "base/frame_blend.h"
#include "base/mesh_data.h"
#include "sim/grid_cell.h"
#include "sim/grid_point.h"

namespace demo {

class Polygonizer {
  public:
    /// A grid of cellsPerSide³ cubes (cellsPerSide ≥ 1) spanning −size/2 ..
    /// +size/2 world units on every axis; every point and edge vertex gets colour.
    Polygonizer(float isoLevel, std::uint32_t cellsPerSide, float size, const Color4& colour);
    virtual ~Polygonizer();

    // Edges and cells point into the lists, so the grid is never copied.
    Polygonizer(const Polygonizer&) = delete;
    Polygonizer& operator=(const Polygonizer&) = delete;

    /// Told of each slab of an extraction as soon as its triangles
    /// [first, first + count) and their vertices' normals are final.
    using SlabSink = std::function<void(std::size_t first, std::size_t count)>;

    /// Rebuilds the mesh's triangles and crossed vertices from the current
    /// samples and recomputes its normals, layer of cells by layer, handing
    /// each slab to slab outside the extraction's frame section (a drawer
    /// draws it there, so the rasteriser fills in the first slabs while the
    /// rest is extracted). Allocates nothing once the triangle list has grown
    /// to the surface's size.
    void extract(const SlabSink& slab);
    /// extract() without a sink.
    void polygonize();
    /// The mesh holds the surface of the current samples: nothing changed
    /// since the last extraction (or samples made ahead were taken).
    bool surfaceCurrent() const { return extracted; }

    /// The samples (values, inside flags) or isoLevel have changed: the next
    /// picture extracts the surface again, and samples made ahead are
    /// forgotten. The fields call it after each tick they run in place.
    void gridChanged() {
        extracted = false;
        dropAhead();
        keepTickResult();
    }

    /// Writes the samples of the next tick into a copy of the points (same
    /// positions and colours; values and inside flags to be written) and
    /// returns the threshold they are for. It reads the grid and its field
    /// and writes only the copy.
    using NextSamples = std::function<float(GridPoint* next)>;

    /// Makes the storage for samples made ahead (a copy of the points, a
    /// vertex per edge) now, so that the first prepareAhead() does not; the
    /// fields call it at start-up.
    void reserveAhead();
    /// Makes the next samples and their surface now, beside the current ones
    /// (reserveAhead() first if it was not called); nothing happens while
    /// some are ready, nor in a smooth show, whose pictures extract blended
    /// samples, never the surface made ahead. The caller must not change what next read (the
    /// points, the threshold, the field's state) until takeAhead() or dropAhead().
    void prepareAhead(const NextSamples& next);
    /// With samples ready: writes their values and inside flags into the
    /// points, takes their threshold and their surface (as polygonize() would
    /// make it) and returns true. Without: returns false and changes nothing.
    bool takeAhead();
    /// Forgets the samples ready, if any.
    void dropAhead();
    /// Samples made by prepareAhead() wait to be taken.
    bool aheadReady() const;

    /// Keeps the values and threshold as they are, in a smooth show; nothing
    /// in a stepped one. The fields call it at the start of each tick.
    void keepSamples();
    /// True when a picture drawn now blends the kept samples with these.
    bool blendsSamples() const { return kept_.blends(); }
    /// Extracts, as extract() does, the surface of the samples w of the way
    /// from the kept ones to these (each value and the threshold lerped,
    /// inside = value > threshold) into a mesh of its own, blendedMesh(),
    /// handing each slab to slab. The grid's samples, mesh and surface stay
    /// as they are. Needs kept samples (blendsSamples()).
    void extractBlended(float w, const SlabSink& slab);
    /// The mesh of the last extractBlended(): a vertex per edge, as mesh.
    /// Valid from the start of the first extractBlended().
    const MeshData& blendedMesh() const;
    /// Triangle counts at which the slabs of the last extractBlended() end.
    const std::vector<std::size_t>& blendedSlabEnds() const;
    /// True when blendedMesh() holds the blend at w of the samples the
    /// pictures until the next tick blend: the last extractBlended() was at
    /// w, after the tick that kept them.
    bool blendedAt(float w) const;
    /// extractBlended(w) without a sink, in the idle time before the picture
    /// at w (Tickable::preparePicture): nothing unless the kept samples are
    /// those the pictures until the next tick blend, w is below 1 and the
    /// blend at w is not made yet.
    void prepareBlended(float w);

    /// The point at grid indices (x, y, z), each 0 .. pointsPerSide − 1.
    GridPoint& pointAt(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        return points[x + pointsPerSide * (y + pointsPerSide * z)];
    }

    /// Triangle counts at which the slabs of the last extraction end, in
    /// order; the last is the whole list. A drawer's calls follow them.
    const std::vector<std::size_t>& slabEnds() const { return surface_.slabEnds; }

    /// Triangles gathered before a slab is handed to the driver: enough that
    /// a slab's draw call costs little beside its triangles, few enough that
    /// the rasteriser starts early.
    static constexpr std::size_t kSlabTriangles = 1024;

    // Contract for the fields: inside is normally value > isoLevel, and the two
    // ends of an edge whose inside flags differ have different values.
    std::vector<GridPoint> points;  // (n+1)³; (x, y, z) at x + (n+1)·(y + (n+1)·z)
    float isoLevel;                 // the threshold; a field may move it every tick
    std::uint32_t pointsPerSide;    // n + 1
    MeshData mesh;                  // vertex k belongs to edge k; never resize its vertices
    std::vector<GridEdge> edges;    // 3·n·(n+1)², in creation order
    std::vector<GridCell> cells;    // n³, x fastest, then y, then z

  private:
    /// What one extraction leaves besides its vertices and triangles: what
    /// the next one must undo, and where its slabs end.
    struct Surface {
        // Per edge: its vertex was computed in the extraction.
        std::vector<std::uint8_t> crossed;
        // The edges crossed, in order; capacity: every edge. Their vertices
        // are the only ones whose normals may be non-zero.
        std::vector<std::uint32_t> crossedEdges;
        // Per row of points (y, z): the inside flags, bit x of word x / 64.
        std::vector<std::uint64_t> insideMasks;
        std::vector<std::size_t> slabEnds;
    };
    template <class Source>
    class Extractor;  // one extraction, from given samples into a given surface
    struct Ahead;     // the next samples and their surface, made ahead
    struct Blended;   // blended samples and their surface, made at a picture
    /// The values and threshold a smooth tick started from, and the values it
    /// left, side by side, so that a blend reads one short array in order.
    struct Samples {
        std::vector<float> values;  // point i: [2i] at the tick's start, [2i + 1] the tick's
        float isoLevel = 0.0f;
        // Per row of points (y, z): RowBlend, what any blend of the row is.
        std::vector<std::uint8_t> rows;
        std::uint64_t leftAt = 0;  // the keptAt whose tick's values and rows these are (0: none)
        float levelLeft = 0.0f;    // the threshold the tick left, which rows are for
    };
    /// In a smooth show, after the tick that kept the samples changed them:
    /// copies the values it left beside the kept ones and sorts the rows.
    void keepTickResult();

    /// Words of an inside mask for one row of points along x.
    std::size_t maskWords() const { return (pointsPerSide + 63) / 64; }
    /// An empty surface sized for this grid.
    Surface emptySurface() const;

    bool extracted = false;  // the mesh holds the surface of the current samples
    // Per point, its +x, +y and +z edge (an index into edges), where it has one.
    std::vector<std::array<std::uint32_t, 3>> pointEdges_;
    // Per cube edge e: the grid offset of its a corner from corner 0, and the
    // step from a to b (1, n+1 or (n+1)²).
    std::array<std::size_t, 12> edgeCornerOffset_{};
    std::array<std::size_t, 12> edgeStep_{};
    std::array<std::uint32_t, 12> edgeAxis_{};  // 0 = x, 1 = y, 2 = z
    Surface surface_;                           // of the mesh as it is
    std::unique_ptr<Ahead> ahead_;              // made by the first prepareAhead(); ends first
    Kept<Samples> kept_;                        // at the start of the last smooth tick
    std::unique_ptr<Blended> blended_;          // made by the first extractBlended()
};

}  // namespace demo
