/*
 * Assembles the scene by pairing each drawable member with a row of kPlacements and wrapping it in
 * a SpinningNode. The drawables are members built before the constructor body runs, so the nodes
 * can point straight at them. Afterwards ticks and drawing both go through the nodes' animators,
 * and begin() only sets up the window.
 */
#include "effects/spiral_branches/spiral_branches_effect.h"

#include <iterator>

#include "effects/stage.h"
#include "render/render_window.h"

namespace demo {

namespace {

constexpr Color4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color4 kPink{1.0f, 0.0f, 0.5f, 1.0f};
constexpr std::uint32_t kTurns = 8;
constexpr float kMaxRadius = 15.0f;  // world units
constexpr std::uint32_t kPointCount = 400;

/// Where each piece sits and how fast it turns.
struct Placement {
    Vec3 translation;  // world units, eye at (0, 0, 7)
    Vec3 scale;
    Vec3 rate;  // degrees per tick about x, y, z
};
constexpr Placement kPlacements[] = {
    {{-4.0f, -4.0f, -5.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}},   // cluster
    {{0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 1.0f}, {0.3f, 0.7f, 3.0f}},     // spiral 1
    {{0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 1.0f}, {0.3f, 0.7f, 3.5f}},     // spiral 2
    {{0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 1.0f}, {0.3f, 0.7f, 4.0f}},     // spiral 3
    {{2.3f, 1.7f, 0.0f}, {0.35f, 0.35f, 0.35f}, {0.05f, 3.0f, 0.1f}},  // title
};

}  // namespace

SpiralBranchesEffect::SpiralBranchesEffect(RenderWindow* window)
    : Effect(window, kTickLimit),
      cluster(12),
      spirals{{kTurns, kMaxRadius, kBlack, kPointCount},
              {kTurns, kMaxRadius, kBlack, kPointCount},
              {kTurns, kMaxRadius, kBlack, kPointCount}},
      title(window, "Arial", kPink, "Spiral + Branches") {
    // The order must match the rows of kPlacements; the assertion below checks the number of
    // entries, not their order.
    Renderable* const contents[] = {&cluster, &spirals[0], &spirals[1], &spirals[2], &title};
    static_assert(std::size(contents) == std::size(kPlacements));
    nodes.reserve(std::size(contents));
    for (std::size_t i = 0; i < std::size(contents); ++i) {
        const Placement& p = kPlacements[i];
        // Both groups are handed addresses inside the SpinningNode, so it is held by pointer and
        // stays put when the vector changes.
        nodes.push_back(
            std::make_unique<SpinningNode>(contents[i], p.translation, Vec3{}, p.rate, p.scale));
        // The same animator is registered twice: once to advance the rotation, once to draw the
        // node it turns.
        tickGroup.add(&nodes.back()->animator);
        renderGroup.add(&nodes.back()->animator);
    }
}

void SpiralBranchesEffect::begin() {
    setStage(*window, Color4{0.9f, 0.9f, 0.9f, 1.0f}, kFrontEye);
}

}  // namespace demo
