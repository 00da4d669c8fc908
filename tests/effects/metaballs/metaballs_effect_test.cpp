// MetaballsEffect in a real headless GL context: what it builds, its title
// letters and what a viewer sees (its stage and length: effect_stage_test).
#include <gtest/gtest.h>

#include <array>

#include "effects/metaballs/metaball_field.h"
#include "effects/metaballs/metaballs_effect.h"
#include "sim/animator.h"
#include "tests/effects/effect_fixture.h"

namespace demo {
namespace {

Vec3 at(const Curve& curve, std::uint32_t tick) {
    Vec3 out;
    return curve.evaluate(out, tick);
}

class MetaballsEffectTest : public testing::EffectTest<MetaballsEffect> {
  protected:
    MetaballField& field() {
        return *dynamic_cast<MetaballField*>(effect->tickGroup.members.at(0));
    }
    /// The animator of title letter i (0 = "M" … 8 = "s").
    Animator& letter(std::size_t i) {
        return *dynamic_cast<Animator*>(effect->tickGroup.members.at(1 + i));
    }
};

TEST_F(MetaballsEffectTest, BuildsTheFieldThenNineLetterAnimatorsInBothGroups) {
    ASSERT_EQ(effect->tickGroup.members.size(), 10u);
    ASSERT_EQ(effect->renderGroup.members.size(), 10u);
    MetaballField& f = field();
    EXPECT_EQ(effect->renderGroup.members[0], static_cast<Renderable*>(&f));
    EXPECT_EQ(f.balls.size(), 10u);
    EXPECT_EQ(f.isoLevel, 1.0f);
    EXPECT_EQ(f.pointsPerSide, 39u);
    EXPECT_EQ(f.points.front().position, (Vec3{-3, -3, -3}));
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(effect->renderGroup.members[1 + i], static_cast<Renderable*>(&letter(i)));
    for (const GridPoint& p : f.points) ASSERT_FALSE(p.inside) << "no value before the first tick";
}

TEST_F(MetaballsEffectTest, LettersLoopOutFromTheirHomesAndBackEvery120Ticks) {
    for (std::size_t i = 0; i < 9; ++i) {
        const Curve& path = *letter(i).positionCurve;
        const Vec3 home{-1.0f + 0.3f * static_cast<float>(i), -1.0f, 3.0f};
        for (std::uint32_t t : {0u, 120u, 240u, 1200u}) {
            const Vec3 p = at(path, t);
            EXPECT_NEAR(p.x, home.x, 1e-5f) << "letter " << i << " tick " << t;
            EXPECT_EQ(p.y, home.y);
            EXPECT_EQ(p.z, home.z);
        }
        // The two far points are absolute positions inside (−4, 4)³.
        for (std::uint32_t t : {40u, 80u}) {
            const Vec3 far = at(path, t);
            EXPECT_LT(std::abs(far.x), 4.0f);
            EXPECT_LT(std::abs(far.y), 4.0f);
            EXPECT_LT(std::abs(far.z), 4.0f);
        }
        // Before any tick the letter already stands at home.
        EXPECT_NEAR(letter(i).node->translation.x, home.x, 1e-5f);
    }
}

TEST_F(MetaballsEffectTest, EqualLettersShareTheirMiddleSegmentOnly) {
    struct Pair {
        std::size_t a, b;
    };
    for (const Pair& twins : {Pair{3, 5}, Pair{6, 7}}) {  // "a" and "a", "l" and "l"
        const Curve& first = *letter(twins.a).positionCurve;
        const Curve& second = *letter(twins.b).positionCurve;
        for (std::uint32_t t = 40; t < 80; ++t) ASSERT_EQ(at(first, t), at(second, t)) << t;
        EXPECT_NE(at(first, 20), at(second, 20));
        EXPECT_NE(at(first, 100), at(second, 100));
    }
    // Different letters fly different loops.
    for (std::size_t i = 0; i < 9; ++i)
        for (std::size_t j = i + 1; j < 9; ++j) {
            if ((i == 3 && j == 5) || (i == 6 && j == 7)) continue;
            EXPECT_NE(at(*letter(i).positionCurve, 60), at(*letter(j).positionCurve, 60))
                << i << " and " << j;
        }
}

TEST_F(MetaballsEffectTest, LettersSpinAboutAllThreeAxes) {
    Animator& m = letter(0);
    for (int t = 0; t < 20; ++t) m.tick();
    EXPECT_NEAR(m.node->rotation.x, 1.0f, 1e-5f);
    EXPECT_NEAR(m.node->rotation.y, 180.0f, 1e-4f);
    EXPECT_NEAR(m.node->rotation.z, 90.0f, 1e-4f);
    EXPECT_EQ(m.node->scale, (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(MetaballsEffectTest, TwoEffectsHaveTheSameBalls) {
    MetaballsEffect other(&gl().window());
    MetaballField& again = *dynamic_cast<MetaballField*>(other.tickGroup.members.at(0));
    ASSERT_EQ(again.balls.size(), field().balls.size());
    for (std::size_t i = 0; i < again.balls.size(); ++i) {
        EXPECT_EQ(again.balls[i].strength, field().balls[i].strength);
        for (std::uint32_t t : {0u, 77u, 249u})
            EXPECT_EQ(at(*again.balls[i].path, t), at(*field().balls[i].path, t));
    }
    for (std::size_t i = 0; i < again.points.size(); i += 97)
        ASSERT_EQ(again.points[i].colour, field().points[i].colour);
}

// Ten marbled blobs on light grey and the blue title letters, at the ticks a
// viewer would look at.
TEST_F(MetaballsEffectTest, LooksLikeBlobsOnGreyWithBlueLetters) {
    const Rgba grey{204, 204, 204, 255};
    effect->begin();
    for (std::uint32_t shot : {5u, 100u, 300u, 650u}) {
        SCOPED_TRACE("tick " + std::to_string(shot));
        const Image image = frameAt(shot, "metaballs");
        EXPECT_EQ(image.at(0, 0), grey);
        EXPECT_EQ(image.at(image.width - 1, image.height - 1), grey);
        // Blobs in the middle of the picture, blue to black: red equals green.
        const testing::PixelCount blob = testing::countPixels(
            image, 150, 50, 650, 550,
            [](const Rgba& p) { return std::abs(p.r - p.g) <= 6 && p.b > p.g + 6; });
        EXPECT_GT(blob.fraction(), 0.02) << "too little blob in the middle";
        EXPECT_LT(blob.fraction(), 0.6) << "the blobs fill the picture";
        // Letters: light blue with green well above red.
        const testing::PixelCount letters =
            testing::countPixels(image, [](const Rgba& p) { return p.g > p.r + 30 && p.b > p.g; });
        EXPECT_GT(letters.count, 40) << "no title letter seen";
    }
}

}  // namespace
}  // namespace demo
