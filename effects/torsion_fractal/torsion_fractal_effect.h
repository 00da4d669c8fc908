#pragma once
// Torsion & Fractal, the first effect: on dark grey, an orange tube on the
// left whose bumpy rings twist in a wave that climbs it; behind it a large
// green Julia-set landscape tilted towards the viewer and turning slowly, its
// flat parts fading into the background; and the title as fifteen white 3D
// letters circling the tube like a carousel.
// Builds everything in the constructor; ticks and draws only through its
// groups. Sets the clear colour, camera and two point lights in begin().
// GL state: none of its own (the letters' fonts switch GL_NORMALIZE on and
// off around each glyph list).
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/title_letter.h"
#include "effects/torsion_fractal/carousel_letter.h"
#include "effects/torsion_fractal/julia_landscape.h"
#include "effects/torsion_fractal/torsion_tube.h"
#include "render/transform_node.h"
#include "scenes/effect.h"
#include "sim/animator.h"
#include "sim/linear_curve.h"
#include "sim/sine_curve.h"

namespace demo {

class TorsionFractalEffect : public Effect {
  public:
    static constexpr std::uint32_t kTickLimit = 600;  // finished after 601 ticks

    explicit TorsionFractalEffect(RenderWindow* window);
    TorsionFractalEffect(const TorsionFractalEffect&) = delete;  // nodes point at members
    TorsionFractalEffect& operator=(const TorsionFractalEffect&) = delete;

    /// Dark grey background, camera at (0, 0, 7) looking down −z, two white
    /// point lights. Sets the same values however often it is called.
    void begin() override;

    SineCurve twistCurve;         // ±2π radians, every 300 ticks
    TorsionTube tube;             // radius 0.75, length 6, 64 segments, orange
    TransformNode tubeNode;       // the tube, 2.25 units left of centre
    JuliaLandscape landscape;     // 50 × 50 units, heights 0 … 8, green
    TransformNode landscapeNode;  // behind and below: (2, −4, −24)
    LinearCurve landscapeSpin;    // tilt 25° about x, +1° per tick about y
    Animator landscapeAnimator;   // drives landscapeNode with landscapeSpin
    std::vector<std::unique_ptr<CarouselLetter>> letters;  // the title, in ring order

  private:
    /// Builds one title letter on the carousel and appends it to both groups.
    void addTitleLetter(const TitleLetter& letter);
};

}  // namespace demo
