// The two isosurface fields change the drawn surface at every tick and only
// then: a frame after a tick run in place extracts it, a tick prepared in the
// idle time after the picture before takes the one made then, and frames
// without a tick draw it as it is. Either way the samples and surface are
// those of ticking and extracting in place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/metaballs/metaball_field.h"
#include "effects/metaballs/wandering_balls.h"
#include "effects/plasma/plasma_field.h"
#include "tests/support/extraction_count.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/same_surface.h"

namespace demo {
namespace {

/// One of the show's two fields, as the effects build it.
struct FieldCase {
    const char* name;
    std::function<std::unique_ptr<Isosurface>()> make;
    std::function<Tickable&(Isosurface&)> ticks;  // the field as its effect ticks it
};

class IsosurfaceFields : public testing::GlTest {
  protected:
    std::vector<FieldCase> cases() {
        auto metaballs = [](Isosurface& p) -> MetaballField& {
            return static_cast<MetaballField&>(p);
        };
        auto plasma = [](Isosurface& p) -> PlasmaField& { return static_cast<PlasmaField&>(p); };
        return {
            {"metaballs",
             [this] {
                 auto field = std::make_unique<MetaballField>(1.0f, 38, 6.0f, Color4{0, 0, 0, 1},
                                                              Color4{0.5f, 0.5f, 1, 1});
                 ballPaths.push_back(addWanderingBalls(*field));
                 return std::unique_ptr<Isosurface>(std::move(field));
             },
             [=](Isosurface& p) -> Tickable& { return metaballs(p); }},
            {"plasma",
             [] {
                 return std::unique_ptr<Isosurface>(std::make_unique<PlasmaField>(
                     32, 6.0f, Color4{0, 1, 0, 1}, Color4{1, 0, 1, 1}));
             },
             [=](Isosurface& p) -> Tickable& { return plasma(p); }},
        };
    }
    // The metaballs' paths, kept while their fields live (the fields go first).
    std::vector<std::vector<std::unique_ptr<ClosedPath>>> ballPaths;
};

TEST_F(IsosurfaceFields, EveryTickAndOnlyATickChangesTheDrawnSurface) {
    for (const FieldCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Isosurface> field = c.make();
        const std::unique_ptr<Isosurface> inPlace = c.make();
        for (int tick = 0; tick < 4; ++tick) {
            // As the show's loop: the tick, its picture, then in the idle
            // time after it the next tick's work.
            c.ticks(*field).tick();
            c.ticks(*inPlace).tick();
            inPlace->polygonize();
            const int extractions = testing::extractionsWhileRendering(*field);
            if (tick == 0)
                EXPECT_GT(extractions, 0) << "the first tick ran in place";
            else
                EXPECT_EQ(extractions, 0) << "tick " << tick << " was prepared";
            testing::expectSameSurface(*field, *inPlace, "after tick " + std::to_string(tick));
            EXPECT_EQ(testing::extractionsWhileRendering(*field), 0) << "no tick since";
            c.ticks(*field).prepareTick();
            testing::expectSameSurface(*field, *inPlace, "the next tick prepared");
        }
    }
}

// Prepared or not before a tick (ticks run unseen, or a burst, are not), in
// any mix, and asked twice: always the samples and surface of ticking and
// extracting in place.
TEST_F(IsosurfaceFields, PreparedTicksEqualTicksInPlace) {
    const int prepares[] = {1, 2, 0, 1, 1, 0, 0, 2, 1, 1, 1, 1};  // per tick, before it
    for (const FieldCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Isosurface> field = c.make();
        const std::unique_ptr<Isosurface> inPlace = c.make();
        int tick = 0;
        for (int count : prepares) {
            for (int i = 0; i < count; ++i) c.ticks(*field).prepareTick();
            c.ticks(*field).tick();
            if (count == 0) field->polygonize();  // what its next render would do
            c.ticks(*inPlace).tick();
            inPlace->polygonize();
            testing::expectSameSurface(*field, *inPlace, "tick " + std::to_string(tick++));
        }
    }
}

}  // namespace
}  // namespace demo
