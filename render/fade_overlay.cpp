/*
 * Builds a coloured square once and then draws it with a changeable alpha. The constructor copies
 * the colour and alpha into four vertices, setAlpha rewrites the alpha in place, and render draws
 * the quad through its node on the current device.
 */
#include "render/fade_overlay.h"

#include "render/device.h"

namespace demo {

namespace {
constexpr float kHalfSize = 3.0f;  // world units
}  // namespace

// quad is declared before node, so it is already constructed when its address goes to the node.
FadeOverlay::FadeOverlay(const Color4& colour, float alpha)
    : node(&quad, Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 1, 1}) {
    const Color4 c{colour.r, colour.g, colour.b, alpha};
    const Vec3 corners[4] = {{-kHalfSize, -kHalfSize, 0},
                             {kHalfSize, -kHalfSize, 0},
                             {kHalfSize, kHalfSize, 0},
                             {-kHalfSize, kHalfSize, 0}};
    for (const Vec3& corner : corners) {
        Vertex vertex;
        vertex.position = corner;
        vertex.normal = Vec3{0, 0, 1};
        vertex.colour = c;
        quad.vertices.push_back(vertex);
    }
    // Both triangles run counter-clockwise seen from +z, so culling back faces keeps them.
    quad.triangles.push_back({0, 1, 2});
    quad.triangles.push_back({2, 3, 0});
}

void FadeOverlay::setAlpha(float alpha) {
    for (Vertex& vertex : quad.vertices) vertex.colour.a = alpha;
}

void FadeOverlay::render() {
    Device& device = currentDevice();
    device.disable(Feature::DepthTest);
    device.disable(Feature::Lighting);
    node.render();
    device.enable(Feature::Lighting);
    device.enable(Feature::DepthTest);
}

}  // namespace demo
