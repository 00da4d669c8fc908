#pragma once
// 3D Plasma, the fifth effect: on black, a tumbling cube of side 6 filled with
// green-to-magenta noise blobs that stream along its z axis one grid layer per
// tick and swell and shrink with a breathing threshold; at the lower right,
// close to the eye, the green title "3D Plasma" spins about its vertical axis.
// Builds: the PlasmaField under a TransformNode turned by an Animator, and the
// title's OutlineFont under a TransformNode spun by another Animator.
// GL state: none of its own; the field and the text set back what they change.
#include <cstdint>

#include "effects/plasma/plasma_field.h"
#include "effects/spinning_node.h"
#include "render/outline_font.h"
#include "scenes/effect.h"

namespace demo {

class PlasmaEffect : public Effect {
  public:
    static constexpr std::uint32_t kTickLimit = 600;  // finished after 601 ticks

    explicit PlasmaEffect(RenderWindow* window);
    PlasmaEffect(const PlasmaEffect&) = delete;  // nodes point at members
    PlasmaEffect& operator=(const PlasmaEffect&) = delete;

    /// Black background, eye at (0, 0, 7) looking down −z, two point lights.
    void begin() override;

    PlasmaField field;       // 32³ cells in a cube of side 6, green to magenta
    SpinningNode volume;     // tumbles the field: 1 degree per tick about x and y
    OutlineFont title;       // "3D Plasma", green
    SpinningNode titleSpin;  // lower right, 0.15 em, 5 degrees per tick about y
};

}  // namespace demo
