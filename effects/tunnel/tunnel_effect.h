#pragma once
// Tunnel: the eye sits on the centre line of a purple-and-pink torus whose
// wall streams past at 2 degrees of the ring per tick while the whole view
// rolls 1 degree per tick about the line of sight. The seven white letters of
// "TUNNEL!" ride the same centre line the other way: they come up from behind
// the eye one every 10 ticks from tick 180, pass through it and fly ahead,
// tumbling. Black background, two white point lights.
//
// Builds: the torus (10,000 vertices, 20,000 triangles) under its stream and
// roll nodes, and seven letters of three animated nodes each. GL state: none
// of its own (the nodes, mesh and text set and restore what they use).
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/spinning_node.h"
#include "effects/title_letter.h"
#include "effects/tunnel/tunnel_letter.h"
#include "effects/tunnel/tunnel_torus.h"
#include "scenes/effect.h"

namespace demo {

class TunnelEffect : public Effect {
  public:
    static constexpr std::uint32_t kTickLimit = 400;  // finished after tick 401
    static constexpr float kRingRadius = 20.0f;       // world units, axis to centre line
    static constexpr float kTubeRadius = 1.5f;        // world units, centre line to wall

    explicit TunnelEffect(RenderWindow* window);

    /// Black background; eye at the origin looking down −z; two white point lights.
    void begin() override;

    TunnelTorus torus;
    SpinningNode stream;  // the torus at (20, 0, 0), turning 2 degrees per tick about y
    SpinningNode roll;    // the whole tunnel, rolling 1 degree per tick about z
    std::vector<std::unique_ptr<TunnelLetter>> letters;  // "TUNNEL!", in order

  private:
    void addTitleLetter(const TitleLetter& letter);
};

}  // namespace demo
