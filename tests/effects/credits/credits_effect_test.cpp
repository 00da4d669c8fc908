// The credits effect's timing and column, in a real GL context (its texts
// build display lists). Its stage and length: effect_stage_test.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "effects/credits/credits_effect.h"
#include "render/outline_font.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

class CreditsEffectTest : public GlTest {
  protected:
    // The GL set-up has to run first, because building the effect makes display lists and so needs
    // the context.
    void SetUp() override {
        GlTest::SetUp();
        effect = std::make_unique<CreditsEffect>(&gl().window());
    }
    // Only runs forward: a target at or below the current tickCount does nothing, so a test that
    // calls it repeatedly must pass rising counts.
    void runTo(std::uint32_t ticks) {
        while (effect->tickCount < ticks) effect->tick();
    }
    // The casts here and in lineText are unchecked: they rely on the scroll group holding
    // transform nodes whose child is an outline font. A q past the last line makes at() throw.
    const TransformNode& line(std::size_t q) {
        return *static_cast<const TransformNode*>(effect->scroll.members.at(q));
    }
    const OutlineFont& lineText(std::size_t q) {
        return *static_cast<const OutlineFont*>(line(q).child);
    }

    std::unique_ptr<CreditsEffect> effect;
};

TEST(CreditsSlabWindows, EachSlabLivesStrictlyInsideItsWindow) {
    struct Case {
        std::size_t slab;
        std::uint32_t tickCount;  // before the tick
        bool live;
    };
    // The cases fit 200 × slab < tickCount < 200 × slab + 600, both ends excluded. Slab 4
    // therefore lives from 801 to 1399, and up to three windows overlap.
    const Case cases[] = {
        {0, 0, false},   {0, 1, true},     {0, 599, true},   {0, 600, false},
        {1, 200, false}, {1, 201, true},   {1, 799, true},   {1, 800, false},
        {2, 400, false}, {3, 600, false},  {4, 800, false},  {4, 801, true},
        {4, 1399, true}, {4, 1400, false}, {4, 1970, false}, {0, 200, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreditsEffect::slabIsLive(c.slab, c.tickCount), c.live)
            << "slab " << c.slab << " at tickCount " << c.tickCount;
}

TEST_F(CreditsEffectTest, TicksEachSlabOnlyInItsWindow) {
    struct Row {
        std::uint32_t effectTicks;
        std::array<std::uint32_t, CreditsEffect::kSlabCount> slabTicks;
    };
    // A tick is judged by the count before it, so the effect's first tick, at count 0, moves no
    // slab. After 600 ticks the counts 0 to 599 have been used: slab 1 was live at 201 to 599,
    // which makes 399 ticks. Each slab stops at 599, the number of counts strictly inside its
    // window.
    const Row rows[] = {
        {1, {0, 0, 0, 0, 0}},
        {2, {1, 0, 0, 0, 0}},
        {201, {200, 0, 0, 0, 0}},
        {202, {201, 1, 0, 0, 0}},
        {600, {599, 399, 199, 0, 0}},
        {601, {599, 400, 200, 0, 0}},
        {602, {599, 401, 201, 1, 0}},
        {1000, {599, 599, 599, 399, 199}},
        {1400, {599, 599, 599, 599, 599}},
        {1971, {599, 599, 599, 599, 599}},
    };
    for (const Row& row : rows) {
        runTo(row.effectTicks);
        SCOPED_TRACE(row.effectTicks);
        for (std::size_t s = 0; s < CreditsEffect::kSlabCount; ++s)
            EXPECT_EQ(effect->slabs[s]->slabTicks, row.slabTicks[s]) << "slab " << s;
    }
}

TEST_F(CreditsEffectTest, ColumnRisesFromBelowAndReachesTheAxisAfter900Ticks) {
    EXPECT_EQ(effect->column.translation, (Vec3{0, -27, 0}));
    // 27 units in 900 ticks is an average of 0.03 a tick; the tolerance on y leaves room for float
    // rounding.
    runTo(900);
    EXPECT_NEAR(effect->column.translation.y, 0.0f, 1e-4f);
    EXPECT_EQ(effect->column.translation.x, 0.0f);
}

TEST_F(CreditsEffectTest, ColumnHoldsEighteenLinesOneAndAThirdApartCreditingLibxmp) {
    ASSERT_EQ(effect->scroll.members.size(), 18u);
    for (std::size_t q = 0; q < 18; ++q)
        EXPECT_NEAR(line(q).translation.y, -1.35f * static_cast<float>(q), 1e-4f) << q;
    EXPECT_STREQ(lineText(0).text, "Vantrelle");
    EXPECT_EQ(std::strlen(lineText(1).text), 28u);
    EXPECT_STREQ(lineText(9).text, "Audio playback by");
    EXPECT_STREQ(lineText(10).text, "libxmp");
    // Empty texts still occupy a line, which keeps the spacing even and the indices below valid.
    EXPECT_STREQ(lineText(6).text, "");
    EXPECT_STREQ(lineText(11).text, "");
    EXPECT_STREQ(lineText(17).text, "and YOU!");
}

TEST_F(CreditsEffectTest, DrawsFiveSlabsThenTheColumnThroughAStageOfAFifth) {
    // Order matters here: the slabs take places 0 to 4 and the column comes last. The casts turn
    // each pointer into its Renderable base, the type the group stores.
    const auto& members = effect->renderGroup.members;
    ASSERT_EQ(members.size(), 6u);
    for (std::size_t s = 0; s < CreditsEffect::kSlabCount; ++s)
        EXPECT_EQ(members[s], static_cast<Renderable*>(effect->slabs[s].get()));
    EXPECT_EQ(members[5], static_cast<Renderable*>(&effect->columnAnimator));
    ASSERT_EQ(effect->tickGroup.members.size(), 1u);  // slabs are ticked by their windows
    EXPECT_EQ(effect->stage.child, &effect->renderGroup);
    EXPECT_EQ(effect->stage.scale, (Vec3{0.2f, 0.2f, 0.2f}));
}

}  // namespace
}  // namespace demo
