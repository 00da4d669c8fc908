#pragma once
// Metaballs, the second effect: on light grey, ten noise-marbled blobs wander
// closed random paths through a cube of side 6 and merge where they meet,
// while the nine blue letters of "Metaballs" each fly a closed random loop out
// of and back into their row near the bottom, spinning.
// Builds: the MetaballField with its balls and their paths, and per letter an
// OutlineFont under a TransformNode driven by an Animator (loop and spin),
// all held by the effect.
// GL state: none of its own; the field and the text set back what they change.
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/metaballs/closed_path.h"
#include "effects/metaballs/looping_letter.h"
#include "effects/metaballs/metaball_field.h"
#include "scenes/effect.h"

namespace demo {

class MetaballsEffect : public Effect {
  public:
    static constexpr std::uint32_t kTickLimit = 700;  // finished after 701 ticks

    explicit MetaballsEffect(RenderWindow* window);
    MetaballsEffect(const MetaballsEffect&) = delete;  // nodes point at members
    MetaballsEffect& operator=(const MetaballsEffect&) = delete;

    /// Light grey background, eye at (0, 0, 7) looking down −z, two point lights.
    void begin() override;

    MetaballField field;                                  // 38³ cells, black to light blue
    std::vector<std::unique_ptr<ClosedPath>> ballPaths;   // the balls' paths, in ball order
    std::vector<std::unique_ptr<LoopingLetter>> letters;  // "Metaballs", in order
};

}  // namespace demo
