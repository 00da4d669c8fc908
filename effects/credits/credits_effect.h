#pragma once
// Credits and greetings, the last effect of the show. On black, five coloured
// slabs, each carrying one white word, drop in one after another on four
// ropes each, swing, tear loose corner by corner and fall away, while a
// column of credit lines and greetings rises slowly from below.
// Builds: five CreditSlabs, the CreditsScroll with its 18 lines, and the
// column's node, path and animator; everything is drawn through `stage`,
// which scales it by 0.2.
// GL state: render() enables GL_RESCALE_NORMAL around the stage and disables
// it again; begin() sets the clear colour, camera and two point lights.
#include <array>
#include <cstdint>
#include <memory>

#include "effects/credits/credit_slab.h"
#include "effects/credits/credits_scroll.h"
#include "render/transform_node.h"
#include "scenes/effect.h"
#include "sim/animator.h"
#include "sim/linear_curve.h"

namespace demo {

class CreditsEffect : public Effect {
  public:
    static constexpr std::uint32_t kTickLimit = 1970;  // finished after 1,971 ticks
    static constexpr std::size_t kSlabCount = 5;
    static constexpr std::uint32_t kSlabStagger = 200;  // effect ticks between slab starts
    static constexpr std::uint32_t kSlabWindow = 600;   // effect ticks a slab's window spans

    /// True when slab s is ticked by the effect tick that starts at tickCount:
    /// 200·s < tickCount < 200·s + 600, so on 599 ticks.
    static constexpr bool slabIsLive(std::size_t s, std::uint32_t tickCount) {
        const auto start = static_cast<std::uint32_t>(s) * kSlabStagger;
        return start < tickCount && tickCount < start + kSlabWindow;
    }

    explicit CreditsEffect(RenderWindow* window);

    /// The column's animator, then the slabs whose windows hold tickCount.
    void tick() override;
    void render() override;
    void begin() override;

    TransformNode stage;  // child: renderGroup (slabs, then the column); scale 0.2
    std::array<std::unique_ptr<CreditSlab>, kSlabCount> slabs;  // in table order
    CreditsScroll scroll;
    TransformNode column;  // child: scroll; moved by columnAnimator
    LinearCurve columnPath;
    Animator columnAnimator;
};

}  // namespace demo
