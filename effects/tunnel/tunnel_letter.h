#pragma once
// One white letter of the Tunnel title, riding the tunnel's centre line: it
// orbits the ring's axis at 1 degree per tick against the wall's stream,
// tumbles about its own vertical and depth axes, and rolls with the view.
#include "effects/spinning_node.h"
#include "effects/title_letter.h"
#include "render/outline_font.h"

namespace demo {

class RenderWindow;

class TunnelLetter {
  public:
    /// letter: the character and its angle on the ring at tick 0 (0 = the far
    /// side of the ring from the eye). ringRadius: world units from the
    /// ring's axis to the centre line.
    TunnelLetter(RenderWindow* window, const TitleLetter& letter, float ringRadius);

    TunnelLetter(const TunnelLetter&) = delete;
    TunnelLetter& operator=(const TunnelLetter&) = delete;

    OutlineFont font;
    SpinningNode spin;         // tumbles the glyph: (0, 1, 0.5) degrees per tick
    TransformNode ringNode;    // out to the centre line: (ringRadius, 0, 0)
    SpinningNode orbit;        // around the ring's axis: −1 degree per tick from angle
    TransformNode centreNode;  // the ring's axis sits at (ringRadius, 0, 0) from the eye
    SpinningNode roll;         // rolls with the tunnel: 1 degree per tick about z
};

}  // namespace demo
