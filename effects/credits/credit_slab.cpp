#include "effects/credits/credit_slab.h"

namespace demo {

namespace {
constexpr float kTieTolerance = 0.02f;  // world units
constexpr char kFaceName[] = "Arial";
}  // namespace

CreditSlab::CreditSlab(RenderWindow* window, const Vec3& anchor, const Vec3& centre,
                       const Vec3& extent, float ropeLength, const Color4& boxColour,
                       const Color4& textColour, const char* text)
    : box(extent, centre, boxColour), label(window, kFaceName, textColour, text) {
    // The text runs along the box's x, stands up along its z and faces its −y.
    label.corners[0] = &box.vertices[0].position;
    label.corners[1] = &box.vertices[1].position;
    label.corners[2] = &box.vertices[3].position;
    label.corners[3] = &box.vertices[4].position;

    for (std::size_t r = 0; r < kRopeCount; ++r)
        ropes[r] =
            std::make_unique<Rope>(anchor, box.vertices[kRopeCorners[r]].position, ropeLength);

    // Pins and ties go after the box's own constraints so the timeline can
    // drop them from the end of the list: ties first (last rope's tie last).
    pins.reserve(kRopeCount);
    ties.reserve(kRopeCount);
    for (std::unique_ptr<Rope>& rope : ropes) {
        Vec3& first = rope->vertices.front().position;
        pins.emplace_back(first, &first);
        box.constraints.push_back(&pins.back());
    }
    for (std::size_t r = 0; r < kRopeCount; ++r) {
        ties.emplace_back(&ropes[r]->vertices.back().position,
                          &box.vertices[kRopeCorners[r]].position, 0.0f, kTieTolerance);
        box.constraints.push_back(&ties.back());
    }
}

void CreditSlab::tick() {
    // What a smooth picture blends from: the ropes and the text's corners
    // (the box keeps its own); the box's constraints move the ropes' ends too.
    for (std::unique_ptr<Rope>& rope : ropes) rope->keepVertices();
    label.keepCorners();
    for (std::unique_ptr<Rope>& rope : ropes) rope->tick();
    box.tick();
    for (const SlabRelease& release : kSlabReleases) {
        if (release.slabTick != slabTicks) continue;
        box.constraints.resize(box.constraints.size() - release.constraints);
    }
    ++slabTicks;
}

void CreditSlab::render() {
    for (std::unique_ptr<Rope>& rope : ropes) rope->render();
    box.render();
    label.render();
}

}  // namespace demo
