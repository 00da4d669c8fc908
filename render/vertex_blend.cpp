/*
 * Returns the caller's list itself when lists of different lengths leave vertices unpaired or
 * nothing blends, else a reused blended list.
 */
#include "render/vertex_blend.h"

#include "base/lerp.h"

namespace demo {

const std::vector<Vertex>& VertexBlend::drawn(const std::vector<Vertex>& now) {
    if (!kept.blends() || kept.value.size() != now.size()) return now;
    const float w = currentBlend().alpha;
    blended.resize(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) blended[i] = lerp(kept.value[i], now[i], w);
    return blended;
}

}  // namespace demo
