// The two isosurface fields tell their polygonizer of every tick: the frame
// after a tick extracts the surface again, frames without one draw it as it is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "effects/metaballs/metaball_field.h"
#include "effects/metaballs/wandering_balls.h"
#include "effects/plasma/plasma_field.h"
#include "tests/support/extraction_count.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

class IsosurfaceFields : public testing::GlTest {};

TEST_F(IsosurfaceFields, EveryTickAndOnlyATickMakesTheNextFrameExtractAgain) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Polygonizer>()> make;
        std::function<void(Polygonizer&)> tick;
    };
    std::vector<std::unique_ptr<ClosedPath>> ballPaths;  // the metaballs' paths
    const Case cases[] = {
        {"metaballs",
         [&ballPaths] {
             auto field = std::make_unique<MetaballField>(1.0f, 38, 6.0f, Color4{0, 0, 0, 1},
                                                          Color4{0.5f, 0.5f, 1, 1});
             ballPaths = addWanderingBalls(*field);
             return std::unique_ptr<Polygonizer>(std::move(field));
         },
         [](Polygonizer& p) { static_cast<MetaballField&>(p).tick(); }},
        {"plasma",
         [] {
             return std::unique_ptr<Polygonizer>(
                 std::make_unique<PlasmaField>(32, 6.0f, Color4{0, 1, 0, 1}, Color4{1, 0, 1, 1}));
         },
         [](Polygonizer& p) { static_cast<PlasmaField&>(p).tick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Polygonizer> field = c.make();
        for (int tick = 0; tick < 3; ++tick) {
            c.tick(*field);
            EXPECT_GT(testing::extractionsWhileRendering(*field), 0) << "after tick " << tick;
            const std::vector<Triangle> surface = field->mesh.triangles;
            EXPECT_EQ(testing::extractionsWhileRendering(*field), 0) << "no tick since";
            EXPECT_EQ(field->mesh.triangles.size(), surface.size());
        }
    }
}

}  // namespace
}  // namespace demo
