#pragma once
// What a lighting program is specialised for, as the fixed-function
// pipeline compiles one per state: lighting on or off, and for each light
// up to the last one on whether it is on, a direction (w 0), a spot (a
// cone) and has a specular colour. A program of one variant computes what
// the general equation computes for that state, term for term in the same
// order; it only leaves out the terms that state makes void, so a vertex
// costs as few instructions as in the driver's own fixed-function program.
#include <array>
#include <cstdint>

#include "render/device.h"
#include "render/gles3/light_state.h"

namespace demo {

/// The shape of one light's term.
struct LightShape {
    bool on = false;
    bool directional = false;  // position w 0: no distance, no attenuation
    bool spot = false;         // a cone: cutoff below 180
    bool specular = false;     // a specular colour other than black
};

struct ShaderVariant {
    bool lighting = false;  // off: the vertex colour as it is
    unsigned count = 0;     // lights 0 … count − 1 looked at: past the last one on
    std::array<LightShape, Device::kMaxLights> lights{};

    /// One number per variant: programs are kept by it.
    std::uint64_t key() const;
};

/// The variant that draws state with lighting on or off.
ShaderVariant variantFor(bool lighting, const LightingState& state);

}  // namespace demo
