/*
 * Lays out the slabs and the credit lines from constant tables and runs them on one tick counter.
 * Everything is drawn through the render group under the scaled stage, but only the column's
 * animator is stepped by the tick group. The slabs are stepped directly, each within its own
 * window of ticks, so their drops overlap in a staggered sequence.
 */
#include "effects/credits/credits_effect.h"

#include "effects/stage.h"
#include "render/device.h"

namespace demo {

namespace {

struct SlabSpec {
    const char* text;
    Vec3 anchor;  // slab units (the stage scales by 0.2)
    Vec3 centre;
    Vec3 extent;  // width, height, depth
    float ropeLength;
    Color4 boxColour;
};

constexpr Color4 kSlabTextColour{1, 1, 1, 1};

constexpr std::array<SlabSpec, CreditsEffect::kSlabCount> kSlabs = {{
    {"Vantrelle", {4, 11, 0}, {7, 12, 3}, {10, 0.75f, 2}, 13, {0.5f, 0, 1, 1}},
    {"code:", {-3, 9, 0}, {1, 11, 0}, {4, 0.75f, 2}, 8, {0, 0, 1, 1}},
    {"Kestrix", {5, 11, 0}, {2, 14, -6}, {5, 0.75f, 2}, 9, {1, 0, 1, 1}},
    {"music:", {-4, 11, 0}, {-2, 12, 3}, {4, 0.75f, 2}, 7, {1, 0.5f, 0.5f, 1}},
    {"Mirolend", {5, 11, 0}, {3, 12, 3}, {6, 0.75f, 2}, 11, {0.5f, 0, 0.5f, 1}},
}};

struct CreditLine {
    const char* text;
    Color4 colour;
};

constexpr Color4 kYellow{1, 1, 0, 1};
constexpr Color4 kWhite{1, 1, 1, 1};
constexpr Color4 kGreen{0, 1, 0, 1};
constexpr Color4 kGrey{0.75f, 0.75f, 0.75f, 1};

// The empty lines draw nothing; their colours are never seen.
constexpr std::array<CreditLine, 18> kLines = {{
    {"Vantrelle", kYellow},
    {"----------------------------", kYellow},
    {"code:", kWhite},
    {"Kestrix", kGreen},
    {"music:", kWhite},
    {"Mirolend", kGreen},
    {"", {1, 0, 0, 1}},
    {"Presented at", kWhite},
    {"Quenbury 2005", kGreen},
    {"Audio playback by", kWhite},
    {"libxmp", kGreen},  // the XM player this program plays its music through
    {"", {0, 0, 0, 1}},
    {"Greets:", kWhite},
    {"Mub", kGrey},
    {"Nobrite / Zelk", kGrey},
    {"Tavi & Lorn", kGrey},
    {"the sceners", kGrey},
    {"and YOU!", kGrey},
}};

constexpr Vec3 kColumnStart{0, -27, 0};   // column units
// From −27 the column's origin reaches height 0 after 900 ticks and about 32 at the tick limit.
constexpr Vec3 kColumnRate{0, 0.03f, 0};  // column units per tick
constexpr float kStageScale = 0.2f;

}  // namespace

CreditsEffect::CreditsEffect(RenderWindow* window)
    : Effect(window, kTickLimit),
      stage(&renderGroup, Vec3{0, 0, 0}, Vec3{0, 0, 0},
            Vec3{kStageScale, kStageScale, kStageScale}),
      scroll(window),
      column(&scroll, Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 1, 1}),
      columnPath(kColumnStart, kColumnRate),
      columnAnimator(&column, &columnPath, nullptr, nullptr) {
    // The slabs are drawn by the group but ticked by tick() in their windows.
    for (std::size_t s = 0; s < kSlabCount; ++s) {
        const SlabSpec& layout = kSlabs[s];
        slabs[s] = std::make_unique<CreditSlab>(window, layout.anchor, layout.centre, layout.extent,
                                                layout.ropeLength, layout.boxColour,
                                                kSlabTextColour, layout.text);
        // The group gets a plain pointer while the array keeps ownership of the slab.
        renderGroup.add(slabs[s].get());
    }
    for (const CreditLine& line : kLines) scroll.addLine(line.colour, line.text);
    // The animator joins both groups: one moves the column, the other draws it after the slabs
    // added above.
    tickGroup.add(&columnAnimator);
    renderGroup.add(&columnAnimator);
}

void CreditsEffect::tick() {
    tickGroup.tick();
    // Windows overlap: at tickCount 500 slabs 0, 1 and 2 are stepped, while slab 3 waits until
    // 601.
    for (std::size_t s = 0; s < kSlabCount; ++s)
        if (slabIsLive(s, tickCount)) slabs[s]->tick();
    // Counted last, so the window test above sees the value this tick started with.
    ++tickCount;
}

void CreditsEffect::render() {
    // The stage's scale of 0.2 would shorten the normals and upset the lighting; since it is
    // uniform, rescaling is enough to restore their length.
    currentDevice().enable(Feature::RescaleNormal);
    stage.render();
    currentDevice().disable(Feature::RescaleNormal);
}

void CreditsEffect::begin() {
    setStage(*window, Color4{0, 0, 0, 1}, Vec3{0, 0, 3.8f});
}

}  // namespace demo
