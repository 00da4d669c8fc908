#pragma once
// ScalarCurve: maps a tick number to one float.
#include <cstdint>

namespace demo {

class ScalarCurve {
  public:
    virtual ~ScalarCurve() = default;

    /// The value at `tick`; the base curve is 0 everywhere.
    virtual float evaluate(std::uint32_t tick) const {
        (void)tick;
        return 0.0f;
    }
};

}  // namespace demo
