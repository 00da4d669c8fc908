/*
 * Assembles a scene from a bumpy twisting tube, a turning landscape and a ring of letters, all
 * built in the constructor. The members own the objects and the two groups receive pointers to
 * them: tickGroup gets what changes, renderGroup what is drawn. begin() only sets the stage.
 */
#include "effects/torsion_fractal/torsion_fractal_effect.h"

#include "base/angles.h"
#include "effects/stage.h"
#include "render/render_window.h"

namespace demo {

namespace {

const Vec3 kZero{0.0f, 0.0f, 0.0f};
const Vec3 kOne{1.0f, 1.0f, 1.0f};

const Color4 kTubeColour{1.0f, 0.45f, 0.0f, 1.0f};
const Vec3 kTubePlace{-2.25f, 0.0f, 0.0f};
// The two landscape colours share their RGB and differ only in alpha, so going from one to the
// other changes opacity, not hue.
const Color4 kFlatColour{0.0f, 1.0f, 0.32f, 0.0f};  // landscape at count 0: clear
const Color4 kPeakColour{0.0f, 1.0f, 0.32f, 1.0f};  // landscape at count 24: opaque
const Vec3 kLandscapePlace{2.0f, -4.0f, -24.0f};
const Vec3 kCarouselAxis{-2.25f, 1.0f, 0.0f};  // the tube's axis, raised by 1

// Torsion and Fractal 10° apart; the gaps around "&" are 15, 18 and 17°.
constexpr TitleLetter kTitle[] = {
    {"T", 0},   {"o", 10},  {"r", 20},  {"s", 30},  {"i", 40},  {"o", 50},  {"n", 65},  {"&", 83},
    {"F", 100}, {"r", 110}, {"a", 120}, {"c", 130}, {"t", 140}, {"a", 150}, {"l", 160},
};

}  // namespace

// twistCurve has to be declared before tube, because the tube's chain evaluates the curve while it
// is being built.
TorsionFractalEffect::TorsionFractalEffect(RenderWindow* window)
    : Effect(window, kTickLimit),
      twistCurve(kTwoPi, 0.0f, 300),
      tube(0.75f, 6.0f, 64, kTubeColour, &twistCurve),
      tubeNode(&tube, kTubePlace, kZero, kOne),
      landscape(50.0f, 8.0f, 128, kFlatColour, kPeakColour),
      landscapeNode(&landscape, kLandscapePlace, kZero, kOne),
      landscapeSpin(Vec3{25.0f, 0.0f, 0.0f}, Vec3{0.0f, 1.0f, 0.0f}),
      landscapeAnimator(&landscapeNode, nullptr, &landscapeSpin, nullptr) {
    tickGroup.add(&tube);
    renderGroup.add(&tubeNode);
    tickGroup.add(&landscapeAnimator);
    renderGroup.add(&landscapeAnimator);
    letters.reserve(std::size(kTitle));
    for (const TitleLetter& letter : kTitle) addTitleLetter(letter);
}

void TorsionFractalEffect::addTitleLetter(const TitleLetter& letter) {
    // Heap allocation keeps each letter's address fixed, so the pointers given to the groups stay
    // valid even if the vector grows.
    letters.push_back(std::make_unique<CarouselLetter>(window, letter, kCarouselAxis));
    tickGroup.add(&letters.back()->animator);
    renderGroup.add(&letters.back()->outerNode);
}

void TorsionFractalEffect::begin() {
    setStage(*window, Color4{0.3f, 0.3f, 0.3f, 1.0f}, kFrontEye);
}

}  // namespace demo
