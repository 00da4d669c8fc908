#pragma once
// Metaballs, the second effect: on light grey, ten noise-marbled blobs wander
// closed random paths through a cube of side 6 and merge where they meet,
// while the nine blue letters of "Metaballs" each fly a closed random loop out
// of and back into their row near the bottom, spinning.
// Builds: the MetaballField with its balls and their paths, and per letter an
// OutlineFont under a TransformNode driven by an Animator (loop and spin).
// GL state: none of its own; the field and the text set back what they change.
#include <cstdint>

#include "scenes/effect.h"
#include "sim/vec3.h"

namespace demo {

class MetaballsEffect : public Effect {
  public:
    static constexpr std::uint32_t kTickLimit = 700;  // finished after 701 ticks

    explicit MetaballsEffect(RenderWindow* window);

    /// Light grey background, eye at (0, 0, 7) looking down −z, two point lights.
    void begin() override;

  private:
    /// One spinning letter that loops out from home and back every 120 ticks.
    void addTitleLetter(const Vec3& home, const char* text);
};

}  // namespace demo
