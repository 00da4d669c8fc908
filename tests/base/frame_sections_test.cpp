// The profiling hook in the drawing code: which sections a frame reports, and
// in what order.
#include "base/frame_sections.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/isosurface.h"
#include "render/line_strip.h"
#include "render/mesh.h"
#include "render/outline_font.h"
#include "scenes/render_group.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

struct Event {
    bool entered;
    FrameSection section;
    bool operator==(const Event&) const = default;
};

// Enters and leaves share one list, so a test sees how sections nest and follow one another, not
// just how often each occurs.
class Recorder : public FrameSectionListener {
  public:
    void enter(FrameSection section) override { events.push_back({true, section}); }
    void leave(FrameSection section) override { events.push_back({false, section}); }
    std::vector<Event> events;
};

constexpr Event enterDrawing{true, FrameSection::Drawing};
constexpr Event leaveDrawing{false, FrameSection::Drawing};
constexpr Event enterExtraction{true, FrameSection::Extraction};
constexpr Event leaveExtraction{false, FrameSection::Extraction};

class FrameSectionsTest : public testing::GlTest {
  protected:
    // Runs after the test body's locals are destroyed, so the camera must not keep its pointer to
    // the scene.
    void TearDown() override {
        frameSectionListener = nullptr;
        gl().window().camera.root = nullptr;
    }
    /// Renders one frame of root with the recorder installed.
    std::vector<Event> sectionsOfFrame(Renderable& root) {
        gl().window().camera.root = &root;
        frameSectionListener = &recorder;
        gl().window().renderFrame();
        frameSectionListener = nullptr;
        // Events are never cleared, so a second call in one test would also return the first
        // frame's.
        return recorder.events;
    }
    Recorder recorder;
};

TEST_F(FrameSectionsTest, ExtractionComesBeforeTheDrawingOfItsSurface) {
    Isosurface grid(0.5f, 2, 2.0f, Color4{1, 1, 1, 1});
    // Two cells per side give three points per axis, so (1, 1, 1) is the centre. No gridChanged()
    // is needed, as a new grid starts with no surface extracted.
    grid.pointAt(1, 1, 1).value = 1.0f;
    grid.pointAt(1, 1, 1).inside = true;
    Mesh mesh;
    LineStrip strip;
    OutlineFont text(&gl().window(), "Arial", Color4{1, 1, 1, 1}, "A");
    RenderGroup scene;
    for (Renderable* r : std::initializer_list<Renderable*>{&grid, &mesh, &strip, &text})
        scene.add(r);

    // Pairs follow the order of scene.add(). The surface has far fewer than kSlabTriangles
    // triangles, so it makes one slab and a single drawing pair.
    const std::vector<Event> expected = {
        enterDrawing,    leaveDrawing,     // the clear
        enterExtraction, leaveExtraction,  // the polygonizer's surface...
        enterDrawing,    leaveDrawing,     // ...and its mesh
        enterDrawing,    leaveDrawing,     // the mesh
        enterDrawing,    leaveDrawing,     // the line strip
        enterDrawing,    leaveDrawing,     // the text
    };
    EXPECT_EQ(sectionsOfFrame(scene), expected);
    // Each of the 2³ cells has the centre point as its one inside corner and cuts it off with one
    // triangle: 8 in all.
    EXPECT_EQ(grid.mesh.triangles.size(), 8u) << "the surface is still extracted";
}

}  // namespace
}  // namespace demo
