// The assembled show: what opens it, how its first effect is framed by the
// fades, the names of its acts, and that the torsion tube's bump map takes the show's first rand().
#include "shell/show.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/torsion_fractal/torsion_fractal_effect.h"
#include "scenes/fade_scene.h"
#include "scenes/scene_playlist.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

class ShowTest : public GlTest {};

TEST_F(ShowTest, OpensWithTorsionAndFractalForItsTicksAndItsFadeOut) {
    Show show(gl().window());
    ScenePlaylist& playlist = show.playlist;
    ASSERT_GE(playlist.scenes.size(), 2u);
    auto* fadeIn = dynamic_cast<FadeInScene*>(playlist.scenes[0]);
    auto* fadeOut = dynamic_cast<FadeOutScene*>(playlist.scenes[1]);
    ASSERT_NE(fadeIn, nullptr);
    ASSERT_NE(fadeOut, nullptr);
    EXPECT_NE(dynamic_cast<TorsionFractalEffect*>(fadeIn->effect), nullptr);
    EXPECT_EQ(fadeOut->effect, fadeIn->effect);

    playlist.begin();
    for (int t = 0; t < 600; ++t) playlist.tick();
    EXPECT_EQ(playlist.current, 0u);
    playlist.tick();  // the 601st tick finishes the effect
    EXPECT_EQ(playlist.current, 1u);
    for (int t = 0; t < 19; ++t) playlist.tick();
    EXPECT_EQ(playlist.current, 1u);
    playlist.tick();  // the 20th tick of the fade-out, 621 in all
    EXPECT_EQ(playlist.current, 2u);
    EXPECT_GE(showTicks(), 621u);
    playlist.end();
}

TEST_F(ShowTest, EveryActCarriesItsNameAndPlayingFollowsThePlaylist) {
    Show show(gl().window());
    const char* const names[] = {"Torsion & Fractal", "Metaballs", "Tunnel",
                                 "Spiral + Branches", "3D Plasma", "Credits"};
    ASSERT_EQ(show.acts.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_STREQ(show.acts[i].name, names[i]) << "act " << i;

    // Every scene of the playlist is put down to the act whose effect it plays.
    for (std::size_t i = 0; i < show.playlist.scenes.size(); ++i) {
        show.playlist.current = i;
        auto* fade = dynamic_cast<FadeScene*>(show.playlist.scenes[i]);
        ASSERT_NE(fade, nullptr);
        ASSERT_NE(show.playing(), nullptr) << "scene " << i;
        EXPECT_EQ(show.playing()->effect, fade->effect) << "scene " << i;
    }
    show.playlist.end();
    EXPECT_EQ(show.playing(), nullptr);
}

TEST_F(ShowTest, TheTubesBumpMapTakesTheFirstRandOfTheShow) {
    // An unseeded rand() gives the same sequence as after srand(1); start
    // from there whatever ran before in this process.
    std::srand(1);
    Show show(gl().window());
    ScenePlaylist& playlist = show.playlist;
    std::srand(1);
    const int first = std::rand();
    auto* fadeIn = dynamic_cast<FadeInScene*>(playlist.scenes.at(0));
    ASSERT_NE(fadeIn, nullptr);
    auto* effect = dynamic_cast<TorsionFractalEffect*>(fadeIn->effect);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->tube.heightMap.at(0, 0), static_cast<std::uint32_t>(first) % 31 + 1);
}

}  // namespace
}  // namespace demo
