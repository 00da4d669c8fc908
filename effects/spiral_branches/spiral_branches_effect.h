#pragma once
// Spiral + Branches: on light grey, three black eight-turn spirals centred on
// the line of sight turn at slightly different rates so that their lines
// drift across each other; to the lower left a cluster of 67 dark blue
// tapering branches tumbles about its foot; at the upper right the pink title
// spins about its vertical axis. Two white point lights.
//
// Builds: the cluster (67 tubes, 132,928 triangles), three spiral strips of
// 400 points and the title, each under a node turned by its own animator.
// Ticks only rewrite five rotations. GL state: none of its own (the nodes,
// meshes, strips and text set and restore what they use).
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/spinning_node.h"
#include "effects/spiral_branches/branch_cluster.h"
#include "effects/spiral_branches/spiral_strip.h"
#include "render/outline_font.h"
#include "scenes/effect.h"

namespace demo {

class SpiralBranchesEffect : public Effect {
  public:
    static constexpr std::uint32_t kTickLimit = 700;  // finished after tick 701

    /// Builds the cluster first: its shuffle draws from rand().
    explicit SpiralBranchesEffect(RenderWindow* window);

    /// Light grey background; eye at (0, 0, 7) looking down −z; two white point lights.
    void begin() override;

    BranchCluster cluster;
    SpiralStrip spirals[3];
    OutlineFont title;
    /// Cluster, the three spirals, title: the order they are ticked and drawn.
    std::vector<std::unique_ptr<SpinningNode>> nodes;
};

}  // namespace demo
