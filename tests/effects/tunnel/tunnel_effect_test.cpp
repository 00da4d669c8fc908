// The Tunnel effect in a real headless GL context: how it is put together,
// where the title letters ride, and what a viewer sees.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/angles.h"
#include "effects/tunnel/tunnel_effect.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/pixel_count.h"

namespace demo {
namespace {

using testing::GlTest;

// Records where the origin of whatever it stands in for is drawn (eye space).
class OriginProbe : public Renderable {
  public:
    void render() override {
        std::array<float, 16> m{};
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        origin = {m[12], m[13], m[14]};
    }
    Vec3 origin;
};

class EffectTunnelTest : public GlTest {
  protected:
    // Built once for the suite: seven fonts and a 10,000-vertex torus.
    static void SetUpTestSuite() {
        built = std::make_unique<TunnelEffect>(&testing::GlContext::shared().window());
    }
    static void TearDownTestSuite() { built.reset(); }
    static TunnelEffect& effect() { return *built; }
    static inline std::unique_ptr<TunnelEffect> built;
    // A fresh effect for tests that tick it.
    std::unique_ptr<TunnelEffect> fresh() { return std::make_unique<TunnelEffect>(&gl().window()); }
};

TEST_F(EffectTunnelTest, TicksTwoTunnelAnimatorsAndThreePerLetterAndDrawsTunnelThenLetters) {
    TunnelEffect& tunnel = effect();
    ASSERT_EQ(tunnel.letters.size(), 7u);
    ASSERT_EQ(tunnel.tickGroup.members.size(), 2u + 7u * 3u);
    ASSERT_EQ(tunnel.renderGroup.members.size(), 1u + 7u);
    EXPECT_EQ(tunnel.tickGroup.members[0], &tunnel.stream.animator);
    EXPECT_EQ(tunnel.tickGroup.members[1], &tunnel.roll.animator);
    EXPECT_EQ(tunnel.renderGroup.members[0], &tunnel.roll.animator);
    EXPECT_EQ(tunnel.roll.node.child, &tunnel.stream.animator);
    EXPECT_EQ(tunnel.stream.node.child, &tunnel.torus);
    EXPECT_EQ(tunnel.stream.node.translation, (Vec3{20.0f, 0.0f, 0.0f}));
    const std::string title = "TUNNEL!";
    for (std::size_t k = 0; k < 7; ++k) {
        const TunnelLetter& letter = *tunnel.letters[k];
        EXPECT_EQ(std::string(letter.font.text), title.substr(k, 1));
        EXPECT_EQ(tunnel.tickGroup.members[2 + 3 * k], &letter.spin.animator);
        EXPECT_EQ(tunnel.tickGroup.members[3 + 3 * k], &letter.orbit.animator);
        EXPECT_EQ(tunnel.tickGroup.members[4 + 3 * k], &letter.roll.animator);
        EXPECT_EQ(tunnel.renderGroup.members[1 + k], &letter.roll.animator);
        EXPECT_EQ(letter.orbit.node.rotation, (Vec3{0.0f, 10.0f * k, 0.0f}));
    }
    // The two N's are separate letters with fonts of their own.
    EXPECT_NE(tunnel.letters[2]->font.handle.id, tunnel.letters[3]->font.handle.id);
}

// Where each letter's origin is drawn, in eye space, after each tick.
TEST_F(EffectTunnelTest, LettersComeFromBehindPassTheEyeTenTicksApartAndFlyAhead) {
    auto tunnel = fresh();
    tunnel->begin();
    std::array<OriginProbe, 7> probes;
    for (std::size_t k = 0; k < 7; ++k) tunnel->letters[k]->spin.node.child = &probes[k];
    auto place = [&] {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (std::size_t k = 0; k < 7; ++k) tunnel->letters[k]->roll.animator.render();
    };

    place();
    for (std::size_t k = 0; k < 7; ++k) {
        // On the far side of the ring, at least 30 units to the side.
        EXPECT_GE(probes[k].origin.x, 30.0f - 1e-3f) << "letter " << k;
        EXPECT_LE(probes[k].origin.z, 1e-3f) << "letter " << k;
    }
    std::array<float, 7> nearest{};
    nearest.fill(1e9f);
    std::array<std::uint32_t, 7> passTick{};
    for (std::uint32_t n = 1; n <= 400; ++n) {
        tunnel->tick();
        place();
        for (std::size_t k = 0; k < 7; ++k) {
            const Vec3& p = probes[k].origin;
            // Always on the centre line: 20 from the ring's axis, which rolls about z.
            const float c = std::cos(radiansFromDegrees(static_cast<float>(n)));
            const float s = std::sin(radiansFromDegrees(static_cast<float>(n)));
            const Vec3 axis{20.0f * c, 20.0f * s, 0.0f};
            ASSERT_NEAR(std::sqrt(lengthSquared(p - axis)), 20.0f, 1e-3f) << "letter " << k;
            const float d = std::sqrt(lengthSquared(p));
            if (d < nearest[k]) {
                nearest[k] = d;
                passTick[k] = n;
            }
            // Behind the eye on the way to it (once past the far side), ahead afterwards.
            if (n > 10 * k && n < 180 + 10 * k) {
                EXPECT_GE(p.z, -1e-3f) << "letter " << k << " tick " << n;
            }
            if (n > 180 + 10 * k && n < 360 + 10 * k) {
                EXPECT_LT(p.z, 0.0f) << "letter " << k << " tick " << n;
            }
        }
    }
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(passTick[k], 180u + 10u * k) << "letter " << k;
        EXPECT_LT(nearest[k], 1e-3f) << "letter " << k;
    }
}

// A lit white letter: light and colourless, where the wall is always well
// short of green.
bool isLetter(const Rgba& p) {
    return p.g > 115 && std::abs(p.r - p.g) < 25 && std::abs(p.b - p.g) < 25;
}

TEST_F(EffectTunnelTest, ShowsAMottledPurpleTubeAllAroundWithWhiteLettersFromTick180) {
    auto tunnel = fresh();
    const Rgba black{0, 0, 0, 255};
    std::uint32_t shown = 0;
    for (std::uint32_t tick : {5u, 100u, 185u, 235u, 390u}) {
        const Image frame = gl().renderSceneAt(*tunnel, tick - shown);
        shown = tick;
        EXPECT_EQ(testing::startStateDifferences(2), std::vector<std::string>{}) << "tick " << tick;
        testing::savePicture(frame, "tunnel_" + std::to_string(tick));
        // The wall fills the whole view: no background shows.
        EXPECT_GT(testing::countPixels(frame, testing::differsFrom(black, 4)).fraction(), 0.995)
            << "tick " << tick;
        // Purple and pink: red and blue over green on average.
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4) {
                const Rgba p = frame.at(x, y);
                r += p.r;
                g += p.g;
                b += p.b;
            }
        EXPECT_GT(r, 1.3 * g) << "tick " << tick;
        EXPECT_GT(b, 1.3 * g) << "tick " << tick;
        const double letters = testing::countPixels(frame, isLetter).fraction();
        if (tick == 185 || tick == 235) {
            EXPECT_GT(letters, 0.01)
                << "tick " << tick << ": a letter should fill part of the view";
        } else {
            EXPECT_LT(letters, 0.001) << "tick " << tick << ": no letter should be in view";
        }
    }
}

}  // namespace
}  // namespace demo
