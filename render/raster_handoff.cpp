#include "render/raster_handoff.h"

#include "render/device.h"

namespace demo {

namespace {
std::size_t pending = 0;  // triangles drawn since the last flush, any context
}  // namespace

void handOffTriangles(std::size_t drawn) {
    pending += drawn;
    if (pending < kHandoffTriangles) return;
    pending = 0;
    currentDevice().flush();
}

}  // namespace demo
