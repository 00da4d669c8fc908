#pragma once
// The values a frame leaves behind for the next one: the current colour,
// normal and texture coordinates. Drawing code sets its settings back, but
// these current values are whatever the last call set, and a later draw that
// does not set them uses them (a line strip without normals is lit with the
// current normal, which the last text drawn set). Comparing them before and
// after a frame tells whether the same state drawn again can give another
// picture (Device::carriedState reads them).
#include <array>

namespace demo {

struct CarriedState {
    std::array<float, 4> colour{};    // current colour, each 0..1
    std::array<float, 3> normal{};    // current normal
    std::array<float, 4> texCoord{};  // current texture coordinates
    bool operator==(const CarriedState&) const = default;
};

}  // namespace demo
