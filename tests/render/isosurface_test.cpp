// An isosurface drawn in the headless GL context: slabs handed over with
// final normals, one extraction per change, the lit near side of a ball.
#include "render/isosurface.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/frame_sections.h"
#include "render/render_window.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/grid_fill.h"
#include "tests/support/pixel_count.h"

namespace demo {
namespace {

using testing::fillBalls;
using testing::fillRandom;

constexpr Color4 grey{0.5f, 0.5f, 0.5f, 1.0f};

class IsosurfaceDrawing : public testing::GlTest {
  protected:
    void TearDown() override {
        frameSectionListener = nullptr;
        gl().window().camera.root = nullptr;
    }
};

/// At every drawing section, the normals the mesh's vertices have then.
class NormalsAtEachDraw : public FrameSectionListener {
  public:
    explicit NormalsAtEachDraw(const MeshData& mesh) : mesh(mesh) {}
    void enter(FrameSection section) override {
        if (section == FrameSection::Extraction) {
            ++extractions;
            return;
        }
        std::vector<Vec3> normals;
        for (const Vertex& v : mesh.vertices) normals.push_back(v.normal);
        atDraw.push_back(std::move(normals));
    }
    void leave(FrameSection) override {}
    const MeshData& mesh;
    std::vector<std::vector<Vec3>> atDraw;
    int extractions = 0;
};

// Each slab goes to the driver while the rest is still being extracted, so
// when it is handed over the normals of its vertices must already be final:
// at the draw of slab k, every vertex of the triangles up to its end has the
// normal it has after the whole extraction.
TEST_F(IsosurfaceDrawing, EachSlabIsHandedOverWithItsNormalsFinal) {
    Isosurface grid(1.0f, 24, 6.0f, grey);
    fillRandom(grid, 42);
    NormalsAtEachDraw seen(grid.mesh);
    gl().window().camera.root = &grid;
    frameSectionListener = &seen;
    gl().window().renderFrame();
    frameSectionListener = nullptr;

    const std::vector<std::size_t>& ends = grid.slabEnds();
    ASSERT_GT(ends.size(), 10u);
    // The clear, then one section per slab.
    ASSERT_EQ(seen.atDraw.size(), ends.size() + 1);
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const std::vector<Vec3>& then = seen.atDraw[k + 1];
        for (std::size_t i = 0; i < ends[k]; ++i) {
            const Triangle& t = grid.mesh.triangles[i];
            for (std::uint32_t v : {t.a, t.b, t.c})
                ASSERT_EQ(then[v], grid.mesh.vertices[v].normal)
                    << "slab " << k << ", triangle " << i << ", vertex " << v;
        }
    }
}

// A surface is extracted once per change of the grid: the frames after it
// draw it again without extracting, with the same picture; a field's tick
// (or gridChanged()) makes the next frame extract again.
TEST_F(IsosurfaceDrawing, ExtractsOncePerChangeAndRepeatsTheSamePicture) {
    Isosurface grid(1.0f, 16, 6.0f, Color4{0.2f, 0.4f, 1.0f, 1.0f});
    fillBalls(grid, {{{0, 0, 0}, 1.0f}});
    RenderWindow& window = gl().window();
    window.camera = Camera{};
    window.camera.eye = Vec3{0, 0, 6};
    window.camera.lights.push_back(Light(LightKind::Point, {1, 1, 1, 1}, {10, 0, 4}, {0, 0, -1}));
    window.camera.root = &grid;
    NormalsAtEachDraw seen(grid.mesh);
    auto frame = [&] {
        seen.extractions = 0;
        frameSectionListener = &seen;
        Image image = gl().renderFrame();
        frameSectionListener = nullptr;
        return std::make_pair(image, seen.extractions);
    };
    const auto [first, firstExtractions] = frame();
    const auto [again, againExtractions] = frame();
    EXPECT_GT(firstExtractions, 0);
    EXPECT_EQ(againExtractions, 0) << "nothing changed";
    EXPECT_EQ(again.rgba, first.rgba);

    fillBalls(grid, {{{0.5f, 0, 0}, 1.0f}});
    const auto [unannounced, unannouncedExtractions] = frame();
    EXPECT_EQ(unannouncedExtractions, 0);
    EXPECT_EQ(unannounced.rgba, first.rgba) << "the old surface until gridChanged()";
    grid.gridChanged();
    const auto [moved, movedExtractions] = frame();
    EXPECT_GT(movedExtractions, 0);
    EXPECT_NE(moved.rgba, first.rgba);
    window.camera = Camera{};
}

// Lit from the right, the ball's near side shows its right half bright and its
// left half dark. Wrongly wound triangles would show the inside of the far side,
// lit the other way round.
TEST_F(IsosurfaceDrawing, DrawsTheLitNearSideOfABall) {
    Isosurface grid(1.0f, 16, 6.0f, Color4{0.2f, 0.4f, 1.0f, 1.0f});
    fillBalls(grid, {{{0, 0, 0}, 1.0f}});
    RenderWindow& window = gl().window();
    window.clearColour = Color4{0, 0, 0, 1};
    window.camera.eye = Vec3{0, 0, 6};
    window.camera.ambient = Color4{0, 0, 0, 1};
    window.camera.lights.push_back(Light(LightKind::Point, {1, 1, 1, 1}, {10, 0, 4}, {0, 0, -1}));
    window.camera.root = &grid;
    const Image frame = gl().renderFrame();
    testing::savePicture(frame, "polygonizer_ball");
    window.camera.root = nullptr;
    window.camera.lights.clear();
    window.camera = Camera{};

    EXPECT_GT(frame.at(460, 300).b, 150);
    EXPECT_LT(frame.at(340, 300).b, 100);
    EXPECT_GT(
        testing::countPixels(frame, 420, 250, 500, 350, testing::differsFrom(Rgba{0, 0, 0, 255}))
            .fraction(),
        0.9);
    EXPECT_EQ(frame.at(10, 10).b, 0);
}

}  // namespace
}  // namespace demo
