#pragma once
// The blob surface of the Metaballs effect: a polygonizer grid whose values
// are, on every tick, the sum over the balls of strength ÷ squared distance.
// The grid is painted once with a gradient-noise marble between two colours,
// so the blobs show the pattern of the place they pass through. The balls
// follow their paths, so the next tick's samples and surface can be made
// ahead, in the idle time after a picture.
// GL state: none of its own (drawn by the polygonizer's mesh).
#include <cstdint>
#include <vector>

#include "base/color4.h"
#include "base/tickable.h"
#include "base/vec3.h"
#include "render/isosurface.h"
#include "sim/curve.h"

namespace demo {

/// One ball of the field. A lone ball's surface lies at √(strength ÷ isoLevel)
/// from its centre.
struct Metaball {
    Vec3 position;                // centre, field coordinates (world units)
    const Curve* path = nullptr;  // centre at a tick; not owned
    float strength = 0.0f;        // value contributed at distance 1
};

class MetaballField : public Isosurface, public Tickable {
  public:
    /// Grid of cellsPerSide³ cells spanning −size/2 .. size/2; points coloured
    /// between colourA and colourB by noise (the colours are not kept).
    MetaballField(float isoLevel, std::uint32_t cellsPerSide, float size, const Color4& colourA,
                  const Color4& colourB);

    /// Keeps the samples (Polygonizer::keepSamples), moves every ball to its
    /// path at tickCount, then resamples every point: value = Σ strength ÷ d²,
    /// inside = value > isoLevel; or takes what prepareTick() made, the same.
    void tick() override;

    /// Makes the next tick's samples and surface now (the balls at their
    /// paths' next positions); the tick takes them. The balls and their paths
    /// must stay as they are until then.
    void prepareTick() override;

    /// The surface of the picture at alpha, blended, made now (Polygonizer::prepareBlended).
    void preparePicture(float alpha) override { prepareBlended(alpha); }

    std::vector<Metaball> balls;  // filled by the owner before the first tick
    std::uint32_t tickCount = 0;  // ticks run

  private:
    /// Writes value and inside of every point of out (laid out as points)
    /// for balls where they stand.
    void sample(const std::vector<Metaball>& where, GridPoint* out) const;

    std::vector<Metaball> nextBalls_;  // the balls at the next tick, once prepared
};

}  // namespace demo
