#pragma once
// A polygonizer that draws its surface. After its samples changed, the
// surface is extracted at the picture, layer of cells by layer, and each slab
// of triangles goes to the device as soon as its normals are final, so the
// rasteriser fills in the first slabs while the rest is extracted. Otherwise
// the last extraction is drawn again, in the same draw calls. A smooth
// picture (base/frame_blend.h) extracts and draws, the same way, the surface
// of the samples blended between the last two ticks (Polygonizer::extractBlended),
// or draws it in the same draw calls where it was made ahead (prepareBlended).
#include "base/renderable.h"
#include "sim/polygonizer.h"

namespace demo {

class Isosurface : public Polygonizer, public Renderable {
  public:
    using Polygonizer::Polygonizer;

    void render() override;
};

}  // namespace demo
