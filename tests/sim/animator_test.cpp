/*
 * Checks that an Animator writes curve values into a node's translation, rotation and scale, first
 * on construction and then on each tick, and leaves a field alone when its curve is null. A node
 * that counts renders and a curve that logs its calls make order and number of calls visible
 * without drawing. The animator is given pointers, so the tests declare node and curves before it
 * and they outlive it.
 */
#include "sim/animator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scenes/render_group.h"
#include "scenes/tick_group.h"
#include "sim/linear_curve.h"

namespace demo {
namespace {

// A node that counts its renders instead of drawing, so no GL context is needed.
class CountingNode : public PosedNode {
  public:
    // Nine different numbers, so a field that was overwritten or mixed up with another shows in
    // the comparisons. The kBuilt constants below repeat them and have to change along with them.
    CountingNode() : PosedNode({1, 2, 3}, {4, 5, 6}, {7, 8, 9}) {}
    void render() override { ++renders; }
    int renders = 0;
};

// Logs "name@tick" for every evaluation and writes (tick, tick, tick).
class LoggingCurve : public Curve {
  public:
    // The log belongs to the test and is shared by several curves, which is what makes the order
    // between them visible. It also lets the const evaluate append to it.
    LoggingCurve(std::string name, std::vector<std::string>* log)
        : name(std::move(name)), log(log) {}
    Vec3& evaluate(Vec3& out, std::uint32_t tick) const override {
        log->push_back(name + "@" + std::to_string(tick));
        const float t = static_cast<float>(tick);
        return out = {t, t, t};
    }
    std::string name;
    std::vector<std::string>* log;
};

const Vec3 kBuiltTranslation{1, 2, 3};
const Vec3 kBuiltRotation{4, 5, 6};
const Vec3 kBuiltScale{7, 8, 9};

TEST(Animator, RotationOnlyAnimatorTurnsTheNodeAndLeavesTheRestAsBuilt) {
    CountingNode node;
    LinearCurve spin({0, 0, 0}, {1, 1, 0});
    // The curves come in the order translation, rotation, scale.
    Animator animator(&node, nullptr, &spin, nullptr);

    EXPECT_EQ(node.rotation, (Vec3{0, 0, 0})) << "construction writes the value at tick 0";
    EXPECT_EQ(animator.tickCount, 0);
    for (int n = 1; n <= 5; ++n) {
        animator.tick();
        const float f = static_cast<float>(n);
        // The curve gives 0 + 1 * n in x and y. Small whole numbers are exact in float, so plain
        // equality works.
        EXPECT_EQ(node.rotation, (Vec3{f, f, 0})) << "after tick " << n;
        EXPECT_EQ(animator.tickCount, n);
    }
    EXPECT_EQ(node.translation, kBuiltTranslation);
    EXPECT_EQ(node.scale, kBuiltScale);
    EXPECT_EQ(node.renders, 0) << "ticking draws nothing";
}

TEST(Animator, EvaluatesEachSetCurveAtZeroOnConstructionThenAtTheNewTickCountInFieldOrder) {
    CountingNode node;
    std::vector<std::string> log;
    LoggingCurve position("position", &log), rotation("rotation", &log), scale("scale", &log);
    Animator animator(&node, &position, &rotation, &scale);
    animator.tick();
    animator.tick();

    // The first tick evaluates at 1, not 0: the count goes up before the curves are read, and tick
    // 0 was already used by the constructor.
    EXPECT_EQ(log, (std::vector<std::string>{"position@0", "rotation@0", "scale@0", "position@1",
                                             "rotation@1", "scale@1", "position@2", "rotation@2",
                                             "scale@2"}));
    EXPECT_EQ(node.translation, (Vec3{2, 2, 2}));
    EXPECT_EQ(node.rotation, (Vec3{2, 2, 2}));
    EXPECT_EQ(node.scale, (Vec3{2, 2, 2}));
}

TEST(Animator, WithoutCurvesItNeverChangesItsNodeButStillDrawsIt) {
    CountingNode node;
    Animator animator(&node, nullptr, nullptr, nullptr);
    for (int n = 0; n < 3; ++n) animator.tick();
    animator.render();

    // Ticks are counted even when there is no curve to evaluate.
    EXPECT_EQ(animator.tickCount, 3);
    EXPECT_EQ(node.translation, kBuiltTranslation);
    EXPECT_EQ(node.rotation, kBuiltRotation);
    EXPECT_EQ(node.scale, kBuiltScale);
    EXPECT_EQ(node.renders, 1);
}

// The effect's usual wiring: the same object in both groups, each by its own face.
TEST(Animator, WorksThroughBothFacesInTheEffectsGroups) {
    CountingNode node;
    LinearCurve drift({0, 0, 0}, {0, 0.5f, 0});
    Animator animator(&node, &drift, nullptr, nullptr);
    TickGroup ticks;
    RenderGroup renders;
    ticks.add(&animator);
    renders.add(&animator);

    ticks.tick();
    ticks.tick();
    renders.render();

    // Two ticks at 0.5 each move y from 0 to 1.
    EXPECT_EQ(node.translation, (Vec3{0, 1, 0}));
    EXPECT_EQ(node.renders, 1);
}

TEST(Animator, OfTwoOnOneNodeTheOneTickedLaterWinsTheFieldsBothSet) {
    CountingNode node;
    LinearCurve slow({0, 0, 0}, {1, 0, 0}), fast({0, 0, 0}, {10, 0, 0}), grow({1, 1, 1}, {1, 1, 1});
    // Both animators write the translation, but only this one has a scale curve.
    Animator first(&node, &slow, nullptr, &grow);
    Animator second(&node, &fast, nullptr, nullptr);
    TickGroup ticks;
    ticks.add(&first);
    ticks.add(&second);
    ticks.tick();
    ticks.tick();

    // After two ticks the first writes x = 2 and the second then overwrites it with 20, because it
    // was added to the group later. The scale is 1 + 2 * 1 = 3, as the second's null curve doesn't
    // touch it.
    EXPECT_EQ(node.translation, (Vec3{20, 0, 0}));
    EXPECT_EQ(node.scale, (Vec3{3, 3, 3})) << "a field only the first sets keeps its value";
    EXPECT_EQ(node.rotation, kBuiltRotation);
}

}  // namespace
}  // namespace demo
