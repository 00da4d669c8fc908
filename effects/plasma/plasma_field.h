#pragma once
// The surface of the 3D Plasma effect: a polygonizer grid filled with 3D
// gradient noise that streams one grid layer towards −z every tick while a
// fresh layer of noise enters at the +z side, its threshold swinging between
// 0.4 and 0.6 every 360 ticks. The grid is painted once with a second noise
// pattern, so the colours stay fixed in space while the blobs flow through.
// Points on the faces of the grid stay outside, so the surface is always
// closed at the faces of the volume. Each tick's samples follow from the
// last, so the next tick's samples and surface can be made ahead, in the
// idle time after a picture.
// GL state: none of its own (drawn by the polygonizer's mesh).
#include <cstdint>
#include <vector>

#include "base/color4.h"
#include "base/tickable.h"
#include "base/vec3.h"
#include "render/isosurface.h"
#include "sim/gradient_noise.h"

namespace demo {

class PlasmaField : public Isosurface, public Tickable {
  public:
    /// One value copied per tick: destination (layer i) takes source (layer i + 1).
    struct Shift {
        GridPoint* destination;
        const GridPoint* source;
    };

    /// Grid of cellsPerSide³ cells (at least 1) spanning −size/2 .. size/2,
    /// threshold 0.5, painted between lowColour and highColour.
    PlasmaField(std::uint32_t cellsPerSide, float size, const Color4& lowColour,
                const Color4& highColour);

    /// Keeps the samples (Polygonizer::keepSamples), then a new threshold,
    /// every interior layer moved one step towards −z, a new
    /// layer of noise sampled at +z, the noise offset advanced; the samples
    /// and surface taken from prepareTick() where it made them.
    void tick() override;

    /// Makes the next tick's samples and surface now; the tick takes them.
    void prepareTick() override;

    /// The surface of the picture at alpha, blended, made now (Polygonizer::prepareBlended).
    void preparePicture(float alpha) override { prepareBlended(alpha); }

    GradientNoise3 noise;               // the field's shape; built from seed 123456789
    std::vector<Shift> shifts;          // interior layers 1 .. c − 3, in increasing layer order
    std::vector<GridPoint*> feedLayer;  // interior points of layer c − 2 (c points per side)
    Vec3 noiseOffset;             // where the next feed layer samples, world units of noise space
    Vec3 noiseVelocity;           // added to noiseOffset every tick
    std::uint32_t tickCount = 0;  // ticks run

  private:
    /// Writes the next tick's interior values and inside flags into out (laid
    /// out as points; out may be points itself) and returns its threshold.
    float sampleNext(GridPoint* out) const;
};

}  // namespace demo
