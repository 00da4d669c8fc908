// The two isosurface fields change the drawn surface at every tick and only
// then: the first frame extracts it, each later tick takes the one made on the
// worker while the frame before was drawn, and frames without a tick draw it
// as it is. Either way the samples and surface are those of ticking and
// extracting in place.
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
    std::function<std::unique_ptr<Polygonizer>()> make;
    std::function<void(Polygonizer&)> tick;
    std::function<void(Polygonizer&)> prepareNextTick;
};

class IsosurfaceFields : public testing::GlTest {
  protected:
    std::vector<FieldCase> cases() {
        auto metaballs = [](Polygonizer& p) -> MetaballField& {
            return static_cast<MetaballField&>(p);
        };
        auto plasma = [](Polygonizer& p) -> PlasmaField& { return static_cast<PlasmaField&>(p); };
        return {
            {"metaballs",
             [this] {
                 auto field = std::make_unique<MetaballField>(1.0f, 38, 6.0f, Color4{0, 0, 0, 1},
                                                              Color4{0.5f, 0.5f, 1, 1});
                 ballPaths.push_back(addWanderingBalls(*field));
                 return std::unique_ptr<Polygonizer>(std::move(field));
             },
             [=](Polygonizer& p) { metaballs(p).tick(); },
             [=](Polygonizer& p) { metaballs(p).prepareNextTick(); }},
            {"plasma",
             [] {
                 return std::unique_ptr<Polygonizer>(std::make_unique<PlasmaField>(
                     32, 6.0f, Color4{0, 1, 0, 1}, Color4{1, 0, 1, 1}));
             },
             [=](Polygonizer& p) { plasma(p).tick(); },
             [=](Polygonizer& p) { plasma(p).prepareNextTick(); }},
        };
    }
    // The metaballs' paths, kept while their fields live (the fields go first).
    std::vector<std::vector<std::unique_ptr<ClosedPath>>> ballPaths;
};

TEST_F(IsosurfaceFields, EveryTickAndOnlyATickChangesTheDrawnSurface) {
    for (const FieldCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Polygonizer> field = c.make();
        const std::unique_ptr<Polygonizer> inPlace = c.make();
        for (int tick = 0; tick < 4; ++tick) {
            c.tick(*field);
            c.tick(*inPlace);
            inPlace->polygonize();
            const int extractions = testing::extractionsWhileRendering(*field);
            if (tick == 0)
                EXPECT_GT(extractions, 0) << "the first frame extracts";
            else
                EXPECT_EQ(extractions, 0) << "after tick " << tick << ": made ahead";
            testing::expectSameSurface(*field, *inPlace, "after tick " + std::to_string(tick));
            EXPECT_EQ(testing::extractionsWhileRendering(*field), 0) << "no tick since";
            testing::expectSameSurface(*field, *inPlace, "drawn again");
        }
    }
}

// Prepared once or twice before a tick (a picture may be drawn again) or not
// at all (ticks run unseen), in any mix: always the samples and surface of
// ticking and extracting in place.
TEST_F(IsosurfaceFields, PreparedTicksEqualTicksInPlace) {
    const int prepares[] = {1, 2, 0, 1, 1, 0, 0, 2, 1, 1, 1, 1};  // per tick, before it
    for (const FieldCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Polygonizer> field = c.make();
        const std::unique_ptr<Polygonizer> inPlace = c.make();
        int tick = 0;
        for (int count : prepares) {
            for (int i = 0; i < count; ++i) c.prepareNextTick(*field);
            c.tick(*field);
            if (count == 0) field->polygonize();  // what its next render would do
            c.tick(*inPlace);
            inPlace->polygonize();
            testing::expectSameSurface(*field, *inPlace, "tick " + std::to_string(tick++));
        }
    }
}

// A field destroyed while its next tick is being made waits for the worker
// before its own members go (the sanitizer build sees a use after free or a
// call through a destroyed object otherwise).
TEST_F(IsosurfaceFields, DestroyedWhilePreparing) {
    for (const FieldCase& c : cases()) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            const std::unique_ptr<Polygonizer> field = c.make();
            c.tick(*field);
            c.prepareNextTick(*field);
            EXPECT_TRUE(field->aheadPending());
        }
    }
}

}  // namespace
}  // namespace demo
